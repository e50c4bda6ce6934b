/*
 * Makes amounts from digits, multiplies them and writes them out, in whole cents throughout. The
 * text readings split their input with core/Numeros and meet in MontoDeCifras; DeCampo tries the
 * quick byte reading first and falls back to the same function. Products are formed in 128 bits,
 * rounded by Redondeo where there is a divisor, and pass the range check in Centimos before they
 * become a Monto. The three text outputs split the stored cents with integer division and round
 * nothing.
 */
#include "core/Monto.h"

#include "core/Numeros.h"

#include <limits>

MontoFueraDeRango::MontoFueraDeRango()
    : std::out_of_range("el monto excede el mayor que se puede guardar (999.999.999.999,99)")
{
}

namespace {

constexpr __int128 kMax = Monto::MaxCentimos;

// Compares in 128 bits before narrowing, so a product too large for 64 bits is refused and not
// wrapped.
qlonglong dentro(__int128 c)
{
    if (c > kMax || c < -kMax)
        throw MontoFueraDeRango();
    return static_cast<qlonglong>(c);
}

}  // namespace

// Works on the absolute value and puts the sign back last, because integer division truncates
// toward zero: 125/10 gives 12 remainder 5, hence 13, and -125/10 gives -13.
qlonglong Monto::Redondeo(__int128 numerador, __int128 denominador)
{
    if (denominador == 0)
        throw std::invalid_argument("Monto: división entre cero");
    if (denominador < 0) {
        numerador = -numerador;
        denominador = -denominador;
    }
    const bool negativo = numerador < 0;
    const __int128 n = negativo ? -numerador : numerador;
    __int128 q = n / denominador;
    // Doubling the remainder avoids halving an odd denominator: 1000/3 gives 333 remainder 1, and
    // 2 is less than 3, so it stays 333.
    if ((n % denominador) * 2 >= denominador)
        ++q;
    const __int128 r = negativo ? -q : q;
    // The limit here is that of the return type, not of money, since other quantities use this
    // rule too; fraccion gets the narrower money range from Centimos.
    if (r > std::numeric_limits<qlonglong>::max() || r < -std::numeric_limits<qlonglong>::max())
        throw MontoFueraDeRango();
    return static_cast<qlonglong>(r);
}

qlonglong Monto::Multiplicar(qlonglong a, qlonglong b) { return dentro(static_cast<__int128>(a) * b); }

Monto Monto::Centimos(qlonglong centimos) { return Monto(dentro(centimos), 0); }

Monto Monto::fraccion(qlonglong numerador, qlonglong denominador) const
{
    // 6,40 by 3,50 arrives as 640 x 350 / 100 = 2240 cents. The product stays in 128 bits, so the
    // division sees it exact.
    return Monto::Centimos(Redondeo(static_cast<__int128>(c_) * numerador, denominador));
}

bool Monto::cabeEn(int precision) const
{
    if (precision <= 2)
        return c_ == 0;
    // A Monto has at most 14 digits, cents included, so it fits without computing a limit.
    if (precision >= 14)
        return true;
    qlonglong limite = 1;
    for (int i = 0; i < precision; ++i)
        limite *= 10;
    // For precision 7 the limit is 10.000.000 cents: 99.999,99 fits and 100.000,00 does not.
    return c_ < limite && c_ > -limite;
}

std::optional<Monto> MontoDeCifras(bool negativo, const QString& entero, const QString& fraccion)
{
    // Leading zeros do not count toward the range.
    qsizetype i = 0;
    while (i < entero.size() && entero.at(i) == QLatin1Char('0'))
        ++i;
    const QString e = entero.mid(i);
    // Twelve whole digits are the most the range allows, and the cut also keeps toLongLong from
    // overflowing.
    if (e.size() > 12)
        return std::nullopt;
    // isDigit accepts digits of other scripts too; the second test leaves just 0 to 9.
    for (const QChar c : e + fraccion)
        if (!c.isDigit() || c.unicode() > '9')
            return std::nullopt;
    __int128 c = e.isEmpty() ? 0 : e.toLongLong();
    c *= 100;
    // The padding guarantees two cent digits: "5" becomes "500" and gives 50 cents, and an empty
    // fraction gives 0.
    const QString f = fraccion + QStringLiteral("00");
    c += f.left(2).toInt();
    // Half away from zero on the digits after the cents.
    if (f.size() > 2 && f.at(2).digitValue() >= 5)
        ++c;
    // Checked after rounding, because the carry can leave the range: 999999999999 with fraction
    // "995" becomes 100.000.000.000.000 cents. The sign comes later, so both signs round alike.
    if (c > kMax)
        return std::nullopt;
    return Monto::Centimos(static_cast<qlonglong>(negativo ? -c : c));
}

std::optional<Monto> Monto::DeTexto(const QString& texto)
{
    CifrasNumero c;
    if (!CifrasDecimal(texto, c))
        return std::nullopt;
    return MontoDeCifras(c.negativo, c.entero, c.fraccion);
}

