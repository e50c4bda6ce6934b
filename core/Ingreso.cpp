/*
 * Reads the user and centre rows for a login, judges the password and the workstation, and writes
 * the results back to usuarios. The row from BuscarUsuarioIngreso feeds both checks, and its id_ch
 * selects the centre. MarcarIngreso writes the mac and fecha_ingreso that SesionEnOtraEstacion
 * compares at a later login, and LiberarEstacion blanks the mac so that comparison no longer
 * refuses anyone.
 */
#include "core/Ingreso.h"

#include "core/Cifrado.h"
#include "core/Claves.h"
#include "core/Sesion.h"

std::optional<UsuarioIngreso> BuscarUsuarioIngreso(const db::ConnectionPtr& conexion, const QString& usuario)
{
    const db::RecordsetPtr rs =
        conexion->query(QStringLiteral("select u.id_usuario, u.usuario, u.clave, u.nivel, u.nombre, u.estatus, u.mac, "
                                       "u.fecha_ingreso, u.id_ch from usuarios u inner join centroshipicos c "
                                       "on u.id_ch = c.id_ch where u.usuario = ?"),
                        {usuario});
    if (rs->eof())
        return std::nullopt;
    UsuarioIngreso u;
    u.id_usuario = rs->field(QStringLiteral("id_usuario")).toString();
    u.usuario = rs->field(QStringLiteral("usuario")).toString();
    u.clave = rs->field(QStringLiteral("clave")).toString();
    u.id_ch = rs->field(QStringLiteral("id_ch")).toInt();
    u.nivel = rs->field(QStringLiteral("nivel")).toString();
    u.nombre = rs->field(QStringLiteral("nombre")).toString();
    u.estatus = rs->field(QStringLiteral("estatus")).toString();
    const db::Field mac = rs->field(QStringLiteral("mac"));
    u.mac = mac.isNull() ? QString() : mac.toString();
    const db::Field fecha = rs->field(QStringLiteral("fecha_ingreso"));
    // A NULL date becomes an invalid QDate, which SesionEnOtraEstacion tests for.
    u.fecha_ingreso = fecha.isNull() ? QDate() : fecha.toDate();
    return u;
}

ClaveIngreso ComprobarClaveIngreso(const UsuarioIngreso& u, const QString& tecleado, const QString& clave)
{
    ClaveIngreso r;
    if (EsHashClave(u.clave)) {
        r.correcta = VerificarClave(clave, u.clave);
    } else if (!u.clave.isEmpty()) {
        r.correcta = Desencriptar(u.clave, ClaveFija()) == clave;
        // Set only on a match, so a mistyped password never becomes the stored hash.
        r.rehacerHash = r.correcta;
    }
    // Comes last so that it clears both flags: "ANA" typed for a stored "ana" fails even with the
    // right password, and asks for no rehash.
    if (u.usuario != tecleado)
        r = {};
    return r;
}

CentroIngreso CentroDeIngreso(const db::ConnectionPtr& conexion, int id_ch)
{
    // Reading a field past the last row raises db::DbError: a centre gone
    // since the user was read is a failure like a lost connection.
    const db::RecordsetPtr rs =
        conexion->query(QStringLiteral("select * from centroshipicos where id_ch = ?"), {id_ch});
    CentroIngreso c;
    c.ch = rs->field(QStringLiteral("ch")).toString();
    const db::Field bloqueo = rs->field(QStringLiteral("bloqueo"));
    // Only 1 turns the rule on; NULL or another number leaves it off.
    c.bloqueo = !bloqueo.isNull() && bloqueo.toInt() == 1;
    return c;
}

bool SesionEnOtraEstacion(const UsuarioIngreso& u, const CentroIngreso& c, const QString& mac, const QDate& fecha)
{
    // With bloqueo on, a row stamped today from "A" refuses "B" but admits "A"; yesterday's stamp
    // refuses neither. The isValid test matters because two null dates compare equal.
    return c.bloqueo && u.nivel != NivelUsuario::AdministradorOculto && !u.mac.isEmpty() && u.mac != mac &&
           u.fecha_ingreso.isValid() && u.fecha_ingreso == fecha;
}

qlonglong SuspenderUsuario(const db::ConnectionPtr& conexion, const QString& usuario)
{
    return conexion->execute(QStringLiteral("update usuarios set estatus = 'Baja' where usuario = ?"), {usuario});
}

std::optional<QString> MarcarIngreso(const db::ConnectionPtr& conexion, const MarcaIngreso& m)
{
    std::optional<QString> hash;
    db::transact(*conexion, [&] {
        // The block can run again after a deadlock, so each run drops the hash left by the one
        // rolled back.
        hash.reset();
        if (m.rehacerCon) {
            hash = HashClave(*m.rehacerCon);
            conexion->execute(QStringLiteral("update usuarios set clave = ? where id_usuario = ?"),
                              {db::Secret(*hash), m.id_usuario});
        }
        conexion->execute(QStringLiteral("update usuarios set fecha_ingreso = ?, hora_ingreso = ?, mac = ?, "
                                         "ip_pc = '', version = ? where usuario = ? limit 1"),
                          {m.fecha, m.hora, m.mac, m.version, m.usuario});
    });
    return hash;
}

qlonglong LiberarEstacion(const db::ConnectionPtr& conexion, const QString& usuario)
{
    // fecha_ingreso stays as stamped; the empty mac alone lifts the refusal.
    return conexion->execute(QStringLiteral("update usuarios set mac = '' where usuario = ? limit 1"), {usuario});
}
