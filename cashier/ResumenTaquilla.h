// The day summary of a window (the clerk logged in): what it sold, the
// prizes and refunds of its tickets paid and still to pay, the balance,
// the cash expected in the drawer and the ticket counts, for one date and
// optionally one racetrack and race. No window here: the sales window's
// summary frame (cashier/CuadreTaquilla) shows and prints it.
//
// The eight aggregates (cancels of each log, to pay, paid and sold of each
// ticket table) come from one statement of conditional sums over the rows'
// amounts.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

struct ResumenTaquilla {
    Monto venta;           // stakes of win/place/show plus monto of exotic and pick tickets
    Monto monto_cobrado;   // cobrado of tickets in status 2 or 3
    Monto monto_porpagar;  // cobrado of tickets in status 1 or 4
    Monto saldo;           // venta - monto_cobrado - monto_porpagar
    Monto monto_caja;      // venta - monto_cobrado
    qlonglong cant_venta = 0;
    qlonglong cant_mc = 0;
    qlonglong cant_mpc = 0;
    qlonglong cant_anulados = 0;
};

// How a sum that is empty or not above zero is taken: the day summary
// zeroes a sales count together with its sum; the search zeroes each value
// on its own.
enum class ReglaCero { VentaConSuma, CadaValor };

struct FiltroResumen {
    QDate fecha;
    QString id_usuario;
    int id_hipodromo = 0;            // 0: every racetrack
    std::optional<int> carrera;      // none: every race
    ReglaCero regla = ReglaCero::VentaConSuma;
};

// One statement.
ResumenTaquilla CalcularResumenTaquilla(const db::ConnectionPtr& conexion, const FiltroResumen& filtro);

// The result of a race as the summary's search shows it: the horses of the
// first three places (and their second horses) and the win/place/show
// dividends, each the stored number's text as the server gives it
// ("12.4000"); nothing for a NULL.
struct LlegadaCarrera {
    std::optional<QString> llegada1a, llegada1b, llegada2a, llegada2b, llegada3a, llegada3b;
    std::optional<QString> div_win1a, div_place1a, div_show1a, div_place2a, div_show2a, div_show3a;
};

// The first row of race `carrera` of racetrack `id_hipodromo` on `fecha`;
// nothing when the race has no row. One statement.
std::optional<LlegadaCarrera> LeerLlegadaCarrera(const db::ConnectionPtr& conexion, int carrera,
                                                     const QDate& fecha, int id_hipodromo);

// The race number a clerk typed in the race box: none for "" or "TODAS"
// (every race); a text that is no number gives -1, which no race has.
std::optional<int> CarreraBuscada(const QString& texto);

// What the printout of the summary prints: the boxes as shown and the
// figures' date.
struct DatosImpresionResumen {
    QString centro;      // nombre_ch_actual
    QString taquilla;    // nombre_usuario_actual
    QDate fecha;         // the date of the figures shown
    QTime hora;          // the server time as last read
    QDate fechaEquipo;   // the workstation's date (page path)
    QString hipodromo;   // the racetrack box's text
    QString carrera;     // the race box's text
    QStringList cajas;   // Label_Resultados(0) to (8)
};

// The raw path's lines up to the blank before the drawer pulse, and after it.
QStringList LineasResumenCrudo(const DatosImpresionResumen& d);
QStringList LineasResumenPagina(const DatosImpresionResumen& d);

// Prints the summary on the workstation's target (gate: the caller's); on
// the raw path the drawer opens. False with the reason in *error.
bool ImprimirResumen(const DatosImpresionResumen& d, QString* error = nullptr);
