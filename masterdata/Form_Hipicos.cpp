#include "masterdata/Form_Hipicos.h"

#include "core/FiltrosTeclado.h"
#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>
#include <limits>

const QString Form_Hipicos::MensajeExiste = QStringLiteral(" El Centro Hípico ya exíste");
const QString Form_Hipicos::MensajeNoExiste =
    QStringLiteral("No existe ningún centro hípico con el nombre escrito: no se hizo ningún cambio.");
const QString Form_Hipicos::MensajeGrupoNoExiste =
    QStringLiteral("Ningún grupo tiene el nombre de este centro hípico: no se hizo ningún cambio.");

bool LeerPorcentaje(const QString& texto, double& valor)
{
    double v = 0;
    if (!LeerDecimal(texto, v))
        return false;
    v = RedondearCentimos(v);
    if (std::fabs(v) > 99999.99)
        return false;
    valor = v;
    return true;
}

NumeroTipeado LeerEnteroCentro(const QString& texto)
{
    NumeroTipeado n = LeerEntero(texto, 10);
    if (n.valido() && n.valorEntero() > std::numeric_limits<qint32>::max()) {
        n.falla = NumeroTipeado::Falla::MuyGrande;
        n.maximo = std::numeric_limits<qint32>::max();
    }
    return n;
}

std::optional<Monto> LeerMontoCentro(const QString& texto) { return Monto::DeTexto(texto); }

NumeroTipeado LeerAfiliacion(const QString& texto) { return LeerEntero(texto, 18); }

namespace {

constexpr quint32 kMorado = 0x00400040;

// Boxes 0 to 8: caption, column and typing limit (0: none).
struct CajaTexto {
    const char* titulo;
    const char* columna;
    int largo;
};
const CajaTexto kTextos[9] = {
    {"Centro Hípico", "ch", 0},          {"Contacto", "contacto", 0},       {"Teléfonos", "telefono", 0},
    {"Razon Social", "name_empresa", 4}, {"Rif", "rif_empresa", 45},       {"Dirección", "direccion_empresa", 0},
    {"Correo", "correo", 255},           {"Encargado", "encargado", 25},   {"Tlf Encargado", "telefono_enc", 25},
};
// Boxes 9 to 18: caption and column.
struct CajaNumero {
    const char* titulo;
    const char* columna;
};
const CajaNumero kNumeros[10] = {
    {"% Descuento", "por_remate"},          {"% Casa", "por_rematecasa"},       {"% Centro Hípico", "por_ch"},
    {"% Casa", "por_casa"},                 {"% Admin", "por_admin"},           {"Apuesta Max Win", "apuesta_maxwin"},
    {"Apuesta Max Place", "apuesta_maxplace"}, {"Apuesta Max Show", "apuesta_maxshow"},
    {"Maximo pago de Apuesta", "maxapagarjuegos"}, {"Nº De Afiliación", "nu_afiliacion"},
};

QString tituloCaja(int i) { return QString::fromUtf8(i < 9 ? kTextos[i].titulo : kNumeros[i - 9].titulo); }

const QString kListaCentros =
    QStringLiteral("SELECT id_ch,ch,contacto,telefono,fecha_ingreso,por_ch,por_casa,por_admin FROM centroshipicos");
const QString kListaGrupo = QStringLiteral(
    "select id_ch, ch, contacto, telefono, grupo, fecha_ingreso, fecha_salida, por_ch, por_casa, por_admin "
    "from centroshipicos");

}  // namespace

