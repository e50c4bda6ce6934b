// The administration's ticket actions on the tab "B0LETOS": "Cobrar"
// (boton_cobrar) and "Retirar" (boton_retirado) on the ticket whose row
// number is in Text_boleto, and "Anular Carrera" (Command10) on the race
// number of Combo6 at the race panel's racetrack, for every centre or the
// one of Combo_Grupo2 (the filter bar Frame_botones). Added to every
// administration window by RegistrarCajero, after AnulacionAdmin.
#pragma once

#include <QObject>

class Form_Admin_Win;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

class BoletosAdmin : public QObject {
    Q_OBJECT
public:
    explicit BoletosAdmin(Form_Admin_Win& w);
    static BoletosAdmin* De(const Form_Admin_Win& w);

    QPushButton* boton_cobrar = nullptr;
    QPushButton* boton_retirado = nullptr;
    QPushButton* Command10 = nullptr;  // "Anular Carrera"
    QFrame* Frame_botones = nullptr;
    QComboBox* Combo_Grupo2 = nullptr;  // "HIPICO": a centre or "TODOS"
    QComboBox* Combo6 = nullptr;        // "CARRERA"

    void boton_cobrar_Click();
    void boton_retirado_Click();
    void Command10_Click();
    void Combo_Grupo2_GotFocus();

protected:
    bool eventFilter(QObject* obj, QEvent* ev) override;

private:
    Form_Admin_Win& w_;
    QLineEdit* Text_boleto = nullptr;
};
