// The cash balance per window of a betting centre, the administration's tab
// "CUADRE DE CAJA" (Frame11): for each window (user) of the centre, what it
// sold on the business date, the prizes and refunds of those tickets
// already paid and still to pay, the balance and the cash expected in the
// drawer, win/place/show and exotic/pick tickets together, with a totals
// row. Only reads the central database.
//
// The figures come from cashier/CuadrePorTaquilla; the totals are sums of
// the rows' amounts. Added to every administration window by
// RegistrarCajero.
#pragma once

#include "cashier/CuadrePorTaquilla.h"

#include <QDate>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

class ContextoAdmin;
class QWidget;
class QComboBox;
class QPushButton;
namespace ui {
class ListView;
}

class CuadreCaja : public QObject {
    Q_OBJECT
public:
    explicit CuadreCaja(ContextoAdmin& c);
    static CuadreCaja* De(const QWidget& ventana);

    QComboBox* Combo_Grupo3 = nullptr;  // "HÍPICO": its items carry their centre's id_ch
    QPushButton* Command17 = nullptr;   // "Procesar"
    ui::ListView* ListView3 = nullptr;

    void Combo_Grupo3_GotFocus();
    void Command17_Click();
    void Limpiar_ListView3();

    // The centre the combo names: the item chosen (its own id_ch, so two
    // centres of one name stay apart), else the first centre of that name;
    // none for "TODOS", an empty text or a text that is no centre.
    std::optional<int> CentroElegido() const;

private:
    ContextoAdmin& c_;
};