Form_Hipicos::Form_Hipicos(QWidget* parent) : Mantenimiento(Reglas::Registros, false, parent)
{
    setObjectName(QStringLiteral("Form_Hipicos"));
    setWindowTitle(QStringLiteral("Control de Centro Hipicos"));
    ui::setBackColor(this, kMorado);
    resize(ui::twipsToPixels(19020), ui::twipsToPixels(840 + 9615 + 120));
    FijarColocacion(Colocacion::Maximizada);

    CrearBarra(19020, 630);
    CrearMenuAcciones({QStringLiteral("Nuevo"), QStringLiteral("Guardar"), QStringLiteral("Modificar"),
                       QStringLiteral("Eliminar"), QStringLiteral("Cancelar"), QStringLiteral("Salir")});
    CrearNavegacion(this, 7920, 80);
    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(Frame_Principal, 120, 840, 13455, 9615);
    ui::setBackColor(Frame_Principal, kMorado);
    QFrame* f = Frame_Principal;

    const QFont caja = ui::designFont(QStringLiteral("Times New Roman"), 12, true);
    const QFont rotulo = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    auto etiqueta = [&](QWidget* padre, const QString& texto, int x, int y, int ancho, int alto) {
        auto* l = new QLabel(texto, padre);
        l->setFont(rotulo);
        ui::setForeColor(l, 0x00FFFFFF);
        ui::placeTwips(l, x, y, ancho, alto);
        return l;
    };
    auto marco = [&](QWidget* padre, const char* nombre, const QString& titulo, int x, int y, int ancho, int alto) {
        auto* g = new QGroupBox(titulo, padre);
        g->setObjectName(QString::fromLatin1(nombre));
        g->setStyleSheet(QStringLiteral("QGroupBox { color: white; }"));
        ui::placeTwips(g, x, y, ancho, alto);
        return g;
    };

    Frame6 = marco(f, "Frame6", QStringLiteral("SUBASTA"), 120, 5400, 6375, 1215);
    Frame2[0] = marco(f, "Frame2(0)", QStringLiteral("PORCENTAJES "), 120, 6720, 6375, 1575);
    Frame2[1] = marco(f, "Frame2(1)", QStringLiteral("PORCENTAJES "), 6600, 5400, 6375, 2895);

    Text_datos.resize(19);
    const int ys[9] = {360, 720, 1080, 1440, 1800, 2160, 3000, 3360, 3720};
    for (int i = 0; i < 19; ++i) {
        QWidget* padre = f;
        int x = 2160, y = 0, ancho = 4095, alto = 360;
        if (i < 9) {
            y = ys[i];
            if (i == 5)
                alto = 820;
        } else if (i == 18) {
            y = 4920;
            ancho = 2415;
            alto = 405;
        } else if (i <= 10) {
            padre = Frame6;
            x = 240;
            y = i == 9 ? 240 : 600;
            ancho = 1335;
        } else if (i <= 13) {
            padre = Frame2[0];
            x = 240;
            y = 360 * (i - 10);
            ancho = 1455;
        } else {
            padre = Frame2[1];
            x = 240;
            y = 360 * (i - 13);
            ancho = 1455;
        }
        auto* t = new QLineEdit(padre);
        t->setObjectName(QStringLiteral("Text_datos(%1)").arg(i));
        t->setAlignment(Qt::AlignCenter);
        t->setFont(caja);
        ui::placeTwips(t, x, y, ancho, alto);
        Text_datos[i] = t;
        if (padre == f)
            Etiquetas[i] = etiqueta(f, tituloCaja(i), 120, y, 1980, 360);
        else if (padre == Frame6)
            // The auction frame's captions end short of "Automatica".
            Etiquetas[i] = etiqueta(padre, tituloCaja(i), x + ancho + 120, y, 4080 - 120 - (x + ancho + 120), 360);
        else
            Etiquetas[i] = etiqueta(padre, tituloCaja(i), x + ancho + 120, y, 2900, 360);
        // Letters typed anywhere arrive in capitals.
        AplicarFiltro(t, Mayusculas);
        // Installed after the capitals, so that it sees every key first.
        if (i < 9 && kTextos[i].largo > 0)
            LimitarEscritura(t, kTextos[i].largo);
    }

    Combo_grupo = NuevaLista(f, QStringLiteral("Combo_grupo"));
    Combo_grupo->setFont(ui::designFont(QStringLiteral("Times New Roman"), 9.75, true));
    ui::placeTwips(Combo_grupo, 2160, 4080, 4095, 345);
    etiqueta(f, QStringLiteral("Grupo"), 120, 4080, 1980, 345);

    DTPicker1 = new QDateEdit(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setDate(QDate::currentDate());
    ui::placeTwips(DTPicker1, 2160, 4440, 1455, 375);
    etiqueta(f, QStringLiteral("Fecha de Ingreso"), 120, 4440, 1980, 375);

    Command2 = ui::button(f, QStringLiteral("Command2"), QStringLiteral("Cambiar Nombre"), 4800, 4560, 1455, 495);
    connect(Command2, &QPushButton::clicked, this, &Form_Hipicos::Command2_Click);

    Check1 = new QCheckBox(QStringLiteral("Automatica"), Frame6);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFont(rotulo);
    Check1->setStyleSheet(QStringLiteral("QCheckBox { color: white; }"));
    ui::placeTwips(Check1, 4080, 480, 1800, 360);

    Combo1 = NuevaLista(f, QStringLiteral("Combo1"));
    ui::placeTwips(Combo1, 6600, 360, 4695, 405);
    etiqueta(f, QStringLiteral("Buscar por Grupo"), 11400, 360, 2000, 405);
    Text_Grupo = new QLineEdit(f);
    Text_Grupo->setObjectName(QStringLiteral("Text_Grupo"));
    ui::placeTwips(Text_Grupo, 6600, 840, 4695, 405);
    etiqueta(f, QStringLiteral("Buscar por Hípico"), 11400, 840, 2000, 405);
    AplicarFiltro(Text_Grupo, SoloLetrasNumerosMayusculas);

    DataGrid1 = new ui::DataGrid(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 6600, 1320, 6615, 3975);
    connect(DataGrid1, &ui::DataGrid::rowClicked, this, &Form_Hipicos::DataGrid1_Click);

    ConfigTeclas teclas;
    teclas.enterHasta = 17;  // Enter in boxes 17 and 18 stays
    ConfigurarTextos(ui::FocusYellow, teclas);
    ui::attachFocusColors(Combo_grupo);

    ui::onFocusChange(Combo_grupo, [this] { Proteger([this] { LlenarGrupos(Combo_grupo); }); }, {});
    ui::onFocusChange(Combo1, [this] { Proteger([this] { LlenarGrupos(Combo1); }); }, {});
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Text_Grupo, &QLineEdit::textChanged, this, [this] { Text_Grupo_Change(); });
    connect(Text_Grupo, &QLineEdit::returnPressed, this, [this] { Text_Grupo_Enter(); });

    // At load: the name and contact boxes and the group locked, the
    // numeric boxes and the check box open.
    for (int i = 0; i < 9; ++i)
        Text_datos[i]->setEnabled(false);
    Combo_grupo->setEnabled(false);
}

