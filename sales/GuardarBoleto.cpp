/*
 * Stores a win/place/show ticket in two writes inside one transaction, because the code depends on
 * the row key and the key exists only after the insert. The input is checked before the
 * transaction opens. The insert then yields the key, the key gives the code, the code goes into
 * the seals, and an update writes both back to the row.
 */
#include "sales/GuardarBoleto.h"


#include <stdexcept>

BoletoGuardado GuardarBoletoWPS(const db::ConnectionPtr& conexion, const DatosBoletoWPS& datos)
{
    if (!datos.fecha.isValid())
        throw std::invalid_argument("GuardarBoletoWPS: fecha de jugada no válida");
    if (!datos.hora.isValid())
        throw std::invalid_argument("GuardarBoletoWPS: hora de venta no válida");

    BoletoGuardado b;
    b.win = datos.win;
    b.place = datos.place;
    b.show = datos.show;
    b.total = b.win + b.place + b.show;
    // Each stored amount is checked on its own; the total has no column and is used only for the
    // seal.
    for (const Monto& m : {b.win, b.place, b.show})
        if (!m.cabeEn(12))
            throw MontoFueraDeRango();

    db::Transaction tx(conexion);
    // The row as sold: code 0 and placeholder seals until the update below;
    // no payment date (NULL); the result seals 0.
    conexion->execute(
        QStringLiteral("INSERT INTO ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, "
                       "hora, fecha, estatus, nu_boleto, cobrado, fecha_cobro, llave, llave2, llave3, llave4, "
                       "llave5, llave6, id_hipodromo) "
                       "VALUES (NULL, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, NULL, '0', '0', '0', '0', '0', '0', ?)"),
        {datos.carrera, datos.caballo, b.win.param(), b.place.param(), b.show.param(), datos.id_usuario,
         datos.id_ch, datos.hora, datos.fecha, datos.id_hipodromo});
    // Must be read before another insert runs on this connection, which would replace the value.
    b.numero = conexion->lastInsertId();
    b.codigo = GenerarCodigoBoleto(PrefijoBoleto::Principal, datos.fecha, b.numero);
    b.sellos = SellarBoleto(b.codigo.texto, datos.caballo, b.total, datos.carrera, datos.id_ch);
    // The condition nu_boleto = 0 matches the row only while it still has no code, so a ticket
    // already coded is never overwritten.
    const qlonglong n = conexion->execute(
        QStringLiteral("UPDATE ma_principal SET nu_boleto = ?, llave = ?, llave2 = ?, llave5 = ? "
                       "WHERE id_usuario = ? AND numero = ? AND nu_boleto = 0 LIMIT 1"),
        {b.codigo.numero, ParamSello(b.sellos.llave1), ParamSello(b.sellos.llave2), ParamSello(b.sellos.llave5),
         datos.id_usuario, b.numero});
    // Throwing here skips the commit, so the row inserted above is undone as well.
    if (n != 1)
        throw db::DbError(QStringLiteral("El boleto %1 no se encontró al escribir su código").arg(b.numero));
    tx.commit();
    return b;
}
