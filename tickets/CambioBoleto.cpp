/*
 * Turns a described change to ticket rows into one UPDATE guarded by the expected statuses.
 * CambioBoleto gathers column assignments with their bound values, EstadosEsperados holds the
 * statuses, and actualizar joins both with a table and a row condition. The public functions
 * differ in how they pick the table and the rows, and they all end in actualizar. Placeholders are
 * positional, so each piece of SQL text must travel with its values in the same order.
 */
#include "tickets/CambioBoleto.h"

#include "tickets/Sellos.h"

EstadosEsperados::EstadosEsperados(std::initializer_list<EstadoBoleto> estados) : estados_(estados)
{
    // An empty list would leave IN () in the statement, which is not valid SQL.
    if (estados_.empty())
        throw std::invalid_argument("EstadosEsperados: ningún estado esperado");
    for (EstadoBoleto e : estados_)
        if (e == EstadoBoleto::Anulado)
            throw std::invalid_argument("EstadosEsperados: un boleto anulado no está en su tabla");
}

EstadosEsperados NoPagados()
{
    return {EstadoBoleto::Vendido, EstadoBoleto::GanadorPorPagar, EstadoBoleto::ReembolsoPorPagar};
}

EstadosEsperados PorPagar() { return {EstadoBoleto::GanadorPorPagar, EstadoBoleto::ReembolsoPorPagar}; }

// Every setter ends here, so a fixed value and a computed one for the same column exclude each
// other: estatus after estatusSegun throws, as does cobradoCalculado after cobrado. The check runs
// before the push, so a refused call leaves the change as it was.
CambioBoleto& CambioBoleto::poner(const QString& columna, const QString& expresion, const db::Params& valores)
{
    for (const Asignacion& a : asignaciones_)
        if (a.columna == columna)
            throw std::invalid_argument("CambioBoleto: la columna se asigna dos veces");
    asignaciones_.push_back({columna, expresion, valores});
    return *this;
}

CambioBoleto& CambioBoleto::estatus(EstadoBoleto e)
{
    if (e == EstadoBoleto::Anulado)
        throw std::invalid_argument("CambioBoleto: un boleto anulado se borra de su tabla");
    return poner(QStringLiteral("estatus"), QStringLiteral("?"), {Codigo(e)});
}

// One case "t.cobrado > 0" with GanadorPorPagar and otro Vendido gives CASE WHEN (t.cobrado > 0)
// THEN ? ELSE ? END with the values 1, 0. A condition has no values of its own here, so a
// placeholder inside it would shift those that follow.
CambioBoleto& CambioBoleto::estatusSegun(const std::vector<std::pair<QString, EstadoBoleto>>& casos,
                                         EstadoBoleto otro)
{
    QString caso = QStringLiteral("CASE");
    db::Params valores;
    for (const auto& [condicion, e] : casos) {
        if (e == EstadoBoleto::Anulado)
            throw std::invalid_argument("CambioBoleto: un boleto anulado se borra de su tabla");
        caso += QStringLiteral(" WHEN (%1) THEN ?").arg(condicion);
        valores.push_back(Codigo(e));
    }
    if (otro == EstadoBoleto::Anulado)
        throw std::invalid_argument("CambioBoleto: un boleto anulado se borra de su tabla");
    caso += QStringLiteral(" ELSE ? END");
    valores.push_back(Codigo(otro));
    return poner(QStringLiteral("estatus"), caso, valores);
}

CambioBoleto& CambioBoleto::cobrado(Monto m)
{
    // Checked before binding, so an amount that does not fit the DECIMAL(14,2) column never
    // reaches the statement.
    if (!m.cabeEn(14))
        throw MontoFueraDeRango();
    return poner(QStringLiteral("cobrado"), QStringLiteral("?"), {m.param()});
}

CambioBoleto& CambioBoleto::cobradoCalculado(const QString& expresion, const db::Params& valores)
{
    // No range check is possible here: the amount exists only once the server evaluates the
    // expression for each row.
    return poner(QStringLiteral("cobrado"), expresion, valores);
}

