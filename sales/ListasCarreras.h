// What the sales window lists of the day's card, without the window: the
// racetrack chosen by its name, its races (the first open one, the race
// buttons), the first leg of a pick, the horses of a race and the horse
// typed in the entry.
//
// Every function takes the connection it works on (the window passes
// conexion_central), sends one statement with every value bound and returns
// plain values in the order the server gave the rows: none fills or reads a
// shared result slot. The business date is the configuration row's
// (`configuracion.fecha`), read by the statement itself or passed in.
#pragma once

#include "platform/db/Database.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>
#include <vector>

// The number a race or horse field holds, as the lists look it up: its whole
// number, 0 for a text that holds none ("2,5", "7a") and for a number beyond
// what a race or horse column holds (it names no race).
int NumeroCarreraCampo(const QString& texto);

// One race of a racetrack on the business date, as one distinct row of its
// horse rows: its number, its sale flag (`venta`, 1 open) and, where asked
// for, its post time.
struct CarreraDelDia {
    int carrera = 0;
    int venta = 0;
    QTime hora;  // null unless read with the post time
};

// The racetrack's races open for sale (`venta` 1) on the business date, in
// race order; with their post times when `conHora` (a race whose rows differ
// in post time gives a row for each).
std::vector<CarreraDelDia> CarrerasAbiertas(const db::ConnectionPtr& conexion, int idhipodromo, bool conHora);

// One race button: the race's number and whether it is closed for sale.
struct BotonCarrera {
    int carrera = 0;
    bool cerrada = false;
};

// The race buttons of a racetrack on the business date: one per race, in
// race order; a race whose rows disagree on the sale flag counts as closed.
std::vector<BotonCarrera> BotonesCarreras(const db::ConnectionPtr& conexion, int idhipodromo);

// The first leg of a pick of `piernas` legs (2 to 6) at the racetrack on the
// business date: the first race (as the server gives them) whose pick sale
// of that many legs is open; none when no race has it open.
std::optional<int> PrimeraCarreraPick(const db::ConnectionPtr& conexion, int idhipodromo, int piernas);

// Whether the pick of `piernas` legs is open for sale from race `primera` at
// the racetrack on the business date (the first distinct flag the server
// gives is not 0); false for a race not on the card.
bool PickAbierto(const db::ConnectionPtr& conexion, int idhipodromo, int piernas, int primera);

// One horse row of a race as the horse list shows it.
struct CaballoVenta {
    qlonglong id_carrera = 0;
    int nu_caballo = 0;
    QString caballo;
    int retirado = 0;  // 1 scratched, 0 running; any other value is neither
    QTime hora;        // the race's post time; null unless read with it
};

// The horse rows of race `carrera` on `fecha` at the racetrack, in the
// order the server gives them (no order is asked for); with the post time
// when `conHora`. None for a race not on the card.
std::vector<CaballoVenta> CaballosVenta(const db::ConnectionPtr& conexion, int carrera, const QDate& fecha,
                                        int idhipodromo, bool conHora);

// The horse typed in the entry: its name, whether it is scratched and
// whether its race is open for sale.
struct CaballoEntrada {
    QString caballo;
    int retirado = 0;
    int venta = 0;
};

// The horse `nu_caballo` of race `carrera` on `fecha` at the racetrack (the
// first row the server gives; `ordenado` asks for the rows in order of
// horse number, as Enter in the horse field does); none when the race has no
// such horse.
std::optional<CaballoEntrada> CaballoDeEntrada(const db::ConnectionPtr& conexion, int carrera, const QDate& fecha,
                                               int nu_caballo, int idhipodromo, bool ordenado);
