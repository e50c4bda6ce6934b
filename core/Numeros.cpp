/*
 * Turns typed and stored numbers into digits and back into text. Three ways of reading live here:
 * CifrasDecimal accepts thousands groups and refuses ambiguous texts, CifrasVal takes the number
 * at the start of a text, and the Leer functions check a typed number against limits. They keep
 * the digits as text, so that core/Monto can build exact amounts without a double. A Leer function
 * runs inicio, partes and limites in that order, stops at the first failure and records it in the
 * NumeroTipeado, from which MotivoNumero makes the user's message.
 */
#include "core/Numeros.h"

#include "core/Monto.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

QString TextoNumero(double valor)
{
    // Negative zero equals 0.0, so it is also written "0" with no sign; NaN gets the same text.
    if (valor == 0.0 || std::isnan(valor))
        return QStringLiteral("0");
    // Fifteen significant digits hide the noise of binary fractions: 0.1 + 0.2 comes out as "0,3".
    QString t = QString::number(valor, 'g', 15);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {
        // Exponent form: "1.25e+16" -> "1,25E+16", "1e-05" -> "1E-05".
        t[e] = QLatin1Char('E');
    }
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

QString TextoNumero(qlonglong valor) { return QString::number(valor); }

QString TextoDecimal(const QString& almacenado)
{
    QString t = almacenado.trimmed();
    // Zeros are dropped just when there is a point: "12.50" becomes "12,5" and "3.00" becomes "3",
    // but "100" must keep its zeros.
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    // What the trimming can leave of a zero: ".00" ends empty and "-0.00" ends as "-0"; both are
    // written "0".
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("-0"))
        return QStringLiteral("0");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

namespace {

// Checks lengths alone; CifrasDecimal has already made sure that the text holds just digits and
// separators.
bool gruposValidos(const QStringList& partes)
{
    // The first group has 1-3 digits, every later one exactly 3.
    if (partes.isEmpty() || partes.front().isEmpty() || partes.front().size() > 3)
        return false;
    for (qsizetype i = 1; i < partes.size(); ++i)
        if (partes[i].size() != 3)
            return false;
    return true;
}

}  // namespace

bool CifrasDecimal(const QString& texto, CifrasNumero& cifras)
{
    // Cleared first, so a refused text leaves no digits of an earlier reading in the caller's
    // variable.
    cifras = CifrasNumero{};
    QString t = texto.trimmed();
    // An empty text is accepted with no digits, which MontoDeCifras turns into 0.
    if (t.isEmpty())
        return true;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    static const QRegularExpression soloCifras(QStringLiteral("^[0-9.,]+$"));
    // The last test demands at least one digit, so a text of separators alone, such as ".,", is
    // refused.
    if (t.isEmpty() || !soloCifras.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;

    const qsizetype puntos = t.count(QLatin1Char('.'));
    const qsizetype comas = t.count(QLatin1Char(','));
    QString entero, fraccion;
    if (puntos > 0 && comas > 0) {
        // With both separators present the last one is the decimal: "1.234,56" and "1,234.56" both
        // give 1234 and 56.
        const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
        const QChar decimal = t.at(ultimo);
        const QChar grupo = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
        // A decimal separator may appear once; "1,234.567,8" ends in a comma that also occurs
        // earlier, and is refused.
        if (t.count(decimal) != 1)
            return false;
        const QString izquierda = t.left(ultimo);
        if (!gruposValidos(izquierda.split(grupo)))
            return false;
        entero = QString(izquierda).remove(grupo);
        fraccion = t.mid(ultimo + 1);
    } else if (puntos + comas == 0) {
        entero = t;
    } else {
        const QChar sep = puntos > 0 ? QLatin1Char('.') : QLatin1Char(',');
        const QStringList partes = t.split(sep);
        // One separator repeated can just be grouping: "1.234.567" gives 1234567, while "1.23.456"
        // fails the group check.
        if (partes.size() > 2) {
            if (!gruposValidos(partes))
                return false;
            entero = partes.join(QString());
        } else {
            entero = partes[0];
            fraccion = partes[1];
            // A group cannot follow a whole part of zero, so "0,125" is read as a decimal though
            // it has three digits after the comma.
            const bool enteroCero = entero.isEmpty() || entero.toLongLong() == 0;
            if (fraccion.size() == 3 && !enteroCero)
                return false;  // "1.500": a grouping or a decimal? Not guessed.
        }
    }
    if (entero.isEmpty() && fraccion.isEmpty())
        return false;
    cifras.negativo = negativo;
    cifras.entero = entero;
    cifras.fraccion = fraccion;
    return true;
}

// Never refuses: it stops at the first character that does not fit and returns what it has,
// possibly no digits. "3.4.5" gives 3 and 4, because a second point ends the number.
CifrasNumero CifrasVal(const QString& texto)
{
    CifrasNumero c;
    qsizetype i = 0;
    const qsizetype n = texto.size();
    while (i < n && (texto.at(i) == QLatin1Char(' ') || texto.at(i) == QLatin1Char('\t')))
        ++i;
    if (i < n && (texto.at(i) == QLatin1Char('-') || texto.at(i) == QLatin1Char('+')))
        c.negativo = texto.at(i++) == QLatin1Char('-');
    bool punto = false;
    for (; i < n; ++i) {
        const QChar ch = texto.at(i);
        // The limit of 128 keeps out digits of other scripts, which isDigit alone would accept.
        if (ch.isDigit() && ch.unicode() < 128) {
            (punto ? c.fraccion : c.entero) += ch;
        } else if (ch == QLatin1Char('.') && !punto) {
            punto = true;
        } else {
            break;
        }
    }
    return c;
}

double Val(const QString& texto)
{
    const CifrasNumero c = CifrasVal(texto);
    if (c.entero.isEmpty() && c.fraccion.isEmpty())
        return 0.0;
    bool ok = false;
    // Fills an empty side with "0" so that the conversion gets a complete number: ".5" is
    // converted as "0.5".
    const double v = (QString(c.entero.isEmpty() ? QStringLiteral("0") : c.entero) + QLatin1Char('.') +
                      (c.fraccion.isEmpty() ? QStringLiteral("0") : c.fraccion)).toDouble(&ok);
    if (!ok)
        return 0.0;
    return c.negativo ? -v : v;
}

bool ValorTodos(const QString& texto)
{
    const QString t = texto.trimmed();
    return t.isEmpty() || t.compare(QStringLiteral("TODOS"), Qt::CaseInsensitive) == 0 ||
           t.compare(QStringLiteral("TODAS"), Qt::CaseInsensitive) == 0;
}

QString Redondear(const QString& texto)
{
    QString entero, fraccion;
    bool enFraccion = false;
    for (const QChar c : texto) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            enFraccion = true;
            continue;
        }
        (enFraccion ? fraccion : entero) += c;
    }
    bool ok = true;
    const QString e = entero.trimmed();
    long long v = 0;
    // An empty whole part or a lone sign counts as 0 and does not raise.
    if (!e.isEmpty() && e != QStringLiteral("-") && e != QStringLiteral("+")) {
        v = e.toLongLong(&ok);
        if (!ok)
            throw std::out_of_range("Redondear: la parte entera no es un número entero");
    }
    const QString f = fraccion.trimmed();
    if (!f.isEmpty()) {
        const double fd = f.toDouble(&ok);
        if (!ok)
            throw std::out_of_range("Redondear: los decimales no son un número");
        if (fd >= 5)
            ++v;
    }
    // Tested after the increment, since that step can cross the limit: "32767,9" becomes 32768 and
    // raises.
    if (v < -32768 || v > 32767)
        throw std::out_of_range("Redondear: el resultado no cabe en un entero de 16 bits");
    return QString::number(v);
}

