#include "core/ConfImpresora.h"

#include "core/Cifrado.h"

#include "core/Ajustes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cmath>
#include <limits>
#include <optional>

QString puerto_impresion;
std::int16_t imprimir_ticket = 0;
std::int16_t imprimir_codigobarras = 0;
std::int16_t tamano_letra = 0;

namespace {

// Reads the comma- or line-separated fields of the file in order, so that a
// file written by hand or by an older installation reads too: blanks around
// a field are skipped, a quoted field runs to its closing quote.
class LectorCampos {
public:
    explicit LectorCampos(QByteArray datos) : d_(std::move(datos)) {}

    std::optional<QByteArray> siguiente()
    {
        while (i_ < d_.size() && (d_[i_] == ' ' || d_[i_] == '\t'))
            ++i_;
        if (i_ >= d_.size())
            return std::nullopt;
        QByteArray campo;
        if (d_[i_] == '"') {
            const qsizetype fin = d_.indexOf('"', i_ + 1);
            if (fin < 0)
                return std::nullopt;
            campo = d_.mid(i_ + 1, fin - i_ - 1);
            i_ = fin + 1;
            while (i_ < d_.size() && !esSeparador(d_[i_]))
                ++i_;
        } else {
            const qsizetype desde = i_;
            while (i_ < d_.size() && !esSeparador(d_[i_]))
                ++i_;
            campo = d_.mid(desde, i_ - desde).trimmed();
        }
        // The separator: a comma, or a line end (CR LF or LF).
        if (i_ < d_.size() && d_[i_] == ',') {
            ++i_;
        } else {
            if (i_ < d_.size() && d_[i_] == '\r')
                ++i_;
            if (i_ < d_.size() && d_[i_] == '\n')
                ++i_;
        }
        return campo;
    }

private:
    static bool esSeparador(char c) { return c == ',' || c == '\r' || c == '\n'; }
    QByteArray d_;
    qsizetype i_ = 0;
};

// A numeric field into a 16-bit value: an empty field reads 0, a fraction is
// rounded to the nearest whole number (a half to the even one); anything
// else, or a value out of range, fails.
std::optional<std::int16_t> entero16(const QByteArray& campo)
{
    if (campo.isEmpty())
        return std::int16_t{0};
    bool ok = false;
    const double v = QString::fromLatin1(campo).toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    const double r = std::nearbyint(v);
    if (r < std::numeric_limits<std::int16_t>::min() || r > std::numeric_limits<std::int16_t>::max())
        return std::nullopt;
    return static_cast<std::int16_t>(r);
}

}  // namespace

QByteArray LineaConfImpresion(const QString& puerto, std::int16_t ticket, std::int16_t codigoBarras,
                              std::int16_t tamano)
{
    QByteArray linea = '"' + ATexto1252(QString(puerto).remove(QLatin1Char('"'))) + '"';
    linea += ',' + QByteArray::number(ticket) + ',' + QByteArray::number(codigoBarras) + ','
             + QByteArray::number(tamano) + "\r\n";
    return linea;
}

bool LeerConfImpresion()
{
    QFile f(Ajustes().archivo_estacion);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    LectorCampos campos(f.readAll());
    if (f.error() != QFileDevice::NoError)
        return false;
    f.close();

    const auto puerto = campos.siguiente();
    if (!puerto)
        return false;
    puerto_impresion = DeTexto1252(*puerto);
    for (std::int16_t* destino : {&imprimir_ticket, &imprimir_codigobarras, &tamano_letra}) {
        const auto campo = campos.siguiente();
        if (!campo)
            return false;
        const auto valor = entero16(*campo);
        if (!valor)
            return false;
        *destino = *valor;
    }
    return true;
}

bool GuardarConfImpresion()
{
    const QString ruta = Ajustes().archivo_estacion;
    if (ruta.isEmpty())
        return false;
    const QFileInfo info(ruta);
    if (!QDir().mkpath(info.absolutePath()))
        return false;
    QSaveFile f(ruta);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QByteArray linea = LineaConfImpresion(puerto_impresion, imprimir_ticket, imprimir_codigobarras, tamano_letra);
    if (f.write(linea) != linea.size()) {
        f.cancelWriting();
        return false;
    }
    return f.commit();
}
