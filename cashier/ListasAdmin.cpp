#include "cashier/ListasAdmin.h"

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
    QString nombre;
    if (hipodromos && hipodromos->isOpen()) {
        for (hipodromos->moveFirst(); !hipodromos->eof() && nombre.isEmpty(); hipodromos->moveNext())
            if (hipodromos->field(QStringLiteral("id_hipodromo")).toInt() == id)
                nombre = hipodromos->field(QStringLiteral("hipodromo")).toString();
        hipodromos->moveFirst();
    }
    return nombre.isEmpty() ? sinNombre : nombre;
}