// ---------------------------------------------------------------- typed numbers

namespace {

// True for an empty text too, so partes tests separately for the case where both sides are empty.
bool soloCifras(const QString& t)
{
    for (const QChar c : t)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return true;
}

// Reads "[-]digits[sep digits]" where sep is any of `separadores` (at most
// one separator in the text). Fills negativo, entero and fraccion (as
// typed) or sets the failure.
bool partes(NumeroTipeado& n, const QString& t, const QString& separadores)
{
    QString resto = t;
    if (resto.startsWith(QLatin1Char('-'))) {
        n.negativo = true;
        // The second trim allows a space after the minus, as in "- 5". A plus sign is not taken
        // off and fails the digit check below.
        resto = resto.mid(1).trimmed();
    }
    qsizetype sep = -1;
    for (qsizetype i = 0; i < resto.size(); ++i) {
        if (!separadores.contains(resto.at(i)))
            continue;
        // No thousands groups in this family: "1.234,56" is refused here although CifrasDecimal
        // reads it.
        if (sep >= 0) {
            n.falla = NumeroTipeado::Falla::NoEsNumero;
            return false;
        }
        sep = i;
    }
    const QString entero = sep < 0 ? resto : resto.left(sep);
    const QString fraccion = sep < 0 ? QString() : resto.mid(sep + 1);
    // One side may be missing, so ",5" and "5," both pass; a lone separator or a lone minus does
    // not.
    if ((entero.isEmpty() && fraccion.isEmpty()) || !soloCifras(entero) || !soloCifras(fraccion)) {
        n.falla = NumeroTipeado::Falla::NoEsNumero;
        return false;
    }
    n.entero = entero;
    n.fraccion = fraccion;
    return true;
}

void sinCerosIzquierda(QString& e)
{
    qsizetype i = 0;
    while (i < e.size() && e.at(i) == QLatin1Char('0'))
        ++i;
    e.remove(0, i);
}

void sinCerosDerecha(QString& f)
{
    while (f.endsWith(QLatin1Char('0')))
        f.chop(1);
}

// Stores the limits in the reading itself, so that MotivoNumero can quote them without being told
// the rule again.
NumeroTipeado inicio(const QString& texto, bool decimal, int maxEnteras, int maxDecimales)
{
    NumeroTipeado n;
    n.texto = texto.trimmed();
    n.decimal = decimal;
    n.maxEnteras = maxEnteras;
    n.maxDecimales = maxDecimales;
    n.vacio = n.texto.isEmpty();
    return n;
}

// The limits of a reading whose digits were read: the sign, the whole
// digits, then the decimals (counted before or after dropping trailing
// zeros, as the rule says).
void limites(NumeroTipeado& n, bool cerosCuentan)
{
    using F = NumeroTipeado::Falla;
    // Counted before the zeros go. With two decimals allowed, "1,500" fails when zeros count
    // (LeerCentimos) and passes as 1,5 when they do not (LeerDividendo).
    const qsizetype decimales = n.fraccion.size();
    sinCerosIzquierda(n.entero);
    sinCerosDerecha(n.fraccion);
    // The first failure in this order is the one reported. Leading zeros are already gone, so
    // "007" counts as one digit.
    if (n.negativo && !n.esCero())
        n.falla = F::Negativo;
    else if (n.entero.size() > n.maxEnteras)
        n.falla = F::MuyGrande;
    else if ((cerosCuentan ? decimales : n.fraccion.size()) > n.maxDecimales)
        n.falla = F::MuchosDecimales;
    // Drops the minus of a zero, so that "-0" is not written back with a sign; a reading refused
    // as negative keeps it.
    n.negativo = n.negativo && !n.esCero();
}

}  // namespace

