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

std::optional<BaseDividendo> LeerBaseDividendo(const QString& texto)
{
    CifrasNumero c;
    if (!CifrasDecimal(texto.trimmed(), c))
        return std::nullopt;
    QString fraccion = c.fraccion;
    while (fraccion.endsWith(QLatin1Char('0')))
        fraccion.chop(1);
    QString entero = c.entero;
    while (entero.startsWith(QLatin1Char('0')))
        entero.remove(0, 1);
    if (c.negativo || (entero.isEmpty() && fraccion.isEmpty()))
        return std::nullopt;
    if (fraccion.isEmpty() && entero == QStringLiteral("2"))
        return BaseDividendo{1, 2};
    if (fraccion.isEmpty() && entero == QStringLiteral("1"))
        return BaseDividendo{1, 1};
    if (entero.isEmpty() && fraccion == QStringLiteral("5"))
        return BaseDividendo{2, 1};
    return BaseDividendo{10, 1};
}
