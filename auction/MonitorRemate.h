// The administration's view of the auction rows, without the window: the
// auction races of a date with and without an official winner, the races
// of a racetrack, a race's complete rows for one centre or for all, and the
// deletion of one row by its key. Each is one statement.
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// The auction races of the date (carrera, hipodromo; once per racetrack,
// whatever its rows and centres) whose rows have no official winner yet
// (win 0), or, with `conGanador`, whose rows have one. A race some of whose
// rows have a winner and others not is in both lists.
db::RecordsetPtr CarrerasRemate(const db::ConnectionPtr& conexion, const QDate& fecha, bool conGanador);

// The race numbers on the card of the racetrack named `hipodromo` on the
// date, in order; none for a name that is no racetrack.
std::vector<int> CarrerasDeHipodromo(const db::ConnectionPtr& conexion, const QDate& fecha, const QString& hipodromo);

// Every column of the race's auction rows (in the table's order), of one
// centre or, without one, of every centre; by centre and horse.
db::RecordsetPtr FilasRemateCompletas(const db::ConnectionPtr& conexion, const QDate& fecha, int id_hipodromo,
                                      int carrera, std::optional<int> id_ch);

// Deletes one auction row by its key. Returns the rows deleted: 0 when
// another administrator deleted it first.
qlonglong EliminarFilaRemate(const db::ConnectionPtr& conexion, qlonglong id_carrera);