QString NumeroTipeado::textoSQL() const
{
    // After limites a whole part of zero is empty, so the "0" is put back: ",50" gives "0.5".
    QString t = (negativo ? QStringLiteral("-") : QString()) + (entero.isEmpty() ? QStringLiteral("0") : entero);
    if (!fraccion.isEmpty())
        t += QLatin1Char('.') + fraccion;
    return t;
}

NumeroTipeado LeerEntero(const QString& texto, int maxCifras)
{
    NumeroTipeado n = inicio(texto, false, maxCifras, 0);
    if (n.vacio)
        return n;
    // Both separators are allowed here so that "12,5" is split and then refused as not whole, a
    // more exact message than not a number.
    if (!partes(n, n.texto, QStringLiteral(".,")))
        return n;
    // The text is searched as well because "12," leaves an empty fraction and would otherwise pass
    // as 12.
    if (!n.fraccion.isEmpty() || n.texto.contains(QLatin1Char('.')) || n.texto.contains(QLatin1Char(','))) {
        n.falla = NumeroTipeado::Falla::NoEsEntero;
        return n;
    }
    limites(n, true);
    return n;
}

NumeroTipeado LeerCentimos(const QString& texto, int maxEnteras)
{
    NumeroTipeado n = inicio(texto, true, maxEnteras, 2);
    if (n.vacio || !partes(n, n.texto, QStringLiteral(".,")))
        return n;
    limites(n, true);
    return n;
}

