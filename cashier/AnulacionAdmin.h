// The administration's cancels: Btn_Anular of the race actions (by code)
// and, on the tab "B0LETOS", the box Text_boleto with boton_anular "Anular"
// (by row number). Added to every administration window by RegistrarCajero.
#pragma once

#include <QObject>

class Form_Admin_Win;
class QLineEdit;
class QPushButton;

class AnulacionAdmin : public QObject {
    Q_OBJECT
public:
    explicit AnulacionAdmin(Form_Admin_Win& w);
    static AnulacionAdmin* De(const Form_Admin_Win& w);

    QLineEdit* Text_boleto = nullptr;
    QPushButton* boton_anular = nullptr;

    void Btn_Anular_Click();
    void boton_anular_Click();
};
