/*
 * Runs the schema scripts in a fixed order and judges whether a database's schema version suits
 * this program. The number from LeerVersionEsquema goes to MensajeVersionEsquema, whose empty text
 * means a match.
 */
#include "core/EsquemaCentral.h"

#include "platform/db/SqlScript.h"

QStringList ArchivosEsquema()
{
    return {QStringLiteral("db/central.sql"), QStringLiteral("db/actualizar.sql"),
            QStringLiteral("db/procedimientos.sql"), QStringLiteral("db/version.sql")};
}

void CargarEsquema(db::Connection& conexion, const QString& carpeta)
{
    // The version script is last: an earlier failure throws out of the loop, so the new number is
    // not written over a half-loaded schema.
    for (const QString& archivo : ArchivosEsquema())
        db::runSqlScriptFile(conexion, carpeta + QLatin1Char('/') + archivo);
}

int LeerVersionEsquema(db::Connection& conexion)
{
    try {
        const db::RecordsetPtr rs = conexion.query(QStringLiteral("SELECT version FROM version_esquema"));
        return rs->eof() ? 1 : rs->field(0).toInt();
    } catch (const db::DbError& e) {
        // ER_NO_SUCH_TABLE: a database made before the schema had a version.
        if (e.nativeError() == 1146)
            return 1;
        throw;
    }
}

QString MensajeVersionEsquema(int version)
{
    if (version == VersionEsquema)
        return {};
    const QString esperada = QString::number(VersionEsquema);
    // With 4 expected, a 3 asks for a database update and a 5 for another program.
    if (version < VersionEsquema)
        return QStringLiteral("LA BASE DE DATOS TIENE LA VERSIÓN %1 DEL ESQUEMA Y ESTE PROGRAMA ESPERA LA %2: "
                              "ACTUALÍCELA CON scripts/esquema.sh")
            .arg(QString::number(version), esperada);
    return QStringLiteral("LA BASE DE DATOS TIENE LA VERSIÓN %1 DEL ESQUEMA Y ESTE PROGRAMA ESPERA LA %2: "
                          "INSTALE LA VERSIÓN DEL PROGRAMA QUE CORRESPONDE A LA BASE DE DATOS")
        .arg(QString::number(version), esperada);
}