CambioBoleto& CambioBoleto::fechaCobro(const QDate& fecha)
{
    if (!fecha.isValid())
        throw std::invalid_argument("CambioBoleto: fecha de cobro no válida");
    return poner(QStringLiteral("fecha_cobro"), QStringLiteral("?"), {fecha});
}

namespace {
QString columnaSello(SelloResultado c)
{
    // Without a default label the compiler can warn when an enumerator is added and not handled;
    // the last one leaves the switch so that every path returns a column.
    switch (c) {
    case SelloResultado::Llave3:
        return QStringLiteral("llave3");
    case SelloResultado::Llave4:
        return QStringLiteral("llave4");
    case SelloResultado::Llave6:
        break;
    }
    return QStringLiteral("llave6");
}
}  // namespace

CambioBoleto& CambioBoleto::sello(SelloResultado columna, const QByteArray& s)
{
    return poner(columnaSello(columna), SelloSQL, {ParamSello(s)});
}

CambioBoleto& CambioBoleto::selloCalculado(SelloResultado columna, const QString& expresion, const db::Params& valores)
{
    return poner(columnaSello(columna), expresion, valores);
}

CambioBoleto& CambioBoleto::reembolsoResultado(const QString& expresion, const db::Params& valores)
{
    return poner(QStringLiteral("reembolso_resultado"), expresion, valores);
}

QString CambioBoleto::sql() const
{
    // Assignments keep the order of the calls. That matters on MySQL, where a single-table UPDATE
    // evaluates them left to right: an expression that reads t.cobrado after cobrado was set sees
    // the new amount.
    QStringList partes;
    // The two-argument arg() substitutes in one pass, so a %1 or %2 inside an expression, as in a
    // LIKE pattern, is left alone.
    for (const Asignacion& a : asignaciones_)
        partes << QStringLiteral("t.%1 = %2").arg(a.columna, a.expresion);
    return partes.join(QStringLiteral(", "));
}

// Walks the assignments in the same order as sql(), which keeps each value under its own
// placeholder.
db::Params CambioBoleto::valores() const
{
    db::Params v;
    for (const Asignacion& a : asignaciones_)
        v.insert(v.end(), a.valores.begin(), a.valores.end());
    return v;
}

BoletoNoCambiado::BoletoNoCambiado(const QString& tabla, qlonglong clave, qlonglong filas)
    : std::runtime_error(QStringLiteral("El boleto %1 de %2 no cambió: %3 filas en el estado esperado")
                             .arg(clave)
                             .arg(tabla)
                             .arg(filas)
                             .toStdString()),
      filas_(filas)
{
}

namespace {

// "UPDATE <table> t <join> SET ... WHERE t.estatus IN (?, ...) AND (<condition>)"
qlonglong actualizar(const db::ConnectionPtr& conexion, TablaTicket tabla, const QString& union_,
                     const QString& condicion, const db::Params& valoresCondicion, const EstadosEsperados& esperados,
                     const CambioBoleto& cambio, const db::Params& valoresUnion = {})
{
    // With no assignment the text would read SET WHERE, which the server cannot parse.
    if (cambio.vacio())
        throw std::invalid_argument("CambioBoleto: el cambio no asigna ninguna columna");
    QStringList marcas;
    // In the order of the text: the join's values, the change's, the
    // statuses', the condition's.
    db::Params valores = valoresUnion;
    const db::Params deCambio = cambio.valores();
    valores.insert(valores.end(), deCambio.begin(), deCambio.end());
    for (EstadoBoleto e : esperados.estados()) {
        marcas << QStringLiteral("?");
        valores.push_back(Codigo(e));
    }
    valores.insert(valores.end(), valoresCondicion.begin(), valoresCondicion.end());
    // Status test and write are one statement, so no other window can act between them. The
    // parentheses keep an OR inside the condition from bypassing the status test. Paying row 1234
    // of ma_principal with PorPagar() and estatus(GanadorPagado) sets t.estatus = ? where
    // t.estatus IN (?, ?) AND (t.numero = ?), with the values 2, 1, 4, 1234.
    const QString sql = QStringLiteral("UPDATE %1 t %2 SET %3 WHERE t.estatus IN (%4) AND (%5)")
                            .arg(NombreTablaTicket(tabla), union_, cambio.sql(), marcas.join(QStringLiteral(", ")),
                                 condicion);
    return conexion->execute(sql, valores);
}

}  // namespace

