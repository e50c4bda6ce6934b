// Clearing every result of a race ("Limpiar Carrera") without the window.
//
// One transaction undoes what the processings of the race wrote, so the
// race is no longer processed (CarreraProcesada): it can be scratched,
// reinstated and processed again.
//  - the race rows: the twelve win/place/show dividends and the exacta,
//    trifecta and superfecta dividends back to 0 (the finishing order, the
//    auction winner and the pick dividends stay);
//  - win/place/show tickets in status 0 or 1: sold, no prize, no result
//    seals;
//  - the combination rows of the three games: ver 0 (the scratch's ret
//    marks stay);
//  - exacta, trifecta and superfecta tickets in status 0 or 1, and the
//    refunds a processing made (status 4 with reembolso_resultado 1): sold,
//    no prize, no result seals, no mark.
// A scratch's refunds (status 4 without the mark) and every paid ticket (2,
// 3) stay as they are. The same statements for any number of tickets.
//
// When the reply is lost, the race is read again: holding no result means
// the reset stands.
#pragma once

#include "results/Resultados.h"
#include "core/EscrituraVerificada.h"

#include <QStringList>

// The games whose results the race holds now, as the question names them:
// "WIN/PLACE/SHOW", "EXACTA", "TRIFECTA", "SUPERFECTA". One statement.
QStringList JuegosConResultado(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);

// Whether the race holds no result of any game: no dividend on its rows,
// no winner to pay, no refund of a processing, no ver mark. One statement.
bool CarreraSinResultados(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);

struct LimpiezaCarrera {
    Desenlace desenlace = Desenlace::NoHecho;
    QString error;  // why it failed or is unknown
};
// The reset, and the truth after a lost reply (CarreraSinResultados).
LimpiezaCarrera LimpiarCarrera(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera);
