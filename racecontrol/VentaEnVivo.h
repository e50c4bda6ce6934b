// Live sales of the administration window without the window: the stakes
// on each horse of a race for one pool, and the day's win/place/show
// totals of the whole business. Everything reads ma_principal only; every
// centre's tickets count. The lines the window's lists show are made here
// from amounts, never read back from text.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"
#include "racecontrol/PanelCarrera.h"

#include <QDate>
#include <QStringList>

#include <optional>
#include <vector>

// The pool shown (tipoventa): win, place or show stakes.
enum class PoolVenta : int { Win = 0, Place = 1, Show = 2 };

// The stakes of one horse number.
struct VentaCaballo {
    int caballo = 0;
    Monto venta;
};

// One grouped statement: the sum of the pool's stakes per horse number of
// the race's tickets (any status, any centre), in horse order.
std::vector<VentaCaballo> VentaPorCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                                          PoolVenta pool);

// The value of one stake unit (configuracion.valor_ganador) of a
// configuration row; 0 when there is no row.
Monto ValorGanador(const db::RecordsetPtr& configuracion);

// The lines of Listado: the heading, an empty line, one line per horse.
QStringList LineasVentaCaballos(const std::vector<VentaCaballo>& ventas);
// The lines of List_total: the stake units (grouped thousands, no
// decimals; nothing for 0) and their money value.
QStringList LineasTotalCarrera(const std::vector<VentaCaballo>& ventas, Monto valorGanador);

// The day's totals of a date, every racetrack, race and centre. An empty
// sum (no ticket counts) is none, not 0.
struct TotalesDia {
    std::optional<Monto> ventas;    // stakes × valor_ganador
    std::optional<Monto> pagado;    // cobrado of paid winners and refunds (2, 3)
    std::optional<Monto> adeudado;  // cobrado of every prize and refund (1, 2, 3, 4)
};
// One statement of conditional sums, valor_ganador read with them.
TotalesDia LeerTotalesDia(const db::ConnectionPtr& conexion, const QDate& fecha);

// The lines of list_resume_diario for "PREVIA" (sales and paid) and "REAL"
// (sales and everything won or refunded).
QStringList LineasPrevia(const TotalesDia& t);
QStringList LineasReal(const TotalesDia& t);
// The check of "REAL": everything won or refunded has been paid (both
// balances known and equal).
bool VerificacionReal(const TotalesDia& t);
