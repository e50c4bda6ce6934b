// The cashing frame of the sales window (Frame_CobroBoleto): the code box,
// the answer and amount labels, the pay button and the clear button; and
// the window's cancel (F3, "Anular"). Added to every sales window by
// RegistrarCajero.
#pragma once

#include "cashier/Cobro.h"

#include <QObject>

class ContextoCaja;
class QWidget;
class QLabel;
class QPushButton;

class MarcoCobro : public QObject {
    Q_OBJECT
public:
    explicit MarcoCobro(ContextoCaja& contexto);
    // The frame of a sales window.
    static MarcoCobro* De(const QWidget& ventana);

    QLabel* Label2 = nullptr;
    QLabel* Label_MCB = nullptr;   // the lookup's answer
    QLabel* Label_PCB = nullptr;   // the amount to pay
    QPushButton* Boton_Cobrar_Boleto2 = nullptr;
    QPushButton* Command5 = nullptr;

    // The ticket the last payable lookup found (estatus Vendido: nothing to pay).
    BoletoEnCobro boletoEnCobro;

    // Enter in the code box.
    void BuscarBoleto();
    void Text_boletoCobro_Change();
    void Boton_Cobrar_Boleto2_Click();
    void Command5_Click();

private:
    void mostrarRespuesta(const RespuestaCobro& r);
    // The amount label emptied and hidden.
    void borrarMonto();
    ContextoCaja& ctx_;
};
