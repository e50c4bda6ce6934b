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
RecordsetPtr rs_usuarios;
RecordsetPtr rs_configuracion, rs_configuracion_lectura;
RecordsetPtr rs_hipodromos, rs_centroshipicos;
RecordsetPtr rs_rpt_diario, rs_rpt_general;

void Conectar_Servidor(const QString& cadena)
{
    conexion_central = db::Connection::create();
    try {
        conexion_central->open(cadena, Ajustes().tiempo_conexion, Ajustes().limite_segundos);
    } catch (const db::DbError&) {
        ui::msgBox(MensajeErrorConexion, ui::Buttons::OkCancel, ui::Icon::None, TituloErrorConexion);
    }
}

void Conectar_BDLocal()
{
    conexion_local = db::Connection::create();
    conexion_local->open(Ajustes().conexion_local, Ajustes().tiempo_conexion, Ajustes().limite_segundos);
    ActualizarColumnasBDLocal(conexion_local);
    Abrir_RptDiario();
}

void AbrirEn(RecordsetPtr& slot, const db::ConnectionPtr& conexion, const QString& sql,
             const Params& params, Recordset::Mode modo)
{
    slot = std::make_shared<Recordset>();
    slot = conexion->query(sql, params, modo);
}

namespace {
constexpr auto RO = Recordset::Mode::ReadOnly;
constexpr auto UPD = Recordset::Mode::Updatable;
}  // namespace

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
    rs->moveFirst();
    return id;
}

void Abrir_Hipodromos() { AbrirEn(rs_hipodromos, conexion_central, QStringLiteral("select * from hipodromos"), {}, RO); }
void Abrir_CentrosHipicos() { AbrirEn(rs_centroshipicos, conexion_central, QStringLiteral("select * from centroshipicos order by ch"), {}, UPD); }
void Abrir_Configuracion() { AbrirEn(rs_configuracion, conexion_central, QStringLiteral("select * from configuracion"), {}, UPD); }
void Abrir_ConfiguracionLectura() { AbrirEn(rs_configuracion_lectura, conexion_central, QStringLiteral("select * from configuracion"), {}, RO); }
void Abrir_Usuarios() { AbrirEn(rs_usuarios, conexion_central, QStringLiteral("select * from usuarios"), {}, UPD); }
void Abrir_RptDiario() { AbrirEn(rs_rpt_diario, conexion_local, QStringLiteral("select * from rpt_diario"), {}, UPD); }
void Abrir_RptGeneral() { AbrirEn(rs_rpt_general, conexion_local, QStringLiteral("select * from rpt_general"), {}, UPD); }

void Consultar(const QString& sql, const Params& p) { AbrirEn(rs_consulta, conexion_central, sql, p, RO); }
void Consultar2(const QString& sql, const Params& p) { AbrirEn(rs_consulta2, conexion_central, sql, p, RO); }
void Consultar3(const QString& sql, const Params& p) { AbrirEn(rs_consulta3, conexion_central, sql, p, RO); }
namespace {
qlonglong EjecutarEn(RecordsetPtr& slot, const db::ConnectionPtr& conexion, const QString& sql, const Params& p)
{
    AbrirEn(slot, conexion, sql, p, UPD);
    return slot->rowsAffected();
}
}  // namespace

qlonglong Ejecutar(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta, conexion_central, sql, p); }
qlonglong Ejecutar2(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta2, conexion_central, sql, p); }
qlonglong Ejecutar3(const QString& sql, const Params& p) { return EjecutarEn(rs_consulta3, conexion_central, sql, p); }
qlonglong EjecutarLocal(const QString& sql, const Params& p) { return EjecutarEn(rs_local, conexion_local, sql, p); }
void ConsultarLocal(const QString& sql, const Params& p) { AbrirEn(rs_local, conexion_local, sql, p, RO); }
void ConsultarLocal2(const QString& sql, const Params& p) { AbrirEn(rs_local2, conexion_local, sql, p, RO); }

ui::ListItems ListaCentros()
{
    ui::ListItems items;
    const RecordsetPtr c = rs_centroshipicos;
    if (c && c->isOpen()) {
        for (c->moveFirst(); !c->eof(); c->moveNext())
            items.push_back({c->field(QStringLiteral("ch")).toString(), c->field(QStringLiteral("id_ch")).toInt()});
        c->moveFirst();
    }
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
    if (i >= 0 && combo->itemText(i) == texto && combo->itemData(i).isValid())
        return combo->itemData(i).toInt();
    if (texto.isEmpty())
        return std::nullopt;
    return IdPorNombre(rs_centroshipicos, QStringLiteral("ch"), QStringLiteral("id_ch"), texto);
}
