#include "core/Numeros.h"

#include "core/Monto.h"

#include <QRegularExpression>

#include <cmath>
#include <stdexcept>

QString TextoNumero(double valor)
{
    if (valor == 0.0 || std::isnan(valor))
        return QStringLiteral("0");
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
    if (t.contains(QLatin1Char('.'))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
    }
    if (t.isEmpty() || t == QLatin1String("-") || t == QLatin1String("-0"))
        return QStringLiteral("0");
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    return t;
}

namespace {
Monto MontoDeDouble(double valor)
{
    const std::optional<Monto> m = Monto::DeDouble(valor);
    if (!m)
        throw MontoFueraDeRango();
    return *m;
}
}  // namespace

double RedondearCentimos(double valor) { return MontoDeDouble(valor).aDouble(); }

namespace {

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
    cifras = CifrasNumero{};
    QString t = texto.trimmed();
    if (t.isEmpty())
        return true;
    bool negativo = false;
    if (t.startsWith(QLatin1Char('-')) || t.startsWith(QLatin1Char('+'))) {
        negativo = t.startsWith(QLatin1Char('-'));
        t = t.mid(1).trimmed();
    }
    static const QRegularExpression soloCifras(QStringLiteral("^[0-9.,]+$"));
    if (t.isEmpty() || !soloCifras.match(t).hasMatch() || !t.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return false;

    const qsizetype puntos = t.count(QLatin1Char('.'));
    const qsizetype comas = t.count(QLatin1Char(','));
    QString entero, fraccion;
    if (puntos > 0 && comas > 0) {
        const qsizetype ultimo = std::max(t.lastIndexOf(QLatin1Char('.')), t.lastIndexOf(QLatin1Char(',')));
        const QChar decimal = t.at(ultimo);
        const QChar grupo = decimal == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.');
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
        if (partes.size() > 2) {
            if (!gruposValidos(partes))
                return false;
            entero = partes.join(QString());
        } else {
            entero = partes[0];
            fraccion = partes[1];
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

bool LeerDecimal(const QString& texto, double& valor)
{
    valor = 0.0;
    CifrasNumero c;
    if (!CifrasDecimal(texto, c))
        return false;
    bool ok = false;
    const double v = (QString(c.entero.isEmpty() ? QStringLiteral("0") : c.entero) + QLatin1Char('.') +
                      (c.fraccion.isEmpty() ? QStringLiteral("0") : c.fraccion)).toDouble(&ok);
    if (!ok)
        return false;
    valor = c.negativo ? -v : v;
    return true;
}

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
    if (v < -32768 || v > 32767)
        throw std::out_of_range("Redondear: el resultado no cabe en un entero de 16 bits");
    return QString::number(v);
}

QString Redondear(double valor) { return Redondear(TextoNumero(valor)); }
