/*
 * Sums stakes and payments in the database and turns the amounts into list lines. The two queries
 * return plain amounts, which the caller hands to the line builders, so making or remaking the
 * text needs no further read. A missing day sum stays an empty optional through the subtraction
 * and ends as blank text.
 */
#include "racecontrol/VentaEnVivo.h"

#include "tickets/Boletos.h"


namespace {

// The stake column of each pool (a fixed table).
QString columnaPool(PoolVenta p)
{
    // The name is joined into the SQL text, since a column cannot be a bound value, so it must
    // come from these literals and never from input.
    switch (p) {
    case PoolVenta::Place:
        return QStringLiteral("place");
    case PoolVenta::Show:
        return QStringLiteral("showj");
    case PoolVenta::Win:
        break;
    }
    return QStringLiteral("win");
}

std::optional<Monto> montoOpcional(const db::Field& f)
{
    // SUM over no values is null in SQL; it is kept apart from a real 0.
    if (f.isNull())
        return std::nullopt;
    return Monto::DeCampo(f);
}

QString textoOpcional(const std::optional<Monto>& m) { return m ? m->formato() : QString(); }

std::optional<Monto> diferencia(const std::optional<Monto>& a, const std::optional<Monto>& b)
{
    // One unknown side makes the balance unknown, so sales without payments show no balance rather
    // than the full sales.
    if (!a || !b)
        return std::nullopt;
    return *a - *b;
}

QStringList lineasDia(const std::optional<Monto>& ventas, const std::optional<Monto>& cobrado)
{
    return {QString(), QStringLiteral("Venta del Día:    ") + textoOpcional(ventas),
            QStringLiteral(" Monto Cobrado: ") + textoOpcional(cobrado),
            QStringLiteral("Saldo del Día:    ") + textoOpcional(diferencia(ventas, cobrado))};
}

}  // namespace

std::vector<VentaCaballo> VentaPorCaballo(const db::ConnectionPtr& conexion, const CarreraAdmin& carrera,
                                          PoolVenta pool)
{
    // A horse without tickets has no row here, while one staked only in another pool still gets
    // its row.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT caballo, SUM(") + columnaPool(pool) +
            QStringLiteral(") AS venta FROM ma_principal WHERE fecha=? AND carrera=? AND id_hipodromo=? "
                           "GROUP BY caballo ORDER BY caballo"),
        {carrera.fecha, carrera.carrera, carrera.id_hipodromo});
    std::vector<VentaCaballo> r;
    for (; !rs->eof(); rs->moveNext())
        r.push_back({rs->field(QStringLiteral("caballo")).toInt(), Monto::DeCampo(rs->field(QStringLiteral("venta")))});
    return r;
}

Monto ValorGanador(const db::RecordsetPtr& configuracion)
{
    // A null or closed recordset counts as no row. An open one is read where it stands, without
    // being moved.
    if (!configuracion || !configuracion->isOpen() || configuracion->eof())
        return Monto();
    return Monto::DeCampo(configuracion->field(QStringLiteral("valor_ganador")));
}

QStringList LineasVentaCaballos(const std::vector<VentaCaballo>& ventas)
{
    QStringList l = {QStringLiteral("        CABALLO          VENTA"), QString()};
    for (const VentaCaballo& v : ventas) {
        // Horse 7 gets 12 spaces and horse 12 gets 11, so both numbers end at column 13.
        const bool unaCifra = v.caballo >= 0 && v.caballo <= 9;
        l << QString(unaCifra ? 12 : 11, QLatin1Char(' ')) + QString::number(v.caballo) +
                 QString(unaCifra ? 20 : 19, QLatin1Char(' ')) + v.venta.textoNumero();
    }
    return l;
}

QStringList LineasTotalCarrera(const std::vector<VentaCaballo>& ventas, Monto valorGanador)
{
    Monto total;
    for (const VentaCaballo& v : ventas)
        total = total + v.venta;
    // "#,#": grouped whole units, nothing for 0.
    const qlonglong unidades = Monto::Redondeo(total.centimos(), 100);
    QString gand;
    if (unidades != 0) {
        // The money format's grouping, without the sign and the cents.
        gand = Monto::Unidades(unidades).formato();
        // The last three characters are the decimal separator and two cents, so this relies on the
        // format always ending that way.
        gand.remove(QLatin1Char('$'));
        gand.chop(3);
    }
    // The money value uses the exact total, not the rounded unidades: 2.50 units at 10.00 give
    // 25.00.
    return {QStringLiteral("Venta en Gand:     ") + QStringLiteral("  ") + gand,
            QStringLiteral("Venta en Bsf:     ") + total.por(valorGanador).formato()};
}

TotalesDia LeerTotalesDia(const db::ConnectionPtr& conexion, const QDate& fecha)
{
    const int pagado2 = Codigo(EstadoBoleto::GanadorPagado), pagado3 = Codigo(EstadoBoleto::ReembolsoPagado);
    const int debe1 = Codigo(EstadoBoleto::GanadorPorPagar), debe4 = Codigo(EstadoBoleto::ReembolsoPorPagar);
    // The values follow the placeholders: two states for pagado, four for adeudado, then the date.
    // A CASE without ELSE gives null, which SUM skips, so no ticket in those states means null,
    // not 0.
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT SUM(t.win + t.place + t.showj) AS unidades, "
                       "SUM(CASE WHEN t.estatus IN (?,?) THEN t.cobrado END) AS pagado, "
                       "SUM(CASE WHEN t.estatus IN (?,?,?,?) THEN t.cobrado END) AS adeudado, "
                       "(SELECT valor_ganador FROM configuracion LIMIT 1) AS valor_ganador "
                       "FROM ma_principal t WHERE t.fecha=?"),
        {pagado2, pagado3, debe1, pagado2, pagado3, debe4, fecha});
    // Sums without GROUP BY return one row even on a day without tickets, so the fields are read
    // with no eof check.
    TotalesDia t;
    const std::optional<Monto> unidades = montoOpcional(rs->field(QStringLiteral("unidades")));
    if (unidades)
        t.ventas = unidades->por(Monto::DeCampo(rs->field(QStringLiteral("valor_ganador"))));
    t.pagado = montoOpcional(rs->field(QStringLiteral("pagado")));
    t.adeudado = montoOpcional(rs->field(QStringLiteral("adeudado")));
    return t;
}

QStringList LineasPrevia(const TotalesDia& t) { return lineasDia(t.ventas, t.pagado); }
QStringList LineasReal(const TotalesDia& t) { return lineasDia(t.ventas, t.adeudado); }

bool VerificacionReal(const TotalesDia& t)
{
    const auto a = diferencia(t.ventas, t.pagado);
    const auto b = diferencia(t.ventas, t.adeudado);
    // With sales of 1000.00, 300.00 paid and 450.00 won or refunded, the balances are 700.00 and
    // 550.00 and the check fails; paying the other 150.00 makes both 550.00. A day with nothing
    // paid fails too, its first balance being unknown.
    return a && b && *a == *b;
}
