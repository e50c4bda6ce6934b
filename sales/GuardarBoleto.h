// Storing a win/place/show ticket: one row of ma_principal with its code
// and sale seals, written whole or not at all.
#pragma once

#include "platform/db/Database.h"
#include "sales/Boletos.h"
#include "sales/Sellos.h"

#include <QDate>
#include <QTime>

// The values of a new win/place/show ticket, as the sale read them.
struct DatosBoletoWPS {
    qlonglong carrera = 0;
    qlonglong caballo = 0;     // horse number
    Monto win;
    Monto place;
    Monto show;                // column showj
    qlonglong id_usuario = 0;  // the selling user (id_usuario_actual)
    qlonglong id_ch = 0;       // the user's centre (id_ch_actual)
    QTime hora;                // the server time of the sale (HoraServidor)
    QDate fecha;               // the business date (FechaJugada)
    qlonglong id_hipodromo = 0;
};

struct BoletoGuardado {
    qlonglong numero = 0;  // the row key
    CodigoBoleto codigo;
    SellosVenta sellos;
    Monto win, place, show;  // the amounts stored
    Monto total;             // their sum, the amount sealed
};

// Inserts the ticket (status 0, nothing paid, no result seals), takes its
// key from LAST_INSERT_ID() on the same connection, forms its code (prefix
// 1) and seals, and writes them in one update of that row, all in one
// transaction (a guard already open on the connection is joined). The
// amounts are stored and sealed as they are, so the seal recomputed from
// the stored row matches; an amount the columns cannot hold (DECIMAL(12,2))
// throws MontoFueraDeRango before anything is written. Five round trips: start,
// insert, key, update, commit. Throws db::DbError (or
// std::invalid_argument for an invalid date or a key too large for a code);
// then nothing of the ticket stays.
BoletoGuardado GuardarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos);
