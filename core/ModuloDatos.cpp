/*
 * Keeps the two shared connections and the shared result slots, and sends statements through
 * AbrirEn, which puts a new result into one slot. The Consultar and Abrir procedures fix the slot
 * and the connection; the Ejecutar ones also return the affected row count. Open the connections
 * first, since a statement over a closed one raises. The lookups and the centre box functions walk
 * a result already opened, so Abrir_CentrosHipicos has to run before a centre box is filled or
 * read.
 */
#include "core/ModuloDatos.h"

#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ListaCentros.h"
#include "platform/ui/Dialogs.h"

#include <QComboBox>

using db::Recordset;

db::ConnectionPtr conexion_central = db::Connection::create();
db::ConnectionPtr conexion_local = db::Connection::create();
QString cadena_conexion;

RecordsetPtr rs_consulta, rs_consulta2, rs_consulta3;
RecordsetPtr rs_aux, rs_aux2;
RecordsetPtr rs_local, rs_local2;
RecordsetPtr rs_configuracion;
RecordsetPtr rs_hipodromos, rs_centroshipicos;
RecordsetPtr rs_rpt_diario;

void Conectar_Servidor(const QString& cadena)
{
    // A new object replaces the shared pointer before the attempt, so a failed open leaves a
    // fresh, closed connection here and not an earlier open one.
    conexion_central = db::Connection::create();
    try {
        conexion_central->open(cadena, Ajustes().tiempo_conexion, Ajustes().limite_segundos);
    } catch (const db::DbError&) {
        // The failure ends here: the answer to the box is not read and nothing is returned, so the
        // caller learns of it from the next statement that raises.
        ui::msgBox(MensajeErrorConexion, ui::Buttons::OkCancel, ui::Icon::None, TituloErrorConexion);
    }
}

void Conectar_BDLocal()
{
    conexion_local = db::Connection::create();
    conexion_local->open(Ajustes().conexion_local, Ajustes().tiempo_conexion, Ajustes().limite_segundos);
    // Runs before Abrir_RptDiario, whose select * takes the columns as they stand at that moment.
    ActualizarColumnasBDLocal(conexion_local);
    Abrir_RptDiario();
}

void AbrirEn(RecordsetPtr& slot, const db::ConnectionPtr& conexion, const QString& sql, const Params& params)
{
    // Needed although the next line assigns the slot again: query may raise before that
    // assignment, and the old rows must not pass for the new answer.
    slot = std::make_shared<Recordset>();
    slot = conexion->query(sql, params);
}

std::optional<int> IdPorNombre(const RecordsetPtr& rs, const QString& columnaNombre, const QString& columnaId,
                               const QString& nombre)
{
    std::optional<int> id;
    if (!rs || !rs->isOpen())
        return id;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->field(columnaNombre).toString() == nombre) {
            id = rs->field(columnaId).toInt();
            break;
        }
    // Walking moves the cursor of a shared result, so a caller in the middle of its own loop over
    // the same result loses its place.
    rs->moveFirst();
    return id;
}

std::optional<QString> NombrePorId(const RecordsetPtr& rs, const QString& columnaId, const QString& columnaNombre,
                                   int id)
{
    std::optional<QString> nombre;
    if (!rs || !rs->isOpen())
        return nombre;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        if (rs->field(columnaId).toInt() == id) {
            nombre = rs->field(columnaNombre).toString();
            break;
        }
    rs->moveFirst();
    return nombre;
}

void Abrir_Hipodromos() { AbrirEn(rs_hipodromos, conexion_central, QStringLiteral("select * from hipodromos")); }
void Abrir_CentrosHipicos() { AbrirEn(rs_centroshipicos, conexion_central, QStringLiteral("select * from centroshipicos order by ch")); }
void Abrir_Configuracion() { AbrirEn(rs_configuracion, conexion_central, QStringLiteral("select * from configuracion")); }
void Abrir_RptDiario() { AbrirEn(rs_rpt_diario, conexion_local, QStringLiteral("select * from rpt_diario")); }

void Consultar(const QString& sql, const Params& p) { AbrirEn(rs_consulta, conexion_central, sql, p); }
void Consultar2(const QString& sql, const Params& p) { AbrirEn(rs_consulta2, conexion_central, sql, p); }
void Consultar3(const QString& sql, const Params& p) { AbrirEn(rs_consulta3, conexion_central, sql, p); }
namespace {
// Reads the count from the slot straight after the open, before another statement can refill it.
qlonglong EjecutarEn(RecordsetPtr& slot, const db::ConnectionPtr& conexion, const QString& sql, const Params& p)
{
    AbrirEn(slot, conexion, sql, p);
    return slot->rowsAffected();
}
}  // namespace

// Each Ejecutar shares its slot with the Consultar of the same number, so running one while those
// rows are still being read replaces them.
qlonglong Ejecutar(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta, conexion_central, sql, p); }
qlonglong Ejecutar2(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta2, conexion_central, sql, p); }
qlonglong Ejecutar3(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta3, conexion_central, sql, p); }
qlonglong EjecutarLocal(const QString& sql, const Params& p) { return EjecutarEn(rs_local, conexion_local, sql, p); }
void ConsultarLocal(const QString& sql, const Params& p) { AbrirEn(rs_local, conexion_local, sql, p); }
void ConsultarLocal2(const QString& sql, const Params& p) { AbrirEn(rs_local2, conexion_local, sql, p); }

ui::ListItems ListaCentros()
{
    ui::ListItems items;
    // This copy of the pointer keeps the result alive through the walk even if the slot is
    // refilled.
    const RecordsetPtr c = rs_centroshipicos;
    if (c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            items.push_back({c->field(QStringLiteral("ch")).toString(), c->field(QStringLiteral("id_ch")).toInt()});
        c->moveFirst();
    }
    // Added without an id, and also when the result is not open, so the list has at least this
    // entry.
    items.push_back({QStringLiteral("TODOS")});
    return items;
}

void LlenarComboCentros(QComboBox* combo)
{
    combo->clear();
    for (const ui::ListItem& i : ListaCentros())
        combo->addItem(i.text, i.data);
}

std::optional<int> CentroDeCombo(const QComboBox* combo)
{
    const QString texto = combo->currentText();
    const int i = combo->currentIndex();
    // In an editable box the text can differ from the current item. With two centres of one name,
    // ids 4 and 9, choosing the second gives 9 here, while the search by name would give 4.
    if (i >= 0 && combo->itemText(i) == texto && combo->itemData(i).isValid())
        return combo->itemData(i).toInt();
    if (texto.isEmpty())
        return std::nullopt;
    return IdPorNombre(rs_centroshipicos, QStringLiteral("ch"), QStringLiteral("id_ch"), texto);
}
