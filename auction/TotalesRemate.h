// The board's totals, without the window: how a cell's amount is read, the
// round total (bids less the centre's percentage), the rounded round total
// after a percentage change, and the board total.
#pragma once

#include "core/Monto.h"

#include <QString>
#include <optional>
#include <vector>

// An amount typed on the board (a bid, the pot, the pot rounding's final
// amount), read as every typed amount with cents is read (LeerCentimos):
// "1500", "1500,5", "" is 0. A text that is no number, and a number beyond
// what an amount column holds (Monto::Maximo either way), is no amount,
// and the reading says which of the two it is.
// The whole digits an amount column holds (DECIMAL(14,2)).
inline constexpr int CifrasEnterasMonto = 12;
struct LecturaMonto {
    enum class Falla { Ninguna, NoEsNumero, FueraDeRango, MuchosDecimales };
    std::optional<Monto> monto;
    Falla falla = Falla::Ninguna;
    bool negativo = false;  // a number out of range below zero
};
LecturaMonto LeerMontoTecleado(const QString& texto);
// The amount of a cell's text (LeerMontoTecleado); nothing when it is none.
std::optional<Monto> LeerMontoCelda(const QString& texto);

// The round total: the bids' sum less the percentage, rounded once to the
// cent; shown "0" below zero, otherwise as a plain number ("1354,5").
// Nothing when the sum passes what an amount holds (or, for texts, when a
// cell cannot be read).
std::optional<QString> TotalTanda(const std::vector<Monto>& pujas, Monto porcentaje);
std::optional<QString> TotalTanda(const std::vector<QString>& celdas, Monto porcentaje);

// The round total after a percentage change: the same net sum to the
// nearest whole number (halves away from zero), not limited at 0, of any
// size. Nothing as for TotalTanda.
std::optional<QString> TotalTandaRedondeado(const std::vector<Monto>& pujas, Monto porcentaje);
std::optional<QString> TotalTandaRedondeado(const std::vector<QString>& celdas, Monto porcentaje);

// Whether the board's totals hold its amounts: each round's sum, its net
// and the board total (both nets and the pot) within what an amount holds.
bool TotalesCaben(const std::vector<Monto>& tanda1, const std::vector<Monto>& tanda2, Monto pote, Monto porcentaje);

// The board total in the money format: both round totals (as they show)
// and the pot. Nothing when a round total cannot be read or the sum passes
// what an amount holds.
std::optional<QString> TotalTablero(const QString& total1, const QString& total2, Monto pote);
std::optional<QString> TotalTablero(const QString& total1, const QString& total2, const QString& pote);

// An amount to the nearest whole number, halves to the even one (7,5 is 8,
// 6,5 is 6), of any size an amount holds.
qlonglong EnteroPar(Monto m);

// The round-2 bid proposed from a round-1 bid: half of it, plus 0,50 when
// the bid to the nearest whole number (EnteroPar) is odd, so that a whole
// odd bid gives the upper half (7 gives 4, 6 gives 3, 7,5 gives 3,75);
// rounded to the cent.
Monto PujaTanda2Propuesta(Monto puja);

// The final amount typed for the pot rounding, to the nearest whole number
// (EnteroPar). Nothing for a text that is no amount.
std::optional<Monto> LeerMontoFinal(const QString& texto);

// The pot that makes the board total the final amount: the final amount
// less both round totals. Nothing when a total cannot be read or the pot
// would pass what an amount holds.
std::optional<Monto> PoteParaTotal(Monto final, const QString& total1, const QString& total2);