db::RecordsetPtr Form_Hipicos::ListaNavegacion() const { return rs_centroshipicos; }

void Form_Hipicos::Form_Load()
{
    CentrarFrame(Frame_Principal);
    Abrir_CentrosHipicos();
    Llenar_datagrip();
    DTPicker1->setDate(QDate::currentDate());
}

void Form_Hipicos::LlenarLista(const QString& sql, const db::Params& valores, bool porGrupo)
{
    Consultar(sql, valores);
    DataGrid1->setRecordset(rs_consulta);
    if (porGrupo) {
        DataGrid1->setCaptions({QString(), QStringLiteral(" CENTRO HÍPICO "), QStringLiteral(" CONTACTO "),
                                QStringLiteral(" TELEFONO "), QStringLiteral(" INICIALES "), QStringLiteral(" F.INGRESO "),
                                QStringLiteral(" F.SALIDA "), QStringLiteral(" POR CH "), QStringLiteral(" POR CASA "),
                                QStringLiteral(" POR ADMIN ")});
        DataGrid1->setColumnWidthsTwips({0, 2200, 1300, 1000, 900, 1000, 1000, 1000, 1000, 1000});
    } else {
        DataGrid1->setCaptions({QString(), QStringLiteral(" CENTRO HÍPICO "), QStringLiteral(" CONTACTO "),
                                QStringLiteral(" TELEFONO "), QStringLiteral(" F.INGRESO "), QStringLiteral(" POR CH "),
                                QStringLiteral(" POR CASA "), QStringLiteral(" POR ADMIN ")});
        DataGrid1->setColumnWidthsTwips({0, 2500, 1500, 1500, 1000, 1300, 1300});
    }
}

void Form_Hipicos::Llenar_datagrip() { LlenarLista(kListaCentros + QStringLiteral(" order by ch "), {}, false); }

void Form_Hipicos::LlenarGrupos(QComboBox* combo)
{
    const QString texto = combo->currentText();
    combo->clear();
    Consultar(QStringLiteral("select * from grupos"));
    const auto rs = rs_consulta;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext())
        combo->addItem(rs->field(QStringLiteral("nombre")).toString());
    combo->addItem(QStringLiteral("TODOS"));
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

