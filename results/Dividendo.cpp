/*
 * Turns typed text and column digits into whole ten-thousandths and back, and works out prizes
 * from them. The typed readers take their digits from LeerDividendo, scale them with integers and
 * return a state beside the value, which a caller must look at first.
 */
#include "results/Dividendo.h"

#include "core/Numeros.h"

#include <QRegularExpression>

std::optional<Dividendo> Dividendo::Diezmilesimos(qlonglong d)
{
    if (d > MaxDiezmilesimos || d < -MaxDiezmilesimos)
        return std::nullopt;
    return Dividendo(d);
}

Dividendo Dividendo::DeCampo(const db::Field& campo)
{
    if (campo.isNull())
        return Dividendo();
    const QString t = campo.toString().trimmed();
    static const QRegularExpression forma(QStringLiteral("^(-?)(\\d+)(?:\\.(\\d{0,4}))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch() || m.captured(2).size() > 10)
        throw db::DbError(QStringLiteral("Dividendo no válido: %1").arg(t));
    // The fraction is padded on the right, so "3.225" gives 3 x 10000 + 2250 = 32250. The
    // ten-digit limit above keeps the result within MaxDiezmilesimos.
    const qlonglong d =
        m.captured(2).toLongLong() * Escala + m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    return Dividendo(m.captured(1).isEmpty() ? d : -d);
}

QString Dividendo::textoSQL() const
{
    // The sign is written apart because -5000 / 10000 is 0 and would lose it: -5000 gives
    // "-0.5000".
    const qlonglong a = d_ < 0 ? -d_ : d_;
    return QStringLiteral("%1%2.%3")
        .arg(d_ < 0 ? QStringLiteral("-") : QString())
        .arg(a / Escala)
        .arg(a % Escala, 4, 10, QLatin1Char('0'));
}

QString Dividendo::texto() const
{
    QString t = textoSQL();
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t == QStringLiteral("-0") ? QStringLiteral("0") : t;
}

Monto Dividendo::premio(Monto apuesta) const
{
    // The product needs 128 bits for large stakes and dividends. 200 cents x 32250 / 10000 gives
    // 645 cents.
    return Monto::Centimos(Monto::Redondeo(static_cast<__int128>(apuesta.centimos()) * d_, Escala));
}

LecturaDividendo LeerDividendoTipeado(const QString& texto)
{
    using E = LecturaDividendo::Estado;
    // Thousandths typed per two units halve to five ten-thousandths per
    // unit, which the column holds exactly.
    const NumeroTipeado n = LeerDividendo(texto, 10, 3);
    if (n.falla == NumeroTipeado::Falla::Negativo)
        return {E::Negativo, {}, n};
    if (!n.valido() || n.vacio)
        return {E::NoConvierte, {}, n};
    const qlonglong milesimos = n.valorEntero() * 1000 + n.fraccion.leftJustified(3, QLatin1Char('0')).toLongLong();
    // "6,45" makes 6450 thousandths, then 32250. Ten whole digits times 5 stay below the limit, so
    // the optional holds a value.
    return {E::Valido, *Dividendo::Diezmilesimos(milesimos * 5), n};
}

namespace {
// A base or an exotic dividend read by the dividend rule (its digits without
// leading or trailing zeros); false when the text is no number.
bool cifrasDividendo(const QString& texto, NumeroTipeado& n, int maxEnteras, int maxDecimales)
{
    n = LeerDividendo(texto, maxEnteras, maxDecimales);
    return n.valido() || n.falla == NumeroTipeado::Falla::Negativo;
}
}  // namespace

LecturaBase LeerBaseDividendo(const QString& texto)
{
    using E = LecturaBase::Estado;
    NumeroTipeado c;
    if (!cifrasDividendo(texto, c, 3, 3))
        return {E::NoAdmitida, {}};
    if (c.negativo || c.esCero())
        return {E::Cero, {}};
    // The pair is the inverse of the base, the factor that takes the typed dividend to one unit.
    if (c.fraccion.isEmpty() && c.entero == QStringLiteral("2"))
        return {E::Valida, {1, 2}};
    if (c.fraccion.isEmpty() && c.entero == QStringLiteral("1"))
        return {E::Valida, {1, 1}};
    if (c.entero.isEmpty() && c.fraccion == QStringLiteral("5"))
        return {E::Valida, {2, 1}};
    if (c.entero.isEmpty() && c.fraccion == QStringLiteral("1"))
        return {E::Valida, {10, 1}};
    return {E::NoAdmitida, {}};
}

LecturaDividendoExotico LeerDividendoExotico(const QString& texto, BaseDividendo base)
{
    using E = LecturaDividendoExotico::Estado;
    NumeroTipeado c;
    // Wider limits than the column's, since the base moves the point: "0,12345" on base 0,1 is
    // 1,2345 per unit. Twelve and six digits still fit a qlonglong.
    if (!cifrasDividendo(texto, c, 12, 6))
        return {E::NoValido, {}, c};
    if (c.negativo || c.esCero())
        return {E::NoPositivo, {}, c};
    // typed = digits / 10^decimals; per unit = typed x numerador / denominador,
    // in ten-thousandths: digits x numerador x 10^4 / (denominador x 10^decimals).
    qlonglong escala = 1;
    for (int i = 0; i < c.fraccion.size(); ++i)
        escala *= 10;
    const __int128 cifras = static_cast<__int128>((c.entero + c.fraccion).toLongLong());
    const __int128 numerador = cifras * base.numerador * Dividendo::Escala;
    const __int128 divisor = static_cast<__int128>(base.denominador) * escala;
    if (numerador / divisor > Dividendo::MaxDiezmilesimos)
        return {E::NoValido, {}, c, true};
    // "1,2345" on base 2 would be 6172,5 ten-thousandths; it is refused, not rounded.
    if (numerador % divisor != 0)
        return {E::NoValido, {}, c};
    return {E::Valido, *Dividendo::Diezmilesimos(static_cast<qlonglong>(numerador / divisor)), c};
}

QString CentimosSQL(const QString& x, const QString& a)
{
    // With x = 10 and a = 3, X is 2003, less its remainder 5 is 1998, and 1998 / 6 / 100 gives
    // 3.33. x goes in without parentheses, so it must be a product, not a sum.
    const QString X = QStringLiteral("(200 * %1 + %2)").arg(x, a);
    return QStringLiteral("((%1 - MOD(%1, 2 * %2)) / (2 * %2) / 100)").arg(X, a);
}
