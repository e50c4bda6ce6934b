/*
 * Reads and writes the user accounts through parameterised statements on the connection it is
 * given. The readers return recordsets that UsuarioDeFila turns into a value for the screen. Each
 * writer hands EscribirConValor two functions: one checks and sends a single statement, raising
 * enviada just before it, and the other reads the table back to find out whether that statement
 * took effect. The second answers with no value when the rows do not prove the write, so the
 * outcome stays unknown instead of being guessed.
 */
#include "masterdata/Usuarios.h"

#include "core/Claves.h"
#include "core/Sesion.h"
#include "masterdata/Centros.h"

namespace {

// The user columns of the centre grid: every column but the password.
const QString kColumnasGrid = QStringLiteral(
    "u.usuario, u.estatus, u.id_ch, u.nombre, u.nivel, u.id_usuario, u.mac, u.fecha_ingreso, u.ip_pc, "
    "u.hora_ingreso, u.version");

// A duplicate key (the name taken from another workstation meanwhile).
bool ClaveRepetida(const db::DbError& e) { return e.sqlState() == QLatin1String("23000"); }

}  // namespace

db::RecordsetPtr UsuariosVisibles(const db::ConnectionPtr& conexion, const QString& nivelActual,
                                  const QString& usuarioActual)
{
    // The binary collation in this branch compares the level exactly, letter case included,
    // whatever the column's own collation is.
    if (nivelActual == NivelUsuario::Administrador) {
        // Every user but the hidden administrators.
        return conexion->query(
            QStringLiteral("select * from usuarios where nivel collate utf8mb4_bin <> ? order by id_usuario"),
            {NivelUsuario::AdministradorOculto});
    }
    // The hidden administrator browses his own account.
    return UsuarioPorNombre(conexion, usuarioActual);
}

db::RecordsetPtr UsuarioPorNombre(const db::ConnectionPtr& conexion, const QString& usuario)
{
    return conexion->query(QStringLiteral("select * from usuarios where usuario = ?"), {usuario});
}

db::RecordsetPtr UsuariosDeCentro(const db::ConnectionPtr& conexion, const QString& centro)
{
    // Only the constant column list is spliced into the text; the centre's name travels as a
    // parameter. Naming the user columns one by one keeps the password hash out of the grid, which
    // u.* would bring in.
    return conexion->query(QStringLiteral("select %1, c.* from usuarios u inner join centroshipicos c "
                                          "on c.id_ch = u.id_ch where c.ch = ? order by u.id_usuario")
                               .arg(kColumnasGrid),
                           {centro});
}

UsuarioMostrado UsuarioDeFila(const db::ConnectionPtr& conexion, const db::Recordset& fila)
{
    UsuarioMostrado u;
    u.usuario = fila.field(QStringLiteral("usuario")).toString();
    u.nombre = fila.field(QStringLiteral("nombre")).toString();
    u.estatus = fila.field(QStringLiteral("estatus")).toString();
    u.nivel = fila.field(QStringLiteral("nivel")).toString();
    u.id_ch = fila.field(QStringLiteral("id_ch")).toLongLong();
    const db::Field fecha = fila.field(QStringLiteral("fecha_ingreso"));
    // A NULL date leaves the QDate invalid, the same pairing that ModificarUsuario's lookup counts
    // as equal.
    if (!fecha.isNull())
        u.fecha_ingreso = fecha.toDate();
    u.centro = NombreCentro(conexion, u.id_ch);
    return u;
}

