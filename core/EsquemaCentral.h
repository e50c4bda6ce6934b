// The central schema as this program knows it: the files that create it or
// bring an older database up to it (db/README.md), and the version of it
// the program expects, checked at login.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// The schema version this program works with. db/version.sql writes the
// same number into the database (the view version_esquema): a change to
// the schema raises both, by one. Version 1 is the schema as it was before
// it had a version.
inline constexpr int VersionEsquema = 4;

// The schema's files, relative to the source tree, in the order they are
// loaded, both to create a database and to bring an older one up to date.
QStringList ArchivosEsquema();

// Loads the schema's files (ArchivosEsquema) from the source tree at
// `carpeta` into the database of the connection, as the owner account.
// Throws db::DbError at the first statement that fails.
void CargarEsquema(db::Connection& conexion, const QString& carpeta);

// The schema version of the connection's database: its view
// version_esquema, 1 for a database made before it had one. Throws
// db::DbError for any other failure.
int LeerVersionEsquema(db::Connection& conexion);

// The refusal at login for a database of schema version `version`; empty
// when it is VersionEsquema.
QString MensajeVersionEsquema(int version);
inline const QString TituloVersionEsquema = QStringLiteral("VERSIÓN DE LA BASE DE DATOS");
