// The administration's cancels: Btn_Anular of the race actions (by code)
// and, on the tab "B0LETOS", the box Text_boleto with boton_anular "Anular"
// (by row number). Added to every administration window by RegistrarCajero.
#pragma once

#include <QObject>

class ContextoAdmin;
class QWidget;
class QLineEdit;
class QPushButton;

class AnulacionAdmin : public QObject {
    Q_OBJECT
public:
    explicit AnulacionAdmin(ContextoAdmin& c);
    static AnulacionAdmin* De(const QWidget& ventana);

    QLineEdit* Text_boleto = nullptr;
    QPushButton* boton_anular = nullptr;

    void Btn_Anular_Click();
    void boton_anular_Click();
};
