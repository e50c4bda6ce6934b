// The pick frame's controls and handlers of one sales window: the quantity
// with "+" and "-", the amount, the box reactions of the six leg columns,
// the clearing of a column, the sale button with its printout and the
// reset. The shell (sales/Form_Venta) owns the frame, the leg columns, the
// first-leg field, the price labels, the column buttons and the sale and
// exit buttons, builds the columns of the chosen game, and hands them over
// through the frame's context (ContextoPicks).
#pragma once

#include "sales/ContextoVenta.h"
#include "sales_picks/Picks.h"

#include <QObject>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class MarcoPicks : public QObject {
    Q_OBJECT
public:
    explicit MarcoPicks(ContextoPicks& contexto);

    QLabel* Label17 = nullptr;            // "Cantidad"
    QLineEdit* Text_CantidadPS = nullptr;
    QPushButton* Btn_IncrementarPS = nullptr;
    QPushButton* Btn_RestarPS = nullptr;
    QLineEdit* Text_MontoPKS = nullptr;
    QLabel* Label16_2 = nullptr;          // Label16(2)

    // The boxes as ticked, with the legs of the game being entered.
    picks::GrillaPick Grilla() const;

    void Check_PS_Click(QCheckBox* casilla);
    // The amount: montoboleto for a pick game (left as it is for any other
    // game), shown in Text_MontoPKS.
    void CalcularPKS();
    void Btn_IncrementarPS_Click();
    void Btn_RestarPS_Click();
    void bt_EliminarPS_Click(int indice);
    void Bton_ProcesarPS_Click();
    // After a sale: every box unticked, quantity 1, the first price.
    void Reiniciar();

private:
    ContextoPicks& ctx_;
};