NumeroTipeado LeerDividendo(const QString& texto, int maxEnteras, int maxDecimales)
{
    NumeroTipeado n = inicio(texto, true, maxEnteras, maxDecimales);
    if (n.vacio)
        return n;
    QString t = n.texto;
    // Changes a copy, so n.texto still holds what the user typed for the message.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    if (!partes(n, t, QStringLiteral(",")))
        return n;
    limites(n, false);
    return n;
}

NumeroTipeado LeerPorcentaje(const QString& texto)
{
    NumeroTipeado n = LeerCentimos(texto, 3);
    // Set even if the reading already failed: "1000" is refused for its four digits, and the
    // message then says it is greater than 100.
    n.maximo = 100;
    // Trailing zeros were dropped by limites, so "100,00" has no fraction left and passes, while
    // "100,01" is refused.
    if (n.valido() && (n.valorEntero() > 100 || (n.valorEntero() == 100 && !n.fraccion.isEmpty())))
        n.falla = NumeroTipeado::Falla::MuyGrande;
    return n;
}

QString MotivoNumero(const NumeroTipeado& n, const QString& que)
{
    using F = NumeroTipeado::Falla;
    const QString cabeza = QStringLiteral("%1 \"%2\" ").arg(que, n.texto);
    switch (n.falla) {
    case F::Ninguna:
        // No failure gives an empty text and not the heading alone.
        return QString();
    case F::NoEsNumero:
        return cabeza + (n.decimal ? QStringLiteral("NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL")
                                   : QStringLiteral("NO ES UN NUMERO: ESCRIBA SOLO CIFRAS"));
    case F::NoEsEntero:
        return cabeza + QStringLiteral("DEBE SER UN NUMERO ENTERO, SIN COMA NI DECIMALES");
    case F::Negativo:
        return cabeza + QStringLiteral("NO PUEDE SER NEGATIVO");
    case F::MuyGrande:
        // A reading with a maximum names that value; the others name the number of digits allowed.
        if (n.maximo > 0)
            return cabeza + QStringLiteral("ES MAYOR QUE %1").arg(n.maximo);
        return cabeza + (n.decimal ? QStringLiteral("ES DEMASIADO GRANDE: A LO SUMO %1 CIFRAS ANTES DE LA COMA")
                                   : QStringLiteral("ES DEMASIADO GRANDE: A LO SUMO %1 CIFRAS"))
                            .arg(n.maxEnteras);
    case F::MuchosDecimales:
        return cabeza + QStringLiteral("TIENE MÁS DE %1 DECIMALES").arg(n.maxDecimales);
    }
    return QString();
}
