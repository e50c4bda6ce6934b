// The auction rows of a race (carreras_remate, one row per centre and
// horse) as far as the race itself changes them: a scratch or
// reinstatement from race control and the result entry's winner and second
// place. The auction board owns the rest of the rows' life.
#pragma once

#include "masterdata/Carreras.h"
#include "platform/db/Database.h"

#include <QString>

#include <optional>

// carreras_remate.invalidado: whether the operator took the horse out of
// the board's auction.
enum class EstadoInvalidado : int {
    Valido = 0,
    Invalidado = 1,
};
constexpr int Codigo(EstadoInvalidado e) { return static_cast<int>(e); }

// Texts written into both buyer columns in place of a buyer.
namespace MarcaMesa {
inline const QString Invalidado = QStringLiteral("INV");
inline const QString Retirado = QStringLiteral("RET");
}  // namespace MarcaMesa

// Race control's scratch of a horse for the auction, in every centre's rows
// of the race: scratched, bids and house amounts 0, buyers "RET", the
// invalidated marks cleared; reinstating sets only the scratch back to 0.
// One statement (it joins an open transaction of the caller). Returns the
// rows changed.
qlonglong MarcarRetiroRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int nu_caballo,
                             EstadoRetiro retiro);

// The result entry's winner and second place, in every centre's rows of
// the race, or in one centre's rows when it names one. One statement.
// Returns the rows changed.
qlonglong EscribirLlegadaRemate(const db::ConnectionPtr& conexion, const ClaveCarrera& carrera, int ganador,
                                int segundo, std::optional<int> id_ch = std::nullopt);
