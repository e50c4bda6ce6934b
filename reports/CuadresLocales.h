// The two balances of the report windows: each read from the central
// ticket tables in one grouped statement, then written into its local
// report table, which is emptied and filled in one transaction (DELETE and
// one multi-row INSERT), so a failure leaves the table as it was.
//
// Amounts are Montos throughout: sums are the server's exact DECIMAL sums,
// and the centre's and house's parts are rounded once from the day's
// combined balance.
#pragma once

#include "cashier/CuadrePorTaquilla.h"
#include "core/Monto.h"
#include "platform/db/Database.h"
#include "reports/CentrosReporte.h"

#include <QDate>
#include <QString>

#include <vector>

// One centre and day of the daily balance (rpt_diario).
struct FilaCuadreDiario {
    int id_ch = 0;
    QString ch;
    QDate fecha;
    Monto venta;     // stakes of win/place/show plus amounts of exotic and pick tickets
    Monto cobrado;   // prizes and refunds those tickets earned, paid or not
    Monto saldo;     // venta - cobrado
    Monto por_ch;    // saldo x the centre's percentage, rounded once
    Monto por_casa;  // saldo x the house's percentage, rounded once
};

// Every centre in scope and every day of [desde, hasta] on which it sold a
// ticket, by centre name, key and day. One statement; none when the scope
// is empty.
std::vector<FilaCuadreDiario> CalcularCuadreDiario(const db::ConnectionPtr& central, const AlcanceCentros& alcance,
                                                   const QDate& desde, const QDate& hasta);
// Replaces the rows of rpt_diario (dates of the range as DD-MM-YYYY).
void GuardarCuadreDiario(const db::ConnectionPtr& local, const std::vector<FilaCuadreDiario>& filas,
                         const QDate& desde, const QDate& hasta);

// The balance per window (rpt_resultadostaqs): the cashier's
// CuadrePorTaquilla over the centres in scope; one statement, none when the
// scope is empty.
std::vector<FilaCuadreCaja> CalcularCuadreTaquillas(const db::ConnectionPtr& central, const AlcanceCentros& alcance,
                                                    const QDate& fecha);
// Replaces the rows of rpt_resultadostaqs; `ch` is the centre as chosen.
void GuardarCuadreTaquillas(const db::ConnectionPtr& local, const std::vector<FilaCuadreCaja>& filas,
                            const QString& ch, const QDate& fecha);
