// Ticket rows written apart from a sale, for the tests' fixtures: an exotic
// or pick ticket row whole (one statement), its combination rows (one
// multi-row statement) and a pick's rows made by the server from the legs'
// horse lists in the order of the plays (one INSERT ... SELECT). Each throws
// db::DbError, also when it did not store exactly the ticket's rows.
#pragma once

#include "core/Monto.h"
#include "sales_exotic/VentaExotica.h"
#include "sales_picks/Picks.h"
#include "tickets/Sellos.h"

#include <QStringList>

namespace testing_support {

using exoticas::BoletoExotico;
using exoticas::DatosBoletoExotico;
using exoticas::FilaCombinacion;

inline void InsertarBoletoExotico(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b)
{
    // The 22 columns in table order: status 0, nothing paid, no payment
    // date (NULL), result seals '0'.
    const qlonglong filas = conexion->execute(
        QStringLiteral("INSERT INTO ma_exoticas (id_exotica, id_ch, fecha, jugada, monto, cobrado, estatus, "
                       "fecha_cobro, id_hipodromo, carrera, llave1, llave2, llave5, llave3, llave6, llave4, "
                       "nu_boleto, hora, cantidad, id_usuario, factor, id_juego) "
                       "VALUES (?, ?, ?, ?, ?, 0, ?, NULL, ?, ?, %1, %1, %1, '0', '0', '0', ?, ?, ?, ?, ?, ?)")
            .arg(SelloSQL),
        {b.numero, d.id_ch, d.fecha, d.jugada, b.monto.param(), Codigo(EstadoBoleto::Vendido), d.id_hipodromo,
         d.carrera, ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5),
         b.codigo.numero, d.hora, d.cantidad, d.id_usuario, d.factor.param(), d.juego->id_juego});
    // A write that stores no row is no sale, whatever the server answered.
    if (filas != 1)
        throw db::DbError(QStringLiteral("El boleto %1 no quedó guardado (%2 filas)").arg(b.codigo.texto).arg(filas));
}

inline void InsertarCombinaciones(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b)
{
    if (d.filas.empty())
        return;
    const int P = d.juego->posiciones;
    // Table and column names from the game's fixed description.
    QString cols = QString::fromLatin1(d.juego->clave) + QStringLiteral(", id_hipodromo, carrera, monto");
    QString fila = QStringLiteral("(NULL, ?, ?, ?");
    for (int p = 1; p <= P; ++p) {
        cols += QStringLiteral(", c%1").arg(p);
        fila += QStringLiteral(", ?");
    }
    cols += QStringLiteral(", fecha, nu_boleto, ver, id_ch");
    fila += QStringLiteral(", ?, ?, 0, ?");
    for (int p = 1; p <= P; ++p) {
        cols += QStringLiteral(", ret%1").arg(p);
        fila += QStringLiteral(", 0");
    }
    cols += QStringLiteral(", aptas");
    fila += QStringLiteral(", ?)");

    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(QString::fromLatin1(d.juego->tabla), cols);
    sql.reserve(sql.size() + static_cast<qsizetype>(d.filas.size()) * (fila.size() + 1));
    db::Params params;
    params.reserve(d.filas.size() * static_cast<std::size_t>(7 + P));
    const db::Param monto = b.monto.param();
    bool primera = true;
    for (const FilaCombinacion& f : d.filas) {
        if (!primera)
            sql += QLatin1Char(',');
        primera = false;
        sql += fila;
        params.emplace_back(d.id_hipodromo);
        params.emplace_back(d.carrera);
        params.push_back(monto);
        for (int p = 0; p < P; ++p)
            params.emplace_back(f[p]);
        params.emplace_back(d.fecha);
        params.emplace_back(b.codigo.numero);
        params.emplace_back(d.id_ch);
        params.emplace_back(b.aptas);
    }
    const qlonglong guardadas = conexion->execute(sql, params);
    if (guardadas != static_cast<qlonglong>(d.filas.size()))
        throw db::DbError(QStringLiteral("El boleto %1 no guardó sus %2 combinaciones (%3 filas)")
                              .arg(b.codigo.texto)
                              .arg(d.filas.size())
                              .arg(guardadas));
}

inline void GuardarCombinacionesPick(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b,
                              const std::vector<std::vector<int>>& piernas)
{
    const int N = d.juego->posiciones;
    if (static_cast<int>(piernas.size()) != N)
        throw db::DbError(QStringLiteral("El boleto %1 no tiene sus %2 piernas").arg(b.codigo.texto).arg(N));
    // Table and column names from the game's fixed description; every value
    // bound. Each leg is a derived table of its horses; their cross join,
    // ordered by the legs from the slowest-changing one, is the ticket's
    // rows in the order of the plays.
    QStringList cols{QStringLiteral("id_hipodromo"), QStringLiteral("carrera_inicio"), QStringLiteral("carrera_final"),
                     QStringLiteral("monto")};
    QStringList valores{QStringLiteral("?"), QStringLiteral("?"), QStringLiteral("?"), MontoSQL};
    db::Params params{d.id_hipodromo, d.carrera, d.carrera + N - 1, b.monto.param()};
    for (int k = 1; k <= N; ++k) {
        cols << QStringLiteral("c%1").arg(k);
        valores << QStringLiteral("p%1.h").arg(k);
    }
    cols << QStringLiteral("fecha") << QStringLiteral("nu_boleto") << QStringLiteral("ver") << QStringLiteral("id_ch");
    valores << QStringLiteral("?") << QStringLiteral("?") << QStringLiteral("0") << QStringLiteral("?");
    params.emplace_back(d.fecha);
    params.emplace_back(b.codigo.numero);
    params.emplace_back(d.id_ch);
    for (int k = 1; k <= N; ++k) {
        cols << QStringLiteral("ret%1").arg(k);
        valores << QStringLiteral("0");
    }
    cols << QStringLiteral("aptas");
    valores << QStringLiteral("?");
    params.emplace_back(b.aptas);

    QStringList tablas;
    std::vector<int> cuentas;
    for (int k = 0; k < N; ++k) {
        QStringList caballos;
        for (int h : piernas[k]) {
            // A bound value travels as text: cast, so that the legs sort
            // by number (10 after 9).
            caballos << QStringLiteral("SELECT CAST(? AS SIGNED) AS h");
            params.emplace_back(h);
        }
        if (caballos.isEmpty())
            throw db::DbError(QStringLiteral("El boleto %1 tiene una pierna sin caballos").arg(b.codigo.texto));
        tablas << QStringLiteral("(%1) p%2").arg(caballos.join(QStringLiteral(" UNION ALL ")), QString::number(k + 1));
        cuentas.push_back(static_cast<int>(piernas[k].size()));
    }
    QStringList orden;
    for (int k : picks::OrdenPiernas(cuentas))
        orden << QStringLiteral("p%1.h").arg(k + 1);
    QString sql = QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4")
                      .arg(QString::fromLatin1(d.juego->tabla), cols.join(QStringLiteral(", ")),
                           valores.join(QStringLiteral(", ")), tablas.join(QStringLiteral(" CROSS JOIN ")));
    if (!orden.isEmpty())
        sql += QStringLiteral(" ORDER BY ") + orden.join(QStringLiteral(", "));

    const qlonglong guardadas = conexion->execute(sql, params);
    if (guardadas != static_cast<qlonglong>(b.aptas))
        throw db::DbError(QStringLiteral("El boleto %1 no guardó sus %2 combinaciones (%3 filas)")
                              .arg(b.codigo.texto)
                              .arg(b.aptas)
                              .arg(guardadas));
}

}  // namespace testing_support
