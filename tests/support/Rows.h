// Row builders the fixtures share: a racetrack, a horse row of a race and a
// row of the main ticket table, each written with bound values on the
// connection given.
#pragma once

#include "core/Monto.h"
#include "platform/db/Database.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QTime>

namespace testing_support {

// A hipodromos row with its own key (class 1 unless told).
void insertRacetrack(const db::ConnectionPtr& c, int id, const QString& name, int estatus = 1, int idClase = 1);

// The date of a row that races on the business date (configuracion.fecha).
inline const QDate BusinessDate{};

// One horse row of a race; the columns not named keep their defaults (no
// results, auction and picks closed).
struct RaceRow {
    QDate fecha;  // BusinessDate: the date configuracion holds
    QTime hora = QTime(13, 0);
    int carrera = 1;
    int nu_caballo = 1;
    QString caballo;
    int id_hipodromo = 1;
    int retirado = 0;
    int estado = 0;
    int venta = 1;
    int vv = 0;
};
// Returns the row's key.
qlonglong insertRaceRow(const db::ConnectionPtr& c, const RaceRow& r);

// One ma_principal row as a test sets it up; the seals stay '0' (not
// sealed) unless given.
struct TicketRow {
    int carrera = 1;
    int caballo = 1;
    QString win = QStringLiteral("0");  // amounts as SQL number text ("12.50")
    QString place = QStringLiteral("0");
    QString showj = QStringLiteral("0");
    int id_usuario = 0;
    int id_ch = 0;
    QDate fecha = QDate(2024, 1, 1);
    QTime hora = QTime(1, 0);
    int estatus = 0;
    qlonglong nu_boleto = 0;
    int id_hipodromo = 0;
    QByteArray llave = QByteArrayLiteral("0");  // bound as bytes
};
// Returns the row's key (numero).
qlonglong insertTicketRow(const db::ConnectionPtr& c, const TicketRow& t);

// What a result entry, a refund or a payment leaves in a ticket row:
// status, amount to pay and result seals (id_ch too). All -1/empty when
// no row matches.
struct TicketResult {
    int estatus = -1;
    Monto cobrado;
    QByteArray llave3, llave4, llave6;
    int id_ch = 0;
};
// The ticket row of `table` whose `column` (numero, nu_boleto...) is value;
// table and column are the test's own fixed names.
TicketResult readTicketResult(const db::ConnectionPtr& c, const QString& table, const QString& column,
                              qlonglong value);

}  // namespace testing_support
