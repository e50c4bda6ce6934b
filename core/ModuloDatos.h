// The two connections of the run and the shared result slots.
//
// Filling a slot always makes a new result and drops the previous one, so a
// slot holds exactly the result of the last statement opened into it. A
// caller reads what it needs from a slot right after its own open, before it
// calls anything that may open into the same slot (a timer's tick included).
// Nothing here traps a failure except Conectar_Servidor: a closed connection
// or a refused statement raises db::DbError to the caller.
#pragma once

#include "platform/db/Database.h"

#include <QString>

class QComboBox;

#include <optional>

using db::Params;
using db::RecordsetPtr;

// Connections, live for the whole run. Never null: a connection that was
// never opened stands for a closed one, and every statement over it fails.
extern db::ConnectionPtr conexion_central;
extern db::ConnectionPtr conexion_local;
// The central connection string of the run (set by the login window).
extern QString cadena_conexion;

// Result slots.
extern RecordsetPtr rs_consulta, rs_consulta2, rs_consulta3;
extern RecordsetPtr rs_aux, rs_aux2;
extern RecordsetPtr rs_local, rs_local2;
extern RecordsetPtr rs_configuracion;
extern RecordsetPtr rs_hipodromos, rs_centroshipicos;
extern RecordsetPtr rs_rpt_diario;

// Opens the central connection; on failure shows the connection message and
// leaves it closed for the rest of the run.
void Conectar_Servidor(const QString& cadena);
// Opens the local report database (bd_morvik) and fills rs_rpt_diario.
// Raises its failures to the caller.
void Conectar_BDLocal();

// Opens a statement into a slot: the slot gets a new result first, so a
// failed open leaves it holding a new, unopened result.
void AbrirEn(RecordsetPtr& slot, const db::ConnectionPtr& conexion, const QString& sql, const Params& params = {});

// The id (column `columnaId`) of the first row of a fixed result
// (rs_hipodromos, rs_centroshipicos) whose `columnaNombre` equals `nombre`
// exactly, walked from its first row and left there. None when no row
// matches, or the result is null or not open.
std::optional<int> IdPorNombre(const RecordsetPtr& rs, const QString& columnaNombre, const QString& columnaId,
                               const QString& nombre);
// The other way: the `columnaNombre` of the first row whose `columnaId` is
// `id`, under the same rules.
std::optional<QString> NombrePorId(const RecordsetPtr& rs, const QString& columnaId, const QString& columnaNombre,
                                   int id);

// A centre box of the administration: every centre of rs_centroshipicos by
// name, each item carrying its id_ch (the result left on its first row),
// then "TODOS". The box's text is the caller's to set.
void LlenarComboCentros(QComboBox* combo);
// The centre a centre box names: the chosen item's id_ch while the text is
// still that item's (two centres of one name stay apart), else the first
// centre of rs_centroshipicos with that name; none for "TODOS", an empty
// text or a name that is no centre.
std::optional<int> CentroDeCombo(const QComboBox* combo);

// Fixed openers.
void Abrir_Hipodromos();
void Abrir_CentrosHipicos();
void Abrir_Configuracion();
void Abrir_RptDiario();

// Query and execute procedures. The execute procedures open into their slot
// and return the rows the statement changed.
void Consultar(const QString& sql, const Params& params = {});
void Consultar2(const QString& sql, const Params& params = {});
void Consultar3(const QString& sql, const Params& params = {});
qlonglong Ejecutar(const QString& sql, const Params& params = {});
qlonglong Ejecutar2(const QString& sql, const Params& params = {});
qlonglong Ejecutar3(const QString& sql, const Params& params = {});
qlonglong EjecutarLocal(const QString& sql, const Params& params = {});
void ConsultarLocal(const QString& sql, const Params& params = {});
void ConsultarLocal2(const QString& sql, const Params& params = {});

// The message and title that Conectar_Servidor shows.
inline const QString MensajeErrorConexion =
    QStringLiteral(" HA OCURRIDO UN ERROR CON LA CONEXIÓN, REVISE LA CONEXION DE INTERNET ");
inline const QString TituloErrorConexion = QStringLiteral("CONEXION CON EL SERVIDOR");
