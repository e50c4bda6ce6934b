/*
 * Computes the seals of tickets and race results, turns them into bound values, and checks a
 * stored ticket's seals before it is cashed. Every seal goes through Sellar: the sale seals use
 * keys from ClavesVenta, the result seals use ClaveFija. For the check, LeerFilaSellada brings a
 * row of either table into one FilaSellada, and VerificarSellos computes the seals again from its
 * data. Sale and check must therefore build the same texts, character for character, or untouched
 * tickets fail.
 */
#include "tickets/Sellos.h"

#include "tickets/Boletos.h"

#include "core/Ajustes.h"
#include "core/Cifrado.h"

QString TextoMontoSello(Monto monto) { return monto.textoNumero(); }

ClavesSelloVenta ClavesVenta(const QString& codigo, qlonglong primerDato, Monto monto, qlonglong carrera,
                             qlonglong id_ch)
{
    const QString centro = QString::number(id_ch);
    ClavesSelloVenta c;
    // The parts are joined with nothing between them: horse 5, centre 12 and code 778 give the key
    // "512778". Changing the order or adding a separator would make the seals already stored fail
    // the check.
    c.llave1 = QString::number(primerDato) + centro + codigo;
    c.llave2 = TextoMontoSello(monto) + centro + codigo;
    c.llave5 = QString::number(carrera) + centro + codigo;
    return c;
}

QByteArray Sellar(const QString& texto, const QString& clave)
{
    // The shift is read from Ajustes at each call, so a seal has to be checked under the same
    // setting it was made with.
    return EncriptarBytes(ATexto1252(texto), ATexto1252(clave), Ajustes().desplazamiento_cifrado);
}

SellosVenta SellarBoleto(const QString& codigo, qlonglong primerDato, Monto monto, qlonglong carrera,
                         qlonglong id_ch)
{
    const ClavesSelloVenta claves = ClavesVenta(codigo, primerDato, monto, carrera, id_ch);
    SellosVenta s;
    // All three seals encipher the same code text; only the key ties each one to the horse or
    // game, the amount or the race.
    s.llave1 = Sellar(codigo, claves.llave1);
    s.llave2 = Sellar(codigo, claves.llave2);
    s.llave5 = Sellar(codigo, claves.llave5);
    return s;
}

QByteArray SelloDividendo(const QString& textoDividendo) { return Sellar(textoDividendo, ClaveFija()); }

QByteArray SelloCarreraFecha(qlonglong carrera, const QDate& fecha)
{
    // VerificarSellos compares against this text for win/place/show winners, so the date pattern
    // must stay the one used when the winner was sealed.
    return Sellar(QString::number(carrera) + fecha.toString(QStringLiteral("yyyy-MM-dd")), ClaveFija());
}

QByteArray SelloCarreraCentro(qlonglong carrera, qlonglong id_ch)
{
    return Sellar(QString::number(carrera) + QString::number(id_ch), ClaveFija());
}

// Each byte becomes two hex digits, so a seal of 6 bytes is bound as 12 characters.
db::Param ParamSello(const QByteArray& sello) { return db::Secret(db::Param(QString::fromLatin1(sello.toHex()))); }

// The empty result for NULL does not match a seal computed over a code that has text, so a ticket
// without its seal fails the check.
QByteArray LeerSello(const db::Field& campo) { return campo.isNull() ? QByteArray() : campo.toBytes(); }

FilaSellada LeerFilaSellada(const db::Recordset& rs, TablaSellada tabla)
{
    FilaSellada f;
    f.tabla = tabla;
    f.nu_boleto = rs.field(QStringLiteral("nu_boleto")).toString();
    f.carrera = rs.field(QStringLiteral("carrera")).toLongLong();
    f.estatus = rs.field(QStringLiteral("estatus")).toInt();
    f.fecha = rs.field(QStringLiteral("fecha")).toDate();
    if (tabla == TablaSellada::Principal) {
        f.primerDato = rs.field(QStringLiteral("caballo")).toLongLong();
        // The three amounts are added because the sale sealed their sum: 10 + 5 + 0 is sealed as
        // "15".
        f.monto = Monto::DeCampo(rs.field(QStringLiteral("win"))) + Monto::DeCampo(rs.field(QStringLiteral("place"))) +
                  Monto::DeCampo(rs.field(QStringLiteral("showj")));
        f.llave1 = LeerSello(rs.field(QStringLiteral("llave")));
    } else {
        f.primerDato = rs.field(QStringLiteral("id_juego")).toLongLong();
        f.monto = Monto::DeCampo(rs.field(QStringLiteral("monto")));
        f.llave1 = LeerSello(rs.field(QStringLiteral("llave1")));
    }
    f.llave2 = LeerSello(rs.field(QStringLiteral("llave2")));
    f.llave5 = LeerSello(rs.field(QStringLiteral("llave5")));
    f.llave6 = LeerSello(rs.field(QStringLiteral("llave6")));
    return f;
}

ResultadoSellos VerificarSellos(const FilaSellada& fila, qlonglong id_ch_actual, Monto funtdolar)
{
    // The centre is the cashing window's, not one read from the row. A ticket sold at another
    // centre is thus compared with seals made under different keys.
    const SellosVenta venta = SellarBoleto(fila.nu_boleto, fila.primerDato, fila.monto, fila.carrera, id_ch_actual);
    if (venta.llave1 != fila.llave1)
        return {SelloFallido::Llave1, MensajeSelloLlave1};
    if (venta.llave5 != fila.llave5)
        return {SelloFallido::Llave5, MensajeSelloLlave5};
    // With any other status llave6 is not compared, whatever the column holds.
    if (fila.estatus == Codigo(EstadoBoleto::GanadorPorPagar)) {
        const QByteArray llave6 = fila.tabla == TablaSellada::Principal
            ? SelloCarreraFecha(fila.carrera, fila.fecha)
            : SelloCarreraCentro(fila.carrera, id_ch_actual);
        if (llave6 != fila.llave6)
            return {SelloFallido::Llave6, MensajeSelloLlave6};
    }
    if (funtdolar > Monto() && fila.estatus != Codigo(EstadoBoleto::ReembolsoPagado) &&
        fila.estatus != Codigo(EstadoBoleto::ReembolsoPorPagar)) {
        if (venta.llave2 != fila.llave2)
            return {SelloFallido::Llave2, MensajeSelloLlave2};
    }
    // The default result carries Ninguno and no message, so ok() is true.
    return {};
}
