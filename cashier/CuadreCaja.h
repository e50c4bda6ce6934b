// The cash balance per window of a betting centre, the administration's tab
// "CUADRE DE CAJA" (Frame11): for each window (user) of the centre, what it
// sold on the business date, the prizes and refunds of those tickets
// already paid and still to pay, the balance and the cash expected in the
// drawer, win/place/show and exotic/pick tickets together, with a totals
// row. Only reads the central database.
//
// The figures: one grouped statement over both ticket tables for any number
// of windows (also the reports' balance per window). Totals are sums of the
// rows' amounts. Added to every administration window by RegistrarCajero.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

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

// One window's line of the balance (or the totals).
struct FilaCuadreCaja {
    int id_ch = 0;
    int id_usuario = 0;
    QString usuario;   // usuarios.usuario
    Monto venta;       // stakes of win/place/show plus monto of exotic and pick tickets
    Monto premios;     // cobrado of those in status 2 or 3
    Monto porpagar;    // cobrado of those in status 1 or 4
    Monto saldo;       // venta - premios - porpagar
    Monto caja;        // venta - premios
};

// Writes the condition that admits the centres wanted over a centre key
// column (such as "t.id_ch") and appends its values.
using CondicionCentros = std::function<QString(const QString& columna, db::Params& valores)>;

// The balance per window of the tickets sold on `fecha` at the centres the
// condition admits: one line per window (user of the ticket's centre) whose
// sales are above 0, in the users' order (centre, then user key). Each of a
// window's six sums (sold, paid, to pay of each ticket table) that is empty
// or not above zero counts 0.
// One statement whatever the number of windows.
std::vector<FilaCuadreCaja> CuadrePorTaquilla(const db::ConnectionPtr& conexion, const CondicionCentros& centros,
                                              const QDate& fecha);

struct CuadreCajaCentro {
    std::vector<FilaCuadreCaja> taquillas;  // windows that sold something, in the users' order
    FilaCuadreCaja total;                   // sums of the rows above
};

// The balance of centre `id_ch` for tickets sold on `fecha`, with its totals
// summed from the rows' amounts. No centre: no rows and no statement.
CuadreCajaCentro CalcularCuadreCaja(const db::ConnectionPtr& conexion, std::optional<int> id_ch, const QDate& fecha);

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
