// Fixture rows and read-backs shared by the race-card tests.
#pragma once

#include "platform/db/Database.h"
#include "support/Rows.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QTime>

namespace carreras_test {

// LA RINCONADA and GULFSTREAM PARK in the demo rows.
constexpr int Rinconada = 1;
constexpr int Gulfstream = 2;

// Empties the race rows and the horse names: each test enters its own.
inline void SinCarreras(const db::ConnectionPtr& c)
{
    c->execute(QStringLiteral("delete from carreras"));
    c->execute(QStringLiteral("delete from caballos"));
}

// Inserts one horse row of a race (running unless told, on sale).
inline void Caballo(const db::ConnectionPtr& c, const QDate& fecha, int hipodromo, int carrera, int numero,
                    const QString& nombre, int retirado = 0, const QTime& hora = QTime(13, 0))
{
    testing_support::insertRaceRow(c, {.fecha = fecha, .hora = hora, .carrera = carrera, .nu_caballo = numero,
                                       .caballo = nombre, .id_hipodromo = hipodromo, .retirado = retirado, .vv = 1});
}

// The race's rows as "number:name:retirado" in order of number, for
// comparisons that print what they saw.
inline QString Carta(const db::ConnectionPtr& c, const QDate& fecha, int hipodromo, int carrera)
{
    auto rs = c->query(QStringLiteral("select nu_caballo, caballo, retirado from carreras "
                                      "where fecha = ? and id_hipodromo = ? and carrera = ? order by nu_caballo"),
                       {fecha, hipodromo, carrera});
    QStringList out;
    for (; !rs->eof(); rs->moveNext())
        out << QStringLiteral("%1:%2:%3")
                   .arg(rs->field(QStringLiteral("nu_caballo")).toString(), rs->field(QStringLiteral("caballo")).toString(),
                        rs->field(QStringLiteral("retirado")).toString());
    return out.join(QLatin1Char(','));
}

inline qlonglong Contar(const db::ConnectionPtr& c, const QString& sql, const db::Params& p = {})
{
    auto rs = c->query(sql, p);
    return rs->field(0).toLongLong();
}

// The names of caballos, in key order.
inline QStringList Nombres(const db::ConnectionPtr& c)
{
    auto rs = c->query(QStringLiteral("select nombre from caballos order by id_caballo"));
    QStringList out;
    for (; !rs->eof(); rs->moveNext())
        out << rs->field(0).toString();
    return out;
}

inline std::string S(const QString& s) { return s.toStdString(); }

}  // namespace carreras_test