Escrito<ResultadoUsuario> GuardarUsuario(const db::ConnectionPtr& conexion, const FichaUsuario& ficha)
{
    // A copy, so that the trimmed name is the one checked, inserted and looked up afterwards,
    // while the caller's record keeps what was typed.
    FichaUsuario u = ficha;
    u.usuario = u.usuario.trimmed();
    // Drawn once: after a lost reply the row that holds this hash is this
    // insert's.
    const QString hash = u.clave.isEmpty() ? QString() : HashClave(u.clave);
    return EscribirConValor<ResultadoUsuario>(
        conexion,
        [&](bool& enviada) {
            const std::optional<qlonglong> id_ch = ClaveCentro(conexion, u.centro);
            if (!id_ch)
                return ResultadoUsuario::CentroInvalido;
            // Names are unique whatever their letter case, as the table's key
            // is, and whatever blanks a stored name has around it.
            if (!conexion->query(QStringLiteral("select id_usuario from usuarios where trim(usuario) = ?"), {u.usuario})
                     ->eof())
                return ResultadoUsuario::NombreRepetido;
            if (u.usuario.isEmpty() || u.clave.isEmpty() || u.estatus.isEmpty() || u.centro.isEmpty() ||
                u.nivel.isEmpty())
                return ResultadoUsuario::FaltanDatos;
            try {
                // Raised only when the checks have passed and the insert is next, so a failure in
                // the queries above leaves it false and is not mistaken for an insert with a lost
                // reply.
                enviada = true;
                conexion->execute(
                    QStringLiteral("insert into usuarios (usuario, clave, estatus, id_ch, nombre, nivel, mac, "
                                   "fecha_ingreso, ip_pc, hora_ingreso, version) "
                                   "values (?, ?, ?, ?, ?, ?, '', ?, '', NULL, NULL)"),
                    {u.usuario, db::Secret(hash), u.estatus, *id_ch, u.nombre, u.nivel, u.fecha_ingreso});
            } catch (const db::DbError& e) {
                // The name query above and the insert are separate statements, so another
                // workstation can store the name between them; the key then refuses this insert,
                // and the user gets the same answer as from the check. Other errors go on to
                // EscribirConValor.
                if (ClaveRepetida(e))
                    return ResultadoUsuario::NombreRepetido;
                throw;
            }
            return ResultadoUsuario::Hecho;
        },
        [&]() -> std::optional<ResultadoUsuario> {
            // Name and hash together identify the row: the name alone could belong to a user
            // stored by someone else. With no such row the answer stays open, not negative.
            const bool guardado =
                !conexion
                     ->query(QStringLiteral("select id_usuario from usuarios where usuario = ? and clave = ?"),
                             {u.usuario, db::Secret(hash)})
                     ->eof();
            return guardado ? std::optional(ResultadoUsuario::Hecho) : std::nullopt;
        });
}

Escrito<ResultadoUsuario> ModificarUsuario(const db::ConnectionPtr& conexion, const FichaUsuario& u)
{
    const QString hash = u.clave.isEmpty() ? QString() : HashClave(u.clave);
    // Declared outside both functions because the lookup compares the stored centre with the key
    // that the update sent.
    qlonglong id_ch = 0;
    return EscribirConValor<ResultadoUsuario>(
        conexion,
        [&](bool& enviada) {
            const std::optional<qlonglong> centro = ClaveCentro(conexion, u.centro);
            if (!centro)
                return ResultadoUsuario::CentroInvalido;
            // Answered before enviada is raised, since no statement is sent for an empty name.
            if (u.usuario.isEmpty())
                return ResultadoUsuario::NoExiste;
            id_ch = *centro;
            // The placeholders are positional, so values are added in the order the text grows:
            // the five fixed ones, the hash if there is one, and the name last. With a password
            // that makes seven values, without it six.
            db::Params valores = {u.estatus, id_ch, u.nombre, u.nivel, u.fecha_ingreso};
            QString sql =
                QStringLiteral("update usuarios set estatus = ?, id_ch = ?, nombre = ?, nivel = ?, fecha_ingreso = ?");
            // An empty password box keeps the stored hash.
            if (!hash.isEmpty()) {
                sql += QStringLiteral(", clave = ?");
                valores.push_back(db::Secret(hash));
            }
            sql += QStringLiteral(" where usuario = ?");
            valores.push_back(u.usuario);
            enviada = true;
            return conexion->execute(sql, valores) > 0 ? ResultadoUsuario::Hecho : ResultadoUsuario::NoExiste;
        },
        [&]() -> std::optional<ResultadoUsuario> {
            const auto rs = conexion->query(
                QStringLiteral("select estatus, id_ch, nombre, nivel, fecha_ingreso, clave from usuarios "
                               "where usuario = ?"),
                {u.usuario});
            if (rs->eof())
                return ResultadoUsuario::NoExiste;
            // A NULL date matches only an invalid date in the record. The hash is compared only
            // when a new password was given; otherwise the update did not touch that column and it
            // proves nothing.
            const db::Field fecha = rs->field(QStringLiteral("fecha_ingreso"));
            const bool escrito =
                rs->field(QStringLiteral("estatus")).toString() == u.estatus &&
                rs->field(QStringLiteral("id_ch")).toLongLong() == id_ch &&
                rs->field(QStringLiteral("nombre")).toString() == u.nombre &&
                rs->field(QStringLiteral("nivel")).toString() == u.nivel &&
                (fecha.isNull() ? !u.fecha_ingreso.isValid() : fecha.toDate() == u.fecha_ingreso) &&
                (hash.isEmpty() || rs->field(QStringLiteral("clave")).toString() == hash);
            // The row exists but some value differs, so the update cannot be called done; no value
            // is returned instead of a failure.
            return escrito ? std::optional(ResultadoUsuario::Hecho) : std::nullopt;
        });
}

