// The administration's audit of a race's win/place/show tickets and the
// rebuild of one ticket's code, on the tab "B0LETOS": "Auditar" (Command2)
// on the race number of Combo6 and "Generar Cod Boleto" (Command24) on the
// row number in Text_boleto, with their messages; what they do is
// cashier/Auditoria. Added to every administration window by
// RegistrarCajero, after BoletosAdmin.
#pragma once

#include "cashier/Auditoria.h"

#include <QObject>

class ContextoAdmin;
class QWidget;
class QPushButton;

class AuditoriaAdmin : public QObject {
    Q_OBJECT
public:
    explicit AuditoriaAdmin(ContextoAdmin& c);
    static AuditoriaAdmin* De(const QWidget& ventana);

    QPushButton* Command2 = nullptr;   // "Auditar"
    QPushButton* Command24 = nullptr;  // "Generar Cod Boleto"

    void Command2_Click();
    void Command24_Click();

private:
    ContextoAdmin& c_;
};
