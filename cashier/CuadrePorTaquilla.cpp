/*
 * Computes the balance in two layers. CuadrePorTaquilla runs one statement that sums both ticket
 * tables per centre and user, then derives the balance and the drawer cash of each row in code.
 * CalcularCuadreCaja narrows it to one centre through the condition callback and adds up the rows
 * it gets back.
 */
#include "cashier/CuadrePorTaquilla.h"

#include "tickets/Boletos.h"

std::vector<FilaCuadreCaja> CuadrePorTaquilla(const db::ConnectionPtr& conexion, const CondicionCentros& centros,
                                              const QDate& fecha)
{
    const int pagado1 = Codigo(EstadoBoleto::GanadorPagado), pagado2 = Codigo(EstadoBoleto::ReembolsoPagado);
    const int porPagar1 = Codigo(EstadoBoleto::GanadorPorPagar), porPagar2 = Codigo(EstadoBoleto::ReembolsoPorPagar);
    // Each table's three sums per centre and user; a sum not above 0 counts
    // as 0 before the two tables are added.
    const QString parte = QStringLiteral(
        "SELECT id_ch, id_usuario, GREATEST(COALESCE(SUM(%1), 0), 0) AS venta, "
        "GREATEST(COALESCE(SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END), 0), 0) AS premios, "
        "GREATEST(COALESCE(SUM(CASE WHEN estatus IN (?, ?) THEN cobrado END), 0), 0) AS porpagar "
        "FROM %2 WHERE fecha = ? AND %3 GROUP BY id_ch, id_usuario");
    // The values must stand in the order of the question marks in the text: four states, the date,
    // then whatever centros appends. With one centre that is 6 values per table, 12 in all.
    db::Params v{pagado1, pagado2, porPagar1, porPagar2, QVariant(fecha)};
    const QString c1 = centros(QStringLiteral("id_ch"), v);
    v.insert(v.end(), {pagado1, pagado2, porPagar1, porPagar2, QVariant(fecha)});
    const QString c2 = centros(QStringLiteral("id_ch"), v);
    // UNION ALL matters: a plain UNION would merge two equal rows, so a user with the same sums in
    // both tables would be counted once. The inner join drops sums whose user and centre have no
    // match in usuarios.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT t.id_ch, t.id_usuario, u.usuario, SUM(t.venta) AS venta, SUM(t.premios) AS premios, "
                       "SUM(t.porpagar) AS porpagar FROM (%1 UNION ALL %2) t "
                       "JOIN usuarios u ON u.id_usuario = t.id_usuario AND u.id_ch = t.id_ch "
                       "GROUP BY t.id_ch, t.id_usuario, u.usuario HAVING SUM(t.venta) > 0 "
                       "ORDER BY t.id_ch, t.id_usuario")
            .arg(parte.arg(QStringLiteral("win + place + showj"), QStringLiteral("ma_principal"), c1),
                 parte.arg(QStringLiteral("monto"), QStringLiteral("ma_exoticas"), c2)),
        v);
    std::vector<FilaCuadreCaja> filas;
    for (; !rs->eof(); rs->moveNext()) {
        FilaCuadreCaja f;
        f.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
        f.id_usuario = rs->field(QStringLiteral("id_usuario")).toInt();
        f.usuario = rs->field(QStringLiteral("usuario")).toString();
        f.venta = Monto::DeCampo(rs->field(QStringLiteral("venta")));
        f.premios = Monto::DeCampo(rs->field(QStringLiteral("premios")));
        f.porpagar = Monto::DeCampo(rs->field(QStringLiteral("porpagar")));
        // With sales of 1000, 300 paid and 200 still to pay, saldo is 500 and caja is 700, since
        // unpaid prizes are still in the drawer.
        f.saldo = f.venta - f.premios - f.porpagar;
        f.caja = f.venta - f.premios;
        filas.push_back(std::move(f));
    }
    return filas;
}

CuadreCajaCentro CalcularCuadreCaja(const db::ConnectionPtr& conexion, std::optional<int> id_ch, const QDate& fecha)
{
    CuadreCajaCentro r;
    // Set before the early return, so the totals row has its caption even without a centre.
    r.total.usuario = QStringLiteral("Total:");
    if (!id_ch)
        return r;
    // The condition is called once for each ticket table, so the centre's key is bound twice.
    r.taquillas = CuadrePorTaquilla(
        conexion,
        [&](const QString& columna, db::Params& v) {
            v.push_back(*id_ch);
            return columna + QStringLiteral(" = ?");
        },
        fecha);
    for (const FilaCuadreCaja& f : r.taquillas) {
        r.total.venta += f.venta;
        r.total.premios += f.premios;
        r.total.porpagar += f.porpagar;
        r.total.saldo += f.saldo;
        r.total.caja += f.caja;
    }
    return r;
}
