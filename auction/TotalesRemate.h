// The board's totals, without the window: how a cell's amount is read, the
// round total (bids less the centre's percentage), the rounded round total
// after a percentage change, and the board total.
#pragma once

#include "core/Monto.h"

#include <QString>
#include <optional>
#include <vector>

// An amount cell's text read as every typed amount is read (LeerDecimal,
// to the cent): "1500", "1500,5", "" is 0; nothing for a text that is no
// number.
std::optional<Monto> LeerMontoCelda(const QString& texto);

// The round total: the bids' sum less the percentage, rounded once to the
// cent; shown "0" below zero, otherwise as a plain number ("1354,5").
// Nothing when a cell cannot be read.
std::optional<QString> TotalTanda(const std::vector<QString>& celdas, Monto porcentaje);

// The round total after a percentage change: the same net sum to the
// nearest whole number (halves away from zero), not limited at 0, of any
// size. Nothing when a cell cannot be read.
std::optional<QString> TotalTandaRedondeado(const std::vector<QString>& celdas, Monto porcentaje);

// The board total in the money format: both round totals and the pot.
// Nothing when one of them cannot be read.
std::optional<QString> TotalTablero(const QString& total1, const QString& total2, const QString& pote);

// A session percentage (a double) as the percentage the totals use.
Monto PorcentajeDeSesion(double porcentaje);
