/*
 * Writes the message columns of the configuration row with bound values, and turns an UPDATE that
 * reports no row into a db::DbError.
 */
#include "racecontrol/Mensajes.h"

namespace {

void exigirFila(qlonglong filas)
{
    if (filas < 1)
        throw db::DbError(QStringLiteral("No hay fila de configuración donde guardar el mensaje"));
}

}  // namespace

void GuardarMensaje(const db::ConnectionPtr& conexion, const QString& mensaje)
{
    // Checked before the statement runs, so a text of 401 characters leaves the stored message
    // untouched.
    if (mensaje.size() > LargoMensaje)
        throw db::DbError(QStringLiteral("El mensaje pasa de %1 caracteres").arg(LargoMensaje));
    exigirFila(conexion->execute(QStringLiteral("UPDATE configuracion SET mensajetaq=?"), {mensaje}));
}

void BorrarMensajes(const db::ConnectionPtr& conexion)
{
    exigirFila(conexion->execute(QStringLiteral("UPDATE configuracion SET mensajetaq=?, mensajeclientes=?"),
                                 {QString(), QString()}));
}
