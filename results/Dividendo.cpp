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
    const qlonglong d =
        m.captured(2).toLongLong() * Escala + m.captured(3).leftJustified(4, QLatin1Char('0')).toLongLong();
    return Dividendo(m.captured(1).isEmpty() ? d : -d);
}

QString Dividendo::textoSQL() const
{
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
    return Monto::Centimos(Monto::Redondeo(static_cast<__int128>(apuesta.centimos()) * d_, Escala));
}

LecturaDividendo LeerDividendoTipeado(const QString& texto)
{
    using E = LecturaDividendo::Estado;
    QString t = texto.trimmed();
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    static const QRegularExpression forma(QStringLiteral("^([+-]?)(\\d*)(?:,(\\d*))?$"));
    const QRegularExpressionMatch m = forma.match(t);
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return {E::NoConvierte, {}};
    QString entero = m.captured(2);
    QString fraccion = m.captured(3);
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    while (entero.size() > 1 && entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    if (fraccion.size() > 3 || entero.size() > 10)
        return {E::NoConvierte, {}};
    // Thousandths typed per two units are five ten-thousandths per unit.
    const qlonglong milesimos =
        entero.toLongLong() * 1000 + fraccion.leftJustified(3, QLatin1Char('0')).toLongLong();
    if (m.captured(1) == QStringLiteral("-") && milesimos != 0)
        return {E::Negativo, {}};
    return {E::Valido, *Dividendo::Diezmilesimos(milesimos * 5)};
}

namespace {
// The digits of a typed decimal without leading or trailing zeros; false
// when the text is no number.
bool cifrasLimpias(const QString& texto, CifrasNumero& c)
{
    if (!CifrasDecimal(texto.trimmed(), c))
        return false;
    while (c.fraccion.endsWith(QLatin1Char('0')))
        c.fraccion.chop(1);
    while (c.entero.startsWith(QLatin1Char('0')))
        c.entero.remove(0, 1);
    return true;
}
bool esCero(const CifrasNumero& c) { return c.entero.isEmpty() && c.fraccion.isEmpty(); }
}  // namespace

LecturaBase LeerBaseDividendo(const QString& texto)
{
    using E = LecturaBase::Estado;
    CifrasNumero c;
    if (!cifrasLimpias(texto, c))
        return {E::NoAdmitida, {}};
    if (c.negativo || esCero(c))
        return {E::Cero, {}};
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
    CifrasNumero c;
    if (!cifrasLimpias(texto, c))
        return {E::NoValido, {}};
    if (c.negativo || esCero(c))
        return {E::NoPositivo, {}};
    if (c.entero.size() > 12 || c.fraccion.size() > 6)
        return {E::NoValido, {}};
    // typed = digits / 10^decimals; per unit = typed x numerador / denominador,
    // in ten-thousandths: digits x numerador x 10^4 / (denominador x 10^decimals).
    qlonglong escala = 1;
    for (int i = 0; i < c.fraccion.size(); ++i)
        escala *= 10;
    const __int128 cifras = static_cast<__int128>((c.entero + c.fraccion).toLongLong());
    const __int128 numerador = cifras * base.numerador * Dividendo::Escala;
    const __int128 divisor = static_cast<__int128>(base.denominador) * escala;
    if (numerador % divisor != 0 || numerador / divisor > Dividendo::MaxDiezmilesimos)
        return {E::NoValido, {}};
    return {E::Valido, *Dividendo::Diezmilesimos(static_cast<qlonglong>(numerador / divisor))};
}

QString CentimosSQL(const QString& x, const QString& a)
{
    const QString X = QStringLiteral("(200 * %1 + %2)").arg(x, a);
    return QStringLiteral("((%1 - MOD(%1, 2 * %2)) / (2 * %2) / 100)").arg(X, a);
}