std::optional<Monto> Monto::DeLectura(const NumeroTipeado& n)
{
    if (!n.valido())
        return std::nullopt;
    return MontoDeCifras(n.negativo, n.entero, n.fraccion);
}

std::optional<Monto> Monto::DeVal(const QString& texto)
{
    // Unlike DeTexto there is no refused text here: one that starts with no number has no digits
    // and gives 0.
    const CifrasNumero c = CifrasVal(texto);
    return MontoDeCifras(c.negativo, c.entero, c.fraccion);
}

namespace {

// A value as the server writes a decimal (an optional sign, digits, an
// optional point and digits, nothing else) read straight from its bytes,
// by the same rule as MontoDeCifras; nothing for any other text, which is
// then read by the general rule (spaces, errors, out of range). Long lists
// sum many fields: this reading allocates nothing.
std::optional<Monto> MontoSimple(QByteArrayView t)
{
    const qsizetype n = t.size();
    qsizetype i = 0;
    bool negativo = false;
    if (i < n && (t[i] == '-' || t[i] == '+'))
        negativo = t[i++] == '-';
    // Records that a digit was seen, so an empty text, a lone sign or a lone point is not taken
    // for 0.
    bool cifra = false;
    // Leading zeros do not count toward the range.
    for (; i < n && t[i] == '0'; ++i)
        cifra = true;
    __int128 c = 0;
    int significativas = 0;
    for (; i < n && t[i] >= '0' && t[i] <= '9'; ++i) {
        if (++significativas > 12)
            return std::nullopt;
        c = c * 10 + (t[i] - '0');
        cifra = true;
    }
    c *= 100;
    if (i < n && t[i] == '.') {
        ++i;
        // Digits after the third do not change the amount, but are still walked so that the end of
        // the text can be checked.
        for (int k = 0; i < n && t[i] >= '0' && t[i] <= '9'; ++i, ++k) {
            cifra = true;
            const int d = t[i] - '0';
            if (k == 0)
                c += 10 * d;
            else if (k == 1)
                c += d;
            else if (k == 2 && d >= 5)
                ++c;  // half away from zero on the digits after the cents
        }
    }
    if (i != n || !cifra || c > kMax)
        return std::nullopt;
    return Monto::Centimos(static_cast<qlonglong>(negativo ? -c : c));
}

}  // namespace

Monto Monto::DeCampo(const db::Field& campo)
{
    if (campo.isNull())
        return Monto();
    if (const std::optional<Monto> m = MontoSimple(campo.toBytes()))
        return *m;
    QString t = campo.toString().trimmed();
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1);
    }
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    const QString entero = punto < 0 ? t : t.left(punto);
    const QString fraccion = punto < 0 ? QString() : t.mid(punto + 1);
    if (entero.isEmpty() && fraccion.isEmpty())
        throw db::DbError(QStringLiteral("El campo %1 no es un monto: \"%2\"").arg(campo.name(), campo.toString()));
    for (const QChar c : entero + fraccion)
        if (!c.isDigit() || c.unicode() > '9')
            throw db::DbError(QStringLiteral("El campo %1 no es un monto: \"%2\"").arg(campo.name(), campo.toString()));
    // The characters were checked above, so an empty result can mean just one thing here: the
    // amount is out of range.
    const std::optional<Monto> m = MontoDeCifras(negativo, entero, fraccion);
    if (!m)
        throw MontoFueraDeRango();
    return *m;
}

QString Monto::formato() const
{
    const bool negativo = c_ < 0;
    // The range of a Monto is far inside 64 bits, so the negation cannot overflow.
    const qulonglong abs = static_cast<qulonglong>(negativo ? -c_ : c_);
    QString entero = QString::number(abs / 100);
    // Goes from right to left so that an inserted point does not shift the positions still to
    // come: "1234567" becomes "1234.567", then "1.234.567".
    for (qsizetype i = entero.size() - 3; i > 0; i -= 3)
        entero.insert(i, QLatin1Char('.'));
    const QString fraccion = QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-$") : QStringLiteral("$")) + entero + QLatin1Char(',') + fraccion;
}

QString Monto::textoNumero() const
{
    const bool negativo = c_ < 0;
    const qulonglong abs = static_cast<qulonglong>(negativo ? -c_ : c_);
    QString t = QString::number(abs / 100);
    const qulonglong cent = abs % 100;
    if (cent != 0) {
        QString f = QStringLiteral("%1").arg(cent, 2, 10, QLatin1Char('0'));
        // At most one zero can go, since the cents are not 0: 50 gives ",5", while 5 stays ",05".
        if (f.endsWith(QLatin1Char('0')))
            f.chop(1);
        t += QLatin1Char(',') + f;
    }
    return negativo ? QLatin1Char('-') + t : t;
}

QString Monto::textoSQL() const
{
    const bool negativo = c_ < 0;
    const qulonglong abs = static_cast<qulonglong>(negativo ? -c_ : c_);
    const QString t =
        QString::number(abs / 100) + QLatin1Char('.') + QStringLiteral("%1").arg(abs % 100, 2, 10, QLatin1Char('0'));
    return negativo ? QLatin1Char('-') + t : t;
}
