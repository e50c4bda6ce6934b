/*
 * Computes the daily balance per centre and the balance per window from the central database and
 * stores each in a local report table. A Calcular function reads and returns rows; the matching
 * Guardar function turns them into positional parameters and hands them to ReemplazarTablaLocal.
 * Nothing is kept between calls, so the caller carries the rows from one to the other, and must
 * save an empty result too if the rows of an earlier report are to go.
 */
#include "reports/CuadresLocales.h"

#include "tickets/Boletos.h"

#include <QStringList>

namespace {

const QString FormatoFechaLocal = QStringLiteral("dd-MM-yyyy");

// Empties a local report table and adds the rows in one transaction.
// Table and columns are the callers' fixed names.
void ReemplazarTablaLocal(const db::ConnectionPtr& local, const QString& tabla, const QStringList& columnas,
                          const std::vector<db::Params>& filas)
{
    // The DELETE is not final until the commit, so an exception from either statement or from the
    // count check leaves the old rows in place.
    db::Transaction tx(local);
    local->execute(QStringLiteral("DELETE FROM `%1`").arg(tabla));
    if (!filas.empty()) {
        // One group of marks per row, one mark per column: 8 columns and 2 rows give two groups of
        // eight and need 16 values. With no rows the INSERT is skipped, since VALUES needs at
        // least one group, and the table stays empty.
        const QString marca =
            QStringLiteral("(") + QStringList(columnas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
            QStringLiteral(")");
        db::Params valores;
        valores.reserve(filas.size() * columnas.size());
        // Marks are bound by position, so each row must hold exactly one value per column, in the
        // order of columnas.
        for (const db::Params& f : filas)
            valores.insert(valores.end(), f.begin(), f.end());
        const qlonglong n =
            local->execute(QStringLiteral("INSERT INTO `%1` (%2) VALUES %3")
                               .arg(tabla, columnas.join(QStringLiteral(", ")),
                                    QStringList(static_cast<int>(filas.size()), marca).join(QStringLiteral(", "))),
                           valores);
        // Thrown before the commit, so a short insert undoes the DELETE as well.
        if (n != static_cast<qlonglong>(filas.size()))
            throw db::DbError(QStringLiteral("La tabla %1 guardó %2 filas de %3").arg(tabla).arg(n).arg(filas.size()));
    }
    tx.commit();
}

}  // namespace

std::vector<FilaCuadreDiario> CalcularCuadreDiario(const db::ConnectionPtr& central, const AlcanceCentros& alcance,
                                                   const QDate& desde, const QDate& hasta)
{
    std::vector<FilaCuadreDiario> filas;
    if (alcance.ninguno)
        return filas;
    db::Params v;
    // Both ticket tables grouped by centre key and day, the centre's name and
    // percentages joined in once per group.
    const QString wps = QStringLiteral(
        "select id_ch, fecha, sum(win + place + showj) as venta, sum(cobrado) as cobrado from ma_principal "
        "where fecha between ? and ? and %1 group by id_ch, fecha");
    const QString exo = QStringLiteral(
        "select id_ch, fecha, sum(monto) as venta, sum(cobrado) as cobrado from ma_exoticas "
        "where fecha between ? and ? and %1 group by id_ch, fecha");
    // Values must enter v in the order of the marks in the final text: dates and scope of the
    // first subquery, then dates and scope of the second. condicion receives v so that its own
    // values land right behind the dates.
    v.insert(v.end(), {QVariant(desde), QVariant(hasta)});
    const QString c1 = alcance.condicion(QStringLiteral("id_ch"), v);
    v.insert(v.end(), {QVariant(desde), QVariant(hasta)});
    const QString c2 = alcance.condicion(QStringLiteral("id_ch"), v);
    // "union all" matters: if a centre sold 100 and earned 20 in both tables on one day, a plain
    // union would drop one of the two equal rows and report 100 instead of 200. The inner join
    // leaves out tickets whose id_ch has no row in centroshipicos.
    const auto rs = central->query(
        QStringLiteral("select t.id_ch, c.ch, t.fecha, sum(t.venta) as venta, sum(t.cobrado) as cobrado, "
                       "c.por_ch, c.por_casa from (%1 union all %2) t join centroshipicos c on c.id_ch = t.id_ch "
                       "group by t.id_ch, t.fecha, c.ch, c.por_ch, c.por_casa order by c.ch, t.id_ch, t.fecha")
            .arg(wps.arg(c1), exo.arg(c2)),
        v);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        FilaCuadreDiario f;
        f.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
        f.ch = rs->field(QStringLiteral("ch")).toString();
        f.fecha = rs->field(QStringLiteral("fecha")).toDate();
        f.venta = Monto::DeCampo(rs->field(QStringLiteral("venta")));
        f.cobrado = Monto::DeCampo(rs->field(QStringLiteral("cobrado")));
        // The fields por_ch and por_casa of the result are percentages, those of f are amounts.
        // With venta 1000, cobrado 600 and a centre's percentage of 10, saldo is 400 and f.por_ch
        // is 40; when cobrado exceeds venta, saldo is negative.
        f.saldo = f.venta - f.cobrado;
        f.por_ch = f.saldo.porcentaje(Monto::DeCampo(rs->field(QStringLiteral("por_ch"))));
        f.por_casa = f.saldo.porcentaje(Monto::DeCampo(rs->field(QStringLiteral("por_casa"))));
        filas.push_back(f);
    }
    return filas;
}