qlonglong CambiarBoleto(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, qlonglong clave,
                        const EstadosEsperados& esperados, const CambioBoleto& cambio)
{
    return actualizar(conexion, TablaTicketDe(tabla), QString(), QStringLiteral("t.%1 = ?").arg(ClaveTablaTicket(TablaTicketDe(tabla))), {clave},
                      esperados, cambio);
}

void CambiarBoletoUnico(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, qlonglong clave,
                        const EstadosEsperados& esperados, const CambioBoleto& cambio)
{
    // The check follows the write: the exception reports the count and undoes nothing by itself.
    const qlonglong n = CambiarBoleto(conexion, tabla, clave, esperados, cambio);
    if (n != 1)
        throw BoletoNoCambiado(TablaBoleto(tabla), clave, n);
}

qlonglong CambiarBoletoPorCodigo(const db::ConnectionPtr& conexion, const CodigoBoleto& codigo,
                                 const EstadosEsperados& esperados, const CambioBoleto& cambio)
{
    // The table comes from the text and the row from the number, so both fields must describe the
    // same code. A default CodigoBoleto has an empty text and throws below.
    const std::optional<PrefijoBoleto> tabla = PrefijoDeCodigo(codigo.texto);
    if (!tabla)
        throw std::invalid_argument("CambiarBoletoPorCodigo: el código no tiene prefijo de tabla");
    return actualizar(conexion, TablaTicketDe(*tabla), QString(), QStringLiteral("t.nu_boleto = ?"), {codigo.numero}, esperados,
                      cambio);
}

qlonglong CambiarBoletos(const db::ConnectionPtr& conexion, PrefijoBoleto tabla, const SeleccionBoletos& seleccion,
                         const EstadosEsperados& esperados, const CambioBoleto& cambio)
{
    // A prefix maps only to the two current tables; the archive is reached through the TablaTicket
    // overload.
    return CambiarBoletos(conexion, TablaTicketDe(tabla), seleccion, esperados, cambio);
}

QString NombreTablaTicket(TablaTicket tabla)
{
    switch (tabla) {
    case TablaTicket::Principal:
        return TablaBoleto(PrefijoBoleto::Principal);
    case TablaTicket::Exoticas:
        return TablaBoleto(PrefijoBoleto::Exoticas);
    case TablaTicket::ExoticasPasadas:
        break;
    }
    return QStringLiteral("ma_exoticas_ventaspasadas");
}

QString ClaveTablaTicket(TablaTicket tabla)
{
    return tabla == TablaTicket::Principal ? QStringLiteral("numero") : QStringLiteral("id_exotica");
}

TablaTicket TablaTicketDe(PrefijoBoleto tabla)
{
    return tabla == PrefijoBoleto::Principal ? TablaTicket::Principal : TablaTicket::Exoticas;
}

qlonglong CambiarBoletos(const db::ConnectionPtr& conexion, TablaTicket tabla, const SeleccionBoletos& seleccion,
                         const EstadosEsperados& esperados, const CambioBoleto& cambio)
{
    // An empty condition becomes 1, true for every row, so only the join and the expected statuses
    // limit the change. Its valores must then be empty too, or there would be more values than
    // placeholders.
    return actualizar(conexion, tabla, seleccion.union_,
                      seleccion.condicion.isEmpty() ? QStringLiteral("1") : seleccion.condicion, seleccion.valores,
                      esperados, cambio, seleccion.valoresUnion);
}
