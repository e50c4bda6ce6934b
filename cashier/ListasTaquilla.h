// The day lists of a sales window's clerk without the window: the tickets
// sold on the business date (or those of them paid) of either ticket table,
// newest first, the scratched horses of a racetrack's races on that date in
// one statement, and the scratched-horses sheet (its lines and its
// printing). The sales window's frames (cashier/ListasVenta) show them.
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

#include <vector>

// Which ticket table the sales and payments list shows.
enum class TablaLista { Directa, Exoticas };

// The clerk's tickets sold on `fecha`, newest first; with `soloPagados`
// only those whose status is now paid (2, 3), whenever they were paid.
// Directa: carrera, caballo, win, place, showj, hora, estatus, cobrado.
// Exoticas: carrera, jugada, monto, hora, estatus, cobrado.
db::RecordsetPtr BoletosDeTaquilla(const db::ConnectionPtr& conexion, TablaLista tabla, bool soloPagados,
                                   const QString& id_usuario, const QDate& fecha);

// A race with scratched horses: its number as stored and the horses'
// numbers joined by "," ("3,7,11").
struct RetiradosCarrera {
    QString carrera;
    QString caballos;
};

// The races of racetrack `id_hipodromo` on `fecha` that have scratched
// horses, by race and horse number: one statement (none for racetrack 0,
// which has no races).
std::vector<RetiradosCarrera> RetiradosDelDia(const db::ConnectionPtr& conexion, int id_hipodromo, const QDate& fecha);

// What the scratched-horses sheet prints.
struct DatosImpresionRetirados {
    QString centro;     // nombre_ch_actual
    QString taquilla;   // nombre_usuario_actual
    QDate fecha;        // the business date of the races listed
    QTime hora;         // the server time of the configuration read
    QString hipodromo;  // the racetrack box's text
    std::vector<RetiradosCarrera> carreras;
};

QStringList LineasRetirados(const DatosImpresionRetirados& d);

// Prints the sheet on the workstation's target, whatever the ticket print
// setting. False with the reason in *error.
bool ImprimirRetirados(const DatosImpresionRetirados& d, QString* error = nullptr);