Escrito<bool> EliminarUsuario(const db::ConnectionPtr& conexion, const QString& usuario)
{
    return EscribirConValor<bool>(
        conexion,
        [&](bool& enviada) {
            if (usuario.isEmpty())
                return false;
            // Left false for an empty name, where nothing is sent.
            enviada = true;
            return conexion->execute(QStringLiteral("delete from usuarios where usuario = ? limit 1"), {usuario}) > 0;
        },
        [&]() -> std::optional<bool> {
            // The row being gone counts as done. A row still there does not show that the delete
            // failed for good, so no value is returned.
            if (UsuarioPorNombre(conexion, usuario)->eof())
                return true;
            return std::nullopt;
        });
}

Escrito<qlonglong> AplicarAUsuariosDeCentro(const db::ConnectionPtr& conexion, AccionUsuariosCentro accion,
                                            const QString& centro)
{
    // The subquery resolves the name inside the same statement; a name that no centre has selects
    // no users and changes 0 rows.
    const QString deCentro = QStringLiteral(" where id_ch in (select id_ch from centroshipicos where ch = ?)");
    const QString estatus =
        accion == AccionUsuariosCentro::Suspender ? QStringLiteral("Baja") : QStringLiteral("Activo");
    return EscribirConValor<qlonglong>(
        conexion,
        [&](bool& enviada) -> qlonglong {
            enviada = true;
            switch (accion) {
            case AccionUsuariosCentro::Suspender:
            case AccionUsuariosCentro::Activar:
                return conexion->execute(QStringLiteral("update usuarios set estatus = ?") + deCentro,
                                         {estatus, centro});
            case AccionUsuariosCentro::Liberar:
                return conexion->execute(QStringLiteral("update usuarios set mac = '', ip_pc = ''") + deCentro,
                                         {centro});
            }
            // Reached only by a value outside the three actions.
            return 0;
        },
        [&]() -> std::optional<qlonglong> {
            // The centre's users, and those that do not hold what the action
            // sets.
            const QString pendiente = accion == AccionUsuariosCentro::Liberar
                                          ? QStringLiteral("not (mac <=> '' and ip_pc <=> '')")
                                          : QStringLiteral("not (estatus collate utf8mb4_bin <=> ?)");
            // The status placeholder stands in the select list, ahead of the centre's in the where
            // clause, so it is pushed first. Liberar's condition has no placeholder and takes the
            // centre alone.
            db::Params p;
            if (accion != AccionUsuariosCentro::Liberar)
                p.push_back(estatus);
            p.push_back(centro);
            // The null-safe <=> makes a NULL mac, ip_pc or status count as pending, where a plain
            // = would give NULL and sum would skip it. Without users sum is NULL, which coalesce
            // turns into 0. With 5 users and one pending the row is (5, 1) and the outcome stays
            // unknown; with none pending it is (5, 0) and the result is 5.
            const auto rs = conexion->query(
                QStringLiteral("select count(*), coalesce(sum(%1), 0) from usuarios").arg(pendiente) + deCentro, p);
            if (rs->field(1).toLongLong() != 0)
                return std::nullopt;
            return rs->field(0).toLongLong();
        });
}
