// The pick sale apart from the window, on the exotic sale's road
// (VenderBoletoExotico): one transaction that reads the configuration, the
// ticket's key and every leg's horse rows under a share lock, checks the
// ticket against them, writes the ticket row whole (code with prefix 2,
// seals; carrera and llave5 are the first leg) and all its combination rows
// (FilasPick, in the order of the plays), then commits. Two round trips
// whatever the number of combinations.
#pragma once

#include "sales_exotic/VentaExotica.h"
#include "sales_picks/Picks.h"

namespace picks {

// The whole sale without the window. Every failure is reported in the
// result, none thrown. maxCombinaciones: the installation's cap.
exoticas::VentaHechaExotica VenderPick(const db::ConnectionPtr& conexion, const exoticas::Juego& juego,
                                       const LecturaPick& lectura, const exoticas::VendedorExotico& vendedor,
                                       qlonglong maxCombinaciones);

}  // namespace picks