void GuardarCuadreDiario(const db::ConnectionPtr& local, const std::vector<FilaCuadreDiario>& filas,
                         const QDate& desde, const QDate& hasta)
{
    std::vector<db::Params> valores;
    // The order here is that of the column list below, not that of the struct; change both
    // together. The range is repeated in each row as text, while fecha stays a date.
    for (const FilaCuadreDiario& f : filas)
        valores.push_back({f.ch, f.venta.param(), QVariant(f.fecha), f.saldo.param(), f.cobrado.param(),
                           desde.toString(FormatoFechaLocal), hasta.toString(FormatoFechaLocal), f.por_ch.param(),
                           f.por_casa.param(), f.id_ch});
    ReemplazarTablaLocal(local, QStringLiteral("rpt_diario"),
                         {QStringLiteral("ch"), QStringLiteral("venta"), QStringLiteral("fecha"), QStringLiteral("saldo"),
                          QStringLiteral("cobrado"), QStringLiteral("fecha_inicio"), QStringLiteral("fecha_final"),
                          QStringLiteral("por_ch"), QStringLiteral("por_casa"), QStringLiteral("id_ch")},
                         valores);
}

std::vector<FilaCuadreCaja> CalcularCuadreTaquillas(const db::ConnectionPtr& central, const AlcanceCentros& alcance,
                                                    const QDate& fecha)
{
    // An empty scope gives an empty result, which GuardarCuadreTaquillas then stores as an empty
    // table.
    if (alcance.ninguno)
        return {};
    return CuadrePorTaquilla(
        central, [&](const QString& columna, db::Params& v) { return alcance.condicion(columna, v); }, fecha);
}

void GuardarCuadreTaquillas(const db::ConnectionPtr& local, const std::vector<FilaCuadreCaja>& filas,
                            const QString& ch, const QDate& fecha)
{
    std::vector<db::Params> valores;
    // Each row carries the same ch and fecha; the user name goes into the column taquilla.
    for (const FilaCuadreCaja& f : filas)
        valores.push_back({ch, fecha.toString(FormatoFechaLocal), f.venta.param(), f.premios.param(),
                           f.porpagar.param(), f.saldo.param(), f.usuario, f.caja.param()});
    ReemplazarTablaLocal(local, QStringLiteral("rpt_resultadostaqs"),
                         {QStringLiteral("ch"), QStringLiteral("fecha"), QStringLiteral("venta"),
                          QStringLiteral("monto_cobrado"), QStringLiteral("monto_porpagar"), QStringLiteral("saldo"),
                          QStringLiteral("taquilla"), QStringLiteral("monto_caja")},
                         valores);
}