void Form_Hipicos::Combo1_Click()
{
    Proteger([this] {
        const QString grupo = Combo1->currentText();
        if (grupo == QStringLiteral("TODOS")) {
            // "TODOS" lists the centres of every group.
            LlenarLista(kListaGrupo + QStringLiteral(" order by ch"), {}, true);
        } else {
            // The group whose name is exactly the text, letter case and
            // accents included, as Guardar and Modificar choose a group.
            LlenarLista(kListaGrupo + QStringLiteral(" where id_grupo in (select id_grupo from grupos "
                                                     "where nombre collate utf8mb4_bin = ?) order by ch"),
                        {grupo}, true);
        }
    });
}

void Form_Hipicos::Text_Grupo_Change()
{
    Proteger([this] {
        const QString t = Text_Grupo->text();
        LlenarLista(kListaCentros + QStringLiteral(" where instr(ch, ?) > 0 or instr(contacto, ?) > 0 "
                                                   "or instr(telefono, ?) > 0 order by id_ch"),
                    {t, t, t}, false);
        const auto rs = DataGrid1->recordset();
        id_encontrado = ListaConFilas(rs) ? rs->at(0, 0).toString() : QString();
    });
}

void Form_Hipicos::MostrarCentro(qlonglong id_ch)
{
    Abrir_CentrosHipicos();
    if (!UbicarPorClave(rs_centroshipicos, QStringLiteral("id_ch"), id_ch))
        return;
    Botones_Libres();
    Desbloqueo();
    Mostrar();
}

void Form_Hipicos::DataGrid1_Click()
{
    Proteger([this] { MostrarCentro(static_cast<qlonglong>(Val(DataGrid1->keyText()))); });
}

void Form_Hipicos::Text_Grupo_Enter()
{
    if (id_encontrado.isEmpty())
        return;
    Proteger([this] { MostrarCentro(static_cast<qlonglong>(Val(id_encontrado))); });
}

void Form_Hipicos::LIMPIAR()
{
    for (QLineEdit* t : Text_datos)
        t->clear();
    DTPicker1->setDate(QDate::currentDate());
    Combo_grupo->setCurrentIndex(-1);
    Combo_grupo->setEditText(QString());
    Check1->setChecked(false);
}

void Form_Hipicos::Desbloqueo()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(true);
    DTPicker1->setEnabled(true);
    Combo_grupo->setEnabled(true);
    Check1->setEnabled(true);
}

void Form_Hipicos::Bloquear_Text()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(false);
    DTPicker1->setEnabled(false);
    Combo_grupo->setEnabled(false);
    Check1->setEnabled(false);
}

void Form_Hipicos::Mostrar()
{
    LIMPIAR();
    Botones_Libres();
    const db::RecordsetPtr rs = rs_centroshipicos;
    if (!rs || rs->eof())
        return;
    for (int i = 0; i < 9; ++i)
        Text_datos[i]->setText(rs->field(QString::fromLatin1(kTextos[i].columna)).toString());
    for (int i = 9; i <= 18; ++i) {
        const db::Field v = rs->field(QString::fromLatin1(kNumeros[i - 9].columna));
        if (v.isNull())
            continue;
        if (i >= 14 && i <= 16)
            Text_datos[i]->setText(QString::number(v.toLongLong()));
        else if (i == 18)
            Text_datos[i]->setText(TextoNumero(v.toLongLong()));
        else
            Text_datos[i]->setText(TextoDecimal(v.toString()));  // the stored digits
    }
    const qlonglong id_grupo = rs->field(QStringLiteral("id_grupo")).toLongLong();
    const db::Field fecha = rs->field(QStringLiteral("fecha_ingreso"));
    const bool automatica = rs->field(QStringLiteral("no_aut_3t")).toLongLong() == 1;
    Consultar2(QStringLiteral("select nombre from grupos where id_grupo = ? order by id_grupo"), {id_grupo});
    const auto g = rs_consulta2;
    Combo_grupo->setEditText(g->eof() ? QString() : g->field(QStringLiteral("nombre")).toString());
    if (!fecha.isNull())
        DTPicker1->setDate(fecha.toDate());
    Check1->setChecked(automatica);
}

