/*
 * Lists a centre's user names with one query, and finds a racetrack's name in a result that is
 * already loaded, so only the first needs the connection.
 */
#include "cashier/ListasAdmin.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"

QStringList TaquillasDeCentro(const db::ConnectionPtr& conexion, int id_ch)
{
    const db::RecordsetPtr rs = conexion->query(
        QStringLiteral("SELECT usuario FROM usuarios WHERE id_ch = ? AND nivel <> ? ORDER BY id_usuario"),
        {id_ch, NivelUsuario::AdministradorOculto});
    QStringList usuarios;
    for (int r = 0; r < rs->recordCount(); ++r)
        usuarios << rs->at(r, 0).toString();
    return usuarios;
}

QString NombreHipodromoCargado(const db::RecordsetPtr& hipodromos, int id, const QString& sinNombre)
{
    const std::optional<QString> nombre =
        NombrePorId(hipodromos, QStringLiteral("id_hipodromo"), QStringLiteral("hipodromo"), id);
    // A racetrack that is not found and one stored with an empty name both end in the fallback
    // text.
    return nombre && !nombre->isEmpty() ? *nombre : sinNombre;
}
