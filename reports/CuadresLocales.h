// The two balances of the report windows: each read from the central
// ticket tables in one grouped statement, then written into its local
// report table, which is emptied and filled in one transaction (DELETE and
// one multi-row INSERT), so a failure leaves the table as it was.
//
// Amounts are Montos throughout: sums are the server's exact DECIMAL sums,
// and the centre's and house's parts are rounded once from the day's
// combined balance.
#pragma once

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

// One window (user) of a centre on a date (rpt_resultadostaqs).
struct FilaCuadreTaquilla {
    int id_ch = 0;
    int id_usuario = 0;
    QString taquilla;       // usuarios.usuario
    Monto venta;
    Monto monto_cobrado;    // prizes and refunds paid (status 2, 3)
    Monto monto_porpagar;   // prizes and refunds to pay (status 1, 4)
    Monto saldo;            // venta - monto_cobrado - monto_porpagar
    Monto monto_caja;       // venta - monto_cobrado
};

// The users of the centre in scope whose sales on the date are above 0, by
// login name. Each ticket table's partial sum of each measure counts as 0
// when it is not above 0. One statement; none when the scope is empty.
std::vector<FilaCuadreTaquilla> CalcularCuadreTaquillas(const db::ConnectionPtr& central,
                                                        const AlcanceCentros& alcance, const QDate& fecha);
// Replaces the rows of rpt_resultadostaqs; `ch` is the centre as chosen.
void GuardarCuadreTaquillas(const db::ConnectionPtr& local, const std::vector<FilaCuadreTaquilla>& filas,
                            const QString& ch, const QDate& fecha);
