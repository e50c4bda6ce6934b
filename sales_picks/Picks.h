// The pick 2 to pick 6 games without the window: the games, the grid of
// ticked boxes (one column per leg), the number of combinations and the
// amount the frame shows, the play text, the combination rows in the order
// of the plays, and the sale's checks in their order with their messages.
// Pure: nothing here reads the session, the settings or the database.
#pragma once

#include "core/Monto.h"
#include "sales_exotic/Exoticas.h"
#include "sales_exotic/VentaExotica.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace picks {

constexpr int MinPiernas = 2;
constexpr int MaxPiernas = 6;
// The most combinations one ticket may have unless the installation says
// otherwise (ventas/max_combinaciones_pick).
constexpr qlonglong MaxCombinacionesPorDefecto = 20000;

// The pick of `piernas` legs (2 to 6): tipojuego 4 to 8, id_juego 5 to 9,
// table ma_pks2 to ma_pks6, label "P2" to "P6". Throws std::out_of_range
// for any other number of legs.
const exoticas::Juego& JuegoPick(int piernas);
// The pick of a sales-window tipojuego (4 to 8); nullptr for any other.
const exoticas::Juego* JuegoPickDeTipo(int tipojuego);

// The ticked boxes of the pick frame: marcada[k][i] is box i (horse i + 1)
// of leg k + 1. Columns past the game's legs are not counted.
struct GrillaPick {
    int piernas = MinPiernas;
    std::array<std::array<bool, exoticas::NumCasillas>, MaxPiernas> marcada{};

    int cuenta(int pierna) const;                // n_k, pierna 0-based
    std::vector<int> lista(int pierna) const;    // its horses, ascending
    std::vector<std::vector<int>> listas() const;  // the game's legs
};

// P = n_1 x ... x n_N (at most 22^6, exact in 64 bits).
qlonglong Combinaciones(const GrillaPick& g);
// The amount the frame shows: P x quantity x price; nothing when beyond
// what an amount holds.
std::optional<Monto> MontoPick(const GrillaPick& g, double cantidad, Monto precio);

// The play text: the legs joined by " / "; with one horse in every leg each
// leg is its bare number ("4 / 1 / 7"), otherwise each horse is written
// "+ " and its number ("+ 3+ 5 / + 2").
QString FormatoJugadaPick(const GrillaPick& g);

// The combination rows, in the order of the plays (ExpandirCombinaciones):
// the leg with the longest repeat length changes slowest.
std::vector<exoticas::FilaCombinacion> FilasPick(const GrillaPick& g);
// The legs with more than one horse (0-based), slowest-changing first: the
// order that sorts the rows as FilasPick gives them.
std::vector<int> OrdenPiernas(const std::vector<int>& cuentas);

// What the sale reads of its frame.
struct LecturaPick {
    int carrera = 0;      // the first leg's field (LeerCarreraCampo)
    double cantidad = 0;  // the quantity box as Val reads it
    Monto precio;         // factoractual
    GrillaPick grilla;
};

// The checks of a pick sale in their order: the first leg's race (no rows,
// pick flag closed), the day's last race, no amount; then the quantity
// (whole, 1 to 9999), the cap on combinations, every leg's race (rows, sale
// open), every ticked horse against its leg as read now, and an amount the
// ticket's column cannot hold. `servidor` is the locking read of the legs.
exoticas::ValidacionExotica ValidarVentaPick(const exoticas::Juego& j, const LecturaPick& l,
                                             const exoticas::LecturaServidorExotica& servidor,
                                             qlonglong maxCombinaciones);

namespace MensajesPick {
inline const QString SinMonto = QStringLiteral("VERIFIQUE LOS DATOS EL MONTO NO PUEDE DAR CERO");
QString YaNoSePuede(int piernas);                 // "YA NO SE PUEDE VENDER UN PICK4"
QString Tope(qlonglong maxCombinaciones);         // the cap
QString CarreraCerrada(int carrera);              // a later leg closed
}  // namespace MensajesPick

}  // namespace picks
