/*
 * Builds ticket codes and reads them back. Generation joins the prefix, the date's month and day
 * and the row key; reading checks length, digits and prefix before converting, so number and text
 * agree either way.
 */
#include "tickets/Boletos.h"

#include <stdexcept>

QString TablaBoleto(PrefijoBoleto prefijo)
{
    return prefijo == PrefijoBoleto::Principal ? QStringLiteral("ma_principal") : QStringLiteral("ma_exoticas");
}

CodigoBoleto GenerarCodigoBoleto(PrefijoBoleto prefijo, const QDate& fechaJugada, qlonglong clave)
{
    if (!fechaJugada.isValid())
        throw std::invalid_argument("GenerarCodigoBoleto: fecha de jugada no válida");
    // The key is not padded: 1 prefix digit, 4 of the date and at most 10 of the key; row 7 on 5
    // March gives 103057.
    if (clave < 1 || clave > MaxClaveBoleto)
        throw std::invalid_argument("GenerarCodigoBoleto: la clave de la fila no cabe en un código de 15 cifras");
    CodigoBoleto c;
    c.texto = QString::number(static_cast<int>(prefijo)) + fechaJugada.toString(QStringLiteral("MMdd")) +
              QString::number(clave);
    c.numero = c.texto.toLongLong();
    return c;
}

CodigoBoleto GenerarCodigoBoleto(PrefijoBoleto prefijo, const QString& fechaJugada, qlonglong clave)
{
    // Text that does not parse becomes an invalid QDate, which the other overload refuses.
    return GenerarCodigoBoleto(prefijo, QDate::fromString(fechaJugada, QStringLiteral("yyyy-MM-dd")), clave);
}

std::optional<PrefijoBoleto> PrefijoDeCodigo(const QString& codigo)
{
    const QString t = codigo.trimmed();
    if (t.startsWith(QLatin1Char('1')))
        return PrefijoBoleto::Principal;
    if (t.startsWith(QLatin1Char('2')))
        return PrefijoBoleto::Exoticas;
    return std::nullopt;
}

std::optional<CodigoBoleto> LeerCodigoBoleto(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty() || t.size() > MaxDigitosCodigo)
        return std::nullopt;
    // Compared with '0' to '9' because QChar::isDigit also accepts digits of other scripts.
    for (const QChar ch : t)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
    if (!PrefijoDeCodigo(t))
        return std::nullopt;
    CodigoBoleto c;
    c.numero = t.toLongLong();
    c.texto = QString::number(c.numero);
    return c;
}