bool Form_Hipicos::LeerValores(Valores& v)
{
    for (int i = 0; i < 9; ++i)
        v.textos[i] = Text_datos[i]->text().trimmed();
    const auto rechazar = [this](int i, const QString& ejemplo) {
        ui::msgBox(QStringLiteral("\"%1\" no es un número válido: escriba por ejemplo %2.").arg(tituloCaja(i), ejemplo),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        ui::focusAndSelect(Text_datos[i]);
        return false;
    };
    for (int i = 9; i <= 13; ++i) {
        if (!LeerPorcentaje(Text_datos[i]->text(), v.porcentajes[i - 9]))
            return rechazar(i, QStringLiteral("12,5"));
    }
    // Whole numbers: refused with the reason, never rounded.
    const auto entero = [this](int i, const NumeroTipeado& n) {
        if (n.valido())
            return true;
        ui::msgBox(MotivoNumero(n, tituloCaja(i).trimmed().toUpper()), ui::Buttons::Ok, ui::Icon::Critical,
                   TituloValidacionDatos, this);
        ui::focusAndSelect(Text_datos[i]);
        return false;
    };
    for (int i = 14; i <= 16; ++i) {
        const NumeroTipeado n = LeerEnteroCentro(Text_datos[i]->text());
        if (!entero(i, n))
            return false;
        v.maximos[i - 14] = n.valorEntero();
    }
    const std::optional<Monto> maxapagar = LeerMontoCentro(Text_datos[17]->text());
    if (!maxapagar)
        return rechazar(17, QStringLiteral("100000 o 1500,50 (sin separador de miles)"));
    v.maxapagar = *maxapagar;
    const NumeroTipeado afiliacion = LeerAfiliacion(Text_datos[18]->text());
    if (!entero(18, afiliacion))
        return false;
    v.afiliacion = afiliacion.valorEntero();
    return true;
}

qlonglong Form_Hipicos::GrupoElegido(bool ultimo)
{
    const QString nombre = Combo_grupo->currentText();
    Consultar2(QStringLiteral("select * from grupos"));
    const auto rs = rs_consulta2;
    qlonglong id = 0;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("nombre")).toString() == nombre) {
            id = rs->field(QStringLiteral("id_grupo")).toLongLong();
            if (!ultimo)
                break;
        }
    }
    return id;
}

