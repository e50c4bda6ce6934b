#include "sales_picks/VentaPick.h"

#include "core/Monto.h"

#include <QStringList>

namespace picks {

using namespace exoticas;

void GuardarCombinacionesPick(const db::ConnectionPtr& conexion, const DatosBoletoExotico& d, const BoletoExotico& b,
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
    for (int k : OrdenPiernas(cuentas))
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

VentaHechaExotica VenderPick(const db::ConnectionPtr& conexion, const Juego& juego, const LecturaPick& lectura,
                             const VendedorExotico& v, qlonglong maxCombinaciones)
{
    // The game decides how many legs count.
    LecturaPick l = lectura;
    l.grilla.piernas = juego.posiciones;
    PasosVentaExotica pasos;
    pasos.carrera = l.carrera;
    pasos.cuantas = juego.posiciones;
    pasos.idhipodromo = v.idhipodromo;
    pasos.validar = [&](VentaHechaExotica& r) {
        return AplicarValidacion(r, ValidarVentaPick(juego, l, r.servidor, maxCombinaciones), juego, v, l.precio,
                                 l.carrera);
    };
    return VenderBoletoExotico(conexion, pasos);
}

}  // namespace picks
