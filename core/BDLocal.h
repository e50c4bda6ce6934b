// The local report database (bd_morvik) on the workstation's own server:
// its nine rpt_ working tables, and the two operations of the main window's
// menu that create it and drop and create it again.
//
// The database's name is the installation setting local/base ("bd_morvik");
// it must name the same database as the local connection string
// (local/conexion), through which the reports reach it.
#pragma once

#include "platform/db/Database.h"

#include <QString>
#include <QStringList>

// Name of the local report database; throws db::DbError when the setting is
// not a plain identifier (letters, digits, "_"), since it goes into the
// statements as a name.
QString NombreBDLocal();

// The connection string without its DATABASE (or DB) key: a connection to
// the server alone. Values in braces may hold ";".
QString CadenaSinBaseDeDatos(const QString& cadena);

// The names of the nine report tables, in the order they are created.
QStringList NombresTablasRpt();

// Creates the database and its nine tables when they do not exist; what
// exists already (and its rows) is left alone, so running it again is
// harmless and completes a creation that stopped part-way. Raises
// db::DbError on the first statement that fails.
void Crear_BDLocal();

// Brings the report columns that came later to an older local database:
// widens the columns that hold a centre's or user's name where they are
// narrower, adds the daily balance's centre key where it is missing (one
// look-up; an ALTER only for a column still to change). The rows stay.
void ActualizarColumnasBDLocal(const db::ConnectionPtr& conexion);

// "Crear Credenciales de Impresión": asks, then Crear_BDLocal,
// Conectar_BDLocal and the completion message. Every failure ends it
// silently. True when it went through.
bool CrearCredencialesImpresion();

// "Borrar Credenciales de Impresión": asks, then drops the database over
// conexion_local, tells so, Crear_BDLocal and Conectar_BDLocal. Every
// failure ends it silently (with the local connection never opened nothing
// happens). True when it went through.
bool BorrarCredencialesImpresion();

inline const QString TituloConfirmar = QStringLiteral("confirmar");
inline const QString TituloAdministracion = QStringLiteral("Administración del Sistema");
inline const QString PreguntaCrearBDLocal = QStringLiteral(" ¿Esta usted seguro de querer crear la bd local?");
inline const QString MensajeBDLocalCreada = QStringLiteral("Se ha creado con exito la bd local");
inline const QString PreguntaBorrarBDLocal = QStringLiteral(" ¿Esta usted seguro de querer borrar la bd local?");
inline const QString MensajeBDLocalBorrada = QStringLiteral("Se ha borrado con exito la bd local");
