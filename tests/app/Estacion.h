// One workstation of the demo on a test database, as the demo's run script
// sets it up: the installation settings (central database, cipher, the
// database itself standing for the report database) and the workstation's
// printer settings file in a folder of the test's, printing on the raw
// target <folder>/tickets.prn.
#pragma once

#include "core/Ajustes.h"
#include "core/ConfImpresora.h"
#include "support/TestDb.h"

#include <QDir>
#include <QFile>
#include <QString>

namespace estacion {

// The raw printer target of the workstation in `carpeta`.
inline QString Impresora(const QString& carpeta) { return QDir(carpeta).filePath(QStringLiteral("tickets.prn")); }

inline AjustesInstalacion Instalacion(const testing_support::TestDatabase& tdb, const QString& carpeta)
{
    AjustesInstalacion a;
    a.conexion_central = tdb.connectionString();
    a.clave_cifrado = QStringLiteral("k7m2p9x4q1");
    a.desplazamiento_cifrado = 37;
    a.tiempo_conexion = 3;
    a.archivo_estacion = QDir(carpeta).filePath(QStringLiteral("MK2.bin"));
    a.conexion_local = tdb.connectionString();
    a.base_local = tdb.name();
    return a;
}

// Writes the printer settings file of `a`: tickets printed on the raw
// target of `carpeta`. False when it cannot be written.
inline bool EscribirImpresora(const AjustesInstalacion& a, const QString& carpeta)
{
    QFile mk2(a.archivo_estacion);
    return mk2.open(QIODevice::WriteOnly) && mk2.write(LineaConfImpresion(Impresora(carpeta), 1, 0, 0)) > 0;
}

}  // namespace estacion
