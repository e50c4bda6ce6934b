// The cash balance per window without the window: for each window (user)
// of the centres wanted, what it sold on a date, the prizes and refunds of
// those tickets already paid and still to pay, the balance and the cash
// expected in the drawer, win/place/show and exotic/pick tickets together.
// One grouped statement over both ticket tables for any number of windows;
// the administration's tab (cashier/CuadreCaja) and the reports' balance
// per window (reports/CuadresLocales) read it.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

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