void Form_Hipicos::Guardar()
{
    Valores v;
    if (!LeerValores(v))
        return;
    const QString nombre = v.textos[0];
    Consultar(QStringLiteral("select * from centroshipicos"));
    for (const auto rs = rs_consulta; !rs->eof(); rs->moveNext()) {
        if (rs->field(QStringLiteral("ch")).toString() == nombre) {
            ui::msgBox(MensajeExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
            return;
        }
    }
    const qlonglong id_grupo = GrupoElegido(true);
    if (nombre.isEmpty()) {
        ui::msgBox(MensajeRequeridos, ui::Buttons::Ok, ui::Icon::Critical, TituloRequeridos, this);
        if (Text_datos[0]->text().isEmpty())
            MarcarRequerido(Text_datos[0]);
        return;
    }
    conexion_central->execute(
        QStringLiteral("insert into centroshipicos (ch, contacto, telefono, id_grupo, name_empresa, rif_empresa, "
                       "direccion_empresa, correo, encargado, telefono_enc, fecha_ingreso, por_remate, por_rematecasa, "
                       "por_ch, por_casa, por_admin, ticket_cobro, apuesta_maxwin, apuesta_maxplace, apuesta_maxshow, "
                       "maxapagarjuegos, nu_afiliacion, no_aut_3t) "
                       "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
        {v.textos[0], v.textos[1], v.textos[2], id_grupo, v.textos[3], v.textos[4], v.textos[5], v.textos[6],
         v.textos[7], v.textos[8], DTPicker1->date(), v.porcentajes[0], v.porcentajes[1], v.porcentajes[2],
         v.porcentajes[3], v.porcentajes[4], v.maximos[0], v.maximos[1], v.maximos[2], v.maxapagar.param(), v.afiliacion,
         Check1->isChecked() ? 1 : 0});
    // The new centre joins the browse list.
    Abrir_CentrosHipicos();
    ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
               ui::Icon::Information, TituloInformacion, this);
    TrasCambio(Operacion::Guardar);
}

void Form_Hipicos::Modificar()
{
    Valores v;
    if (!LeerValores(v))
        return;
    const qlonglong id_grupo = GrupoElegido(false);
    qlonglong filas = 0;
    if (!v.textos[0].isEmpty()) {
        filas = conexion_central->execute(
            QStringLiteral("update centroshipicos set por_rematecasa = ?, por_remate = ?, contacto = ?, telefono = ?, "
                           "fecha_ingreso = ?, name_empresa = ?, rif_empresa = ?, direccion_empresa = ?, correo = ?, "
                           "encargado = ?, telefono_enc = ?, por_ch = ?, por_casa = ?, por_admin = ?, id_grupo = ?, "
                           "apuesta_maxwin = ?, apuesta_maxplace = ?, apuesta_maxshow = ?, maxapagarjuegos = ?, "
                           "nu_afiliacion = ?, no_aut_3t = ? "
                           "where ch collate utf8mb4_bin = ? order by id_ch limit 1"),
            {v.porcentajes[1], v.porcentajes[0], v.textos[1], v.textos[2], DTPicker1->date(), v.textos[3], v.textos[4],
             v.textos[5], v.textos[6], v.textos[7], v.textos[8], v.porcentajes[2], v.porcentajes[3], v.porcentajes[4],
             id_grupo, v.maximos[0], v.maximos[1], v.maximos[2], v.maxapagar.param(), v.afiliacion, Check1->isChecked() ? 1 : 0,
             v.textos[0]});
    }
    if (!AvisarResultado(filas, MensajeNoExiste, QStringLiteral("Los datos fueron Modificados satisfactoriamente")))
        return;
    TrasCambio(Operacion::Modificar);
}

void Form_Hipicos::Eliminar()
{
    if (!ConfirmarEliminar())
        return;
    const QString nombre = Text_datos[0]->text();
    if (nombre.isEmpty())
        return;  // no centre named
    Consultar2(QStringLiteral("select id_ch from centroshipicos where ch collate utf8mb4_bin = ? order by id_ch limit 1"),
               {nombre});
    if (rs_consulta2->eof())
        return;
    const qlonglong id_ch = rs_consulta2->field(QStringLiteral("id_ch")).toLongLong();
    // The centre and its users go together, or neither does.
    db::transact(conexion_central, [&] {
        conexion_central->execute(QStringLiteral("delete from centroshipicos where id_ch = ?"), {id_ch});
        conexion_central->execute(QStringLiteral("delete from usuarios where id_ch = ?"), {id_ch});
    });
    ui::msgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), ui::Buttons::Ok, ui::Icon::Information,
               TituloInformacion, this);
    TrasCambio(Operacion::Eliminar);
}

void Form_Hipicos::Command2_Click()
{
    if (ui::msgBox(QStringLiteral("¿Desea cambiar el nombre de este negocio?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("VERIFIQUE EL PROCESO"), this, ui::Answer::No) != ui::Answer::Yes)
        return;
    const QString anterior = Text_datos[0]->text().trimmed();
    const QString nuevo =
        ui::inputBox(QStringLiteral("ingrese el nuevo nombre"), ui::applicationTitle(), QString(), this).trimmed().toUpper();
    if (nuevo.isEmpty())
        return;  // cancelled or left blank: a blank name is never written
    Proteger([this, anterior, nuevo] {
        const qlonglong filas =
            anterior.isEmpty()
                ? 0
                : conexion_central->execute(QStringLiteral("update grupos set ch = ? where ch collate utf8mb4_bin = ? "
                                                           "order by id_grupo limit 1"),
                                            {nuevo, anterior});
        if (filas == 0) {
            ui::msgBox(MensajeGrupoNoExiste, ui::Buttons::Ok, ui::Icon::Exclamation,
                       QStringLiteral("Actualización de Datos"), this);
            return;
        }
        ui::msgBox(QStringLiteral("Los cambios han sido hechos con éxito"), ui::Buttons::Ok, ui::Icon::Information,
                   QStringLiteral("Actualización de Datos"), this);
    });
}

void Form_Hipicos::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    Mantenimiento::closeEvent(ev);
}
