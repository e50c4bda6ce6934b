/*
 * Runs the maintenance window for betting centres: nineteen numbered text boxes, a group list, an
 * entry date and a check box hold one centre at a time. A grid click, or Enter in the text search,
 * goes through MostrarCentro, which reopens rs_centroshipicos, finds the row by id_ch and has
 * Mostrar fill the fields. The way back runs through LeerValores, which turns the fields into a
 * FichaCentro for Guardar and Modificar, or stops at the first number it cannot read. The box
 * number ties the captions, typing limits, member pointers and layout together, so they must keep
 * the same order.
 */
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


const QString Form_Hipicos::MensajeExiste = QStringLiteral(" El Centro Hípico ya exíste");
// Shown by Modificar when nothing was changed. It speaks of the typed name because LeerValores
// puts no id_ch into the record it hands over.
const QString Form_Hipicos::MensajeNoExiste =
    QStringLiteral("No existe ningún centro hípico con el nombre escrito: no se hizo ningún cambio.");
// For Command2_Click when the rename touched no rows: what is looked up in the groups is the
// centre's own name from box 0, not the group chosen in Combo_grupo.
const QString Form_Hipicos::MensajeGrupoNoExiste =
    QStringLiteral("Ningún grupo tiene el nombre de este centro hípico: no se hizo ningún cambio.");

namespace {

constexpr quint32 kMorado = 0x00400040;

// Boxes 0 to 8: caption, column and typing limit (0: none).
struct CajaTexto {
    const char* titulo;
    const char* columna;
    int largo;
};
// The position here is the box number, so an entry that moves must also move in kCamposTexto, and
// the constructor's positions must follow.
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
// Entry n belongs to box n + 9: entry 3 is box 12, the "% Casa" of the percentages, and entry 9 is
// box 18, the affiliation number.
const CajaNumero kNumeros[10] = {
    {"% Descuento", "por_remate"},          {"% Casa", "por_rematecasa"},       {"% Centro Hípico", "por_ch"},
    {"% Casa", "por_casa"},                 {"% Admin", "por_admin"},           {"Apuesta Max Win", "apuesta_maxwin"},
    {"Apuesta Max Place", "apuesta_maxplace"}, {"Apuesta Max Show", "apuesta_maxshow"},
    {"Maximo pago de Apuesta", "maxapagarjuegos"}, {"Nº De Afiliación", "nu_afiliacion"},
};

// Takes a box number from 0 to 18 and does not check it; box 14 gives kNumeros[5], "Apuesta Max
// Win". The captions carry accents, so they are decoded as UTF-8: read as Latin-1, an accented
// letter would come out as two characters.
QString tituloCaja(int i) { return QString::fromUtf8(i < 9 ? kTextos[i].titulo : kNumeros[i - 9].titulo); }

// The fields of a centre that boxes 0 to 8, 9 to 13 and 14 to 16 hold.
QString FichaCentro::* const kCamposTexto[9] = {
    &FichaCentro::ch,          &FichaCentro::contacto, &FichaCentro::telefono,
    &FichaCentro::name_empresa, &FichaCentro::rif_empresa, &FichaCentro::direccion_empresa,
    &FichaCentro::correo,      &FichaCentro::encargado, &FichaCentro::telefono_enc,
};
// Indexed with the box number less 9, by Mostrar when showing and by LeerValores when reading: box
// 11 gives entry 2, por_ch. A swapped pair here would agree with itself on screen and still store
// the percentages in each other's field.
Monto FichaCentro::* const kCamposPorcentaje[5] = {
    &FichaCentro::por_remate, &FichaCentro::por_rematecasa, &FichaCentro::por_ch, &FichaCentro::por_casa,
    &FichaCentro::por_admin,
};
// Indexed with the box number less 14: box 15 gives entry 1, apuesta_maxplace. Box 17 stays out
// because maxapagarjuegos is a Monto and may have decimals, while these three are whole numbers.
qlonglong FichaCentro::* const kCamposMaximo[3] = {
    &FichaCentro::apuesta_maxwin, &FichaCentro::apuesta_maxplace, &FichaCentro::apuesta_maxshow,
};

}  // namespace

// The controls created here have the window or one of its frames as parent, so Qt deletes them
// with the window and the raw pointers own nothing. The lists are not filled yet: Form_Load fills
// the grid, and the two group lists wait until they get the focus.
Form_Hipicos::Form_Hipicos(QWidget* parent) : Mantenimiento(Reglas::Registros, false, parent)
{
    setObjectName(QStringLiteral("Form_Hipicos"));
    setWindowTitle(QStringLiteral("Control de Centro Hipicos"));
    ui::setBackColor(this, kMorado);
    // The height is the frame's top, its height and a bottom margin: 840 + 9615 + 120 = 10575
    // twips. The first two must follow the placement of Frame_Principal below.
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
    // Boxes 0 to 8 and 18 sit on the main frame, 9 and 10 in Frame6, 11 to 13 in Frame2(0) and 14
    // to 17 in Frame2(1), so those frames must exist before this loop. Positions count from the
    // parent: box 12 lies at 360 * (12 - 10) = 720 inside its frame.
    for (int i = 0; i < 19; ++i) {
        QWidget* padre = f;
        int x = 2160, y = 0, ancho = 4095, alto = 360;
        if (i < 9) {
            y = ys[i];
            // The address box is the tall one: it runs from 2160 to 2980 and so ends just above
            // box 6, at 3000.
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
        // On the main frame the caption stands to the left of its box, inside the group frames to
        // the right. In Frame6 it starts at 240 + 1335 + 120 = 1695 and is 4080 - 120 - 1695 =
        // 2265 wide, which leaves 120 twips before Check1 at 4080.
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
    AplicarFiltro(Text_Grupo, SoloLetrasNumerosMayusculas, AvisosTeclado::Grupo);

    DataGrid1 = new ui::DataGrid(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 6600, 1320, 6615, 3975);
    connect(DataGrid1, &ui::DataGrid::rowClicked, this, &Form_Hipicos::DataGrid1_Click);

    ConfigTeclas teclas;
    teclas.enterHasta = 17;  // Enter in boxes 17 and 18 stays
    ConfigurarTextos(ui::FocusYellow, teclas);
    ui::attachFocusColors(Combo_grupo);

    // Both group lists are read again whenever they get the focus, so a group added meanwhile
    // appears without reopening the window.
    ui::onFocusChange(Combo_grupo, [this] { Proteger([this] { LlenarGrupos(Combo_grupo); }); }, {});
    ui::onFocusChange(Combo1, [this] { Proteger([this] { LlenarGrupos(Combo1); }); }, {});
    // The activated signal comes from a choice by the user, not from changes made in code, so
    // LlenarGrupos can clear and refill Combo1 without starting a group query.
    connect(Combo1, &QComboBox::activated, this, [this](int) { Combo1_Click(); });
    connect(Text_Grupo, &QLineEdit::textChanged, this, [this] { Text_Grupo_Change(); });
    connect(Text_Grupo, &QLineEdit::returnPressed, this, [this] { Text_Grupo_Enter(); });

    // At load: the name and contact boxes and the group locked, the
    // numeric boxes and the check box open.
    for (int i = 0; i < 9; ++i)
        Text_datos[i]->setEnabled(false);
    Combo_grupo->setEnabled(false);
}

// Browsing walks this list and not the one in the grid, so a group or text search narrows what the
// grid shows but not what the navigation buttons step through.
db::RecordsetPtr Form_Hipicos::ListaNavegacion() const { return rs_centroshipicos; }

void Form_Hipicos::Form_Load()
{
    CentrarFrame(Frame_Principal);
    Abrir_CentrosHipicos();
    Llenar_datagrip();
    DTPicker1->setDate(QDate::currentDate());
}

// The captions and widths go by position, so they must follow the column order of the queries. The
// group list has ten columns, with the initials and the leaving date that the other two lists
// lack. Column 0 holds id_ch, the row's key: it gets an empty caption and width 0.
void Form_Hipicos::MostrarLista(const db::RecordsetPtr& lista, bool porGrupo)
{
    DataGrid1->setRecordset(lista);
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

void Form_Hipicos::Llenar_datagrip() { MostrarLista(ListaCentros(conexion_central), false); }

// Serves both Combo_grupo and Combo1. Clearing an editable list also wipes what is written in it,
// so the text is kept first and put back last; otherwise merely entering Combo_grupo would lose
// the group of the centre on screen.
void Form_Hipicos::LlenarGrupos(QComboBox* combo)
{
    const QString texto = combo->currentText();
    combo->clear();
    combo->addItems(NombresGrupos(conexion_central));
    combo->addItem(QStringLiteral("TODOS"));
    // Adding entries to an empty list selects the first one, so the selection is removed before
    // the old text returns.
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
}

void Form_Hipicos::Combo1_Click()
{
    Proteger([this] { MostrarLista(CentrosDeGrupo(conexion_central, Combo1->currentText()), true); });
}

void Form_Hipicos::Text_Grupo_Change()
{
    // Runs on each change of the text, including when it becomes empty. If the search throws, the
    // lines after it are skipped, and the grid and id_encontrado both keep the previous result.
    Proteger([this] {
        const db::RecordsetPtr rs = BuscarCentros(conexion_central, Text_Grupo->text());
        MostrarLista(rs, false);
        // Column 0 of the first row is its id_ch, kept for Enter. A search without rows must empty
        // it, or Enter would open a centre from an earlier search.
        id_encontrado = ListaConFilas(rs) ? rs->at(0, 0).toString() : QString();
    });
}

// The list is reopened first, so the centre is shown with its current data and one deleted since
// the grid was filled is not found. In that case the fields and buttons stay as they were. The
// lookup must come before Mostrar, which reads whatever row the list stands on.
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

// Empties the record's fields only: the two search fields, the grid and id_encontrado are left
// alone, so a search result survives the showing of a centre. The date has no empty state here and
// goes back to today.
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

// The counterpart of Desbloqueo: a field added to one must be added to the other. Unlike the
// locking at load, this also closes the numeric boxes, the date and the check box.
void Form_Hipicos::Bloquear_Text()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(false);
    DTPicker1->setEnabled(false);
    Combo_grupo->setEnabled(false);
    Check1->setEnabled(false);
}

// Copies the current row of rs_centroshipicos into the fields. They are cleared first, so with no
// list, or a list past its end, the form stays empty instead of keeping the previous centre.
void Form_Hipicos::Mostrar()
{
    LIMPIAR();
    Botones_Libres();
    const db::RecordsetPtr rs = rs_centroshipicos;
    if (!rs || rs->eof())
        return;
    const FichaCentro c = CentroDeFila(conexion_central, *rs);
    for (int i = 0; i < 9; ++i)
        Text_datos[i]->setText(c.*kCamposTexto[i]);
    // The percentages and the largest payment as their stored digits.
    for (int i = 9; i <= 13; ++i)
        Text_datos[i]->setText((c.*kCamposPorcentaje[i - 9]).textoNumero());
    for (int i = 14; i <= 16; ++i)
        Text_datos[i]->setText(QString::number(c.*kCamposMaximo[i - 14]));
    Text_datos[17]->setText(c.maxapagarjuegos.textoNumero());
    Text_datos[18]->setText(TextoNumero(c.nu_afiliacion));
    Combo_grupo->setEditText(c.grupo);
    // Without a stored date the picker keeps the date of today that LIMPIAR gave it, and
    // LeerValores would read that one back.
    if (c.fecha_ingreso.isValid())
        DTPicker1->setDate(c.fecha_ingreso);
    Check1->setChecked(c.automatica);
}

QString Form_Hipicos::MotivoCajaPorcentaje(int i, const QString& texto)
{
    // Two boxes are called "% Casa": the frame names which.
    const QString marco = i <= 10 ? QStringLiteral("SUBASTA") : QStringLiteral("PORCENTAJES");
    // One call with four texts replaces the markers in a single pass. With chained calls, a typed
    // text such as "50%4" would have its own "%4" taken for a marker.
    return QStringLiteral("\"%1\" de %2: \"%3\" %4.")
        .arg(tituloCaja(i), marco, texto.trimmed(), MotivoPorcentajeCentro(texto));
}

// Reads the boxes in order and stops at the first bad one, so the user sees one message at a time.
// After a false return v is partly filled and must not be stored, which is why the callers leave
// at once. The texts and the group are copied as typed; a missing name is left for GuardarCentro
// to report.
bool Form_Hipicos::LeerValores(FichaCentro& v)
{
    for (int i = 0; i < 9; ++i)
        v.*kCamposTexto[i] = Text_datos[i]->text();
    const auto rechazar = [this](int i, const QString& ejemplo) {
        ui::msgBox(QStringLiteral("\"%1\" no es un número válido: escriba por ejemplo %2.").arg(tituloCaja(i), ejemplo),
                   ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
        ui::focusAndSelect(Text_datos[i]);
        return false;
    };
    for (int i = 9; i <= 13; ++i) {
        const std::optional<Monto> p = LeerPorcentajeCentro(Text_datos[i]->text());
        if (!p) {
            ui::msgBox(MotivoCajaPorcentaje(i, Text_datos[i]->text()), ui::Buttons::Ok, ui::Icon::Critical,
                       TituloValidacionDatos, this);
            ui::focusAndSelect(Text_datos[i]);
            return false;
        }
        v.*kCamposPorcentaje[i - 9] = *p;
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
        v.*kCamposMaximo[i - 14] = n.valorEntero();
    }
    // This box accepts decimals, so it has its own reader and a refusal that gives an example of
    // the format.
    const std::optional<Monto> maxapagar = LeerMontoCentro(Text_datos[17]->text());
    if (!maxapagar)
        return rechazar(17, QStringLiteral("100000 o 1500,50 (sin separador de miles)"));
    v.maxapagarjuegos = *maxapagar;
    const NumeroTipeado afiliacion = LeerAfiliacion(Text_datos[18]->text());
    if (!entero(18, afiliacion))
        return false;
    v.nu_afiliacion = afiliacion.valorEntero();
    v.grupo = Combo_grupo->currentText();
    v.fecha_ingreso = DTPicker1->date();
    v.automatica = Check1->isChecked();
    return true;
}

void Form_Hipicos::Guardar()
{
    FichaCentro v;
    if (!LeerValores(v))
        return;
    const Escrito<ResultadoCentro> r = GuardarCentro(conexion_central, v);
    // This check comes before r.valor is looked at: when the write failed or its outcome is
    // unknown, the message has been given and the fields stay filled for another try.
    if (!AvisarEscrito(r.escritura, QStringLiteral("GUARDAR EL CENTRO HÍPICO"), QStringLiteral("QUEDÓ GUARDADO"),
                       QStringLiteral("REVISE LA LISTA DE CENTROS ANTES DE GUARDARLO DE NUEVO")))
        return;
    switch (r.valor) {
    case ResultadoCentro::NombreRepetido:
        ui::msgBox(MensajeExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
        return;
    case ResultadoCentro::FaltaNombre:
        ui::msgBox(MensajeRequeridos, ui::Buttons::Ok, ui::Icon::Critical, TituloRequeridos, this);
        // The box is marked when it is wholly empty; a name made of spaces would get the message
        // without the mark.
        if (Text_datos[0]->text().isEmpty())
            MarcarRequerido(Text_datos[0]);
        return;
    case ResultadoCentro::NoExiste:  // a new centre never gives it
    case ResultadoCentro::Hecho:
        break;
    }
    // The new centre joins the browse list.
    Abrir_CentrosHipicos();
    ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
               ui::Icon::Information, TituloInformacion, this);
    TrasCambio(Operacion::Guardar);
}

void Form_Hipicos::Modificar()
{
    FichaCentro v;
    if (!LeerValores(v))
        return;
    const Escrito<ResultadoCentro> r = ModificarCentro(conexion_central, v);
    if (!AvisarEscrito(r.escritura, QStringLiteral("MODIFICAR EL CENTRO HÍPICO"), QStringLiteral("QUEDÓ MODIFICADO"),
                       QStringLiteral("REVISE EL CENTRO ANTES DE MODIFICARLO DE NUEVO")))
        return;
    const bool cambiado = r.valor == ResultadoCentro::Hecho;
    // AvisarResultado takes a count, so the result is turned into 1 or 0; with 0 the method ends
    // here and the fields keep what was typed.
    if (!AvisarResultado(cambiado ? 1 : 0, MensajeNoExiste, QStringLiteral("Los datos fueron Modificados satisfactoriamente")))
        return;
    TrasCambio(Operacion::Modificar);
}

void Form_Hipicos::Eliminar()
{
    if (!ConfirmarEliminar())
        return;
    // No centre of that name: nothing happens, nothing is said.
    const Escrito<ResultadoCentro> r = EliminarCentro(conexion_central, Text_datos[0]->text());
    if (!AvisarEscrito(r.escritura, QStringLiteral("ELIMINAR EL CENTRO HÍPICO"), QStringLiteral("QUEDÓ ELIMINADO"),
                       QStringLiteral("REVISE LA LISTA DE CENTROS Y SUS USUARIOS ANTES DE ELIMINARLO DE NUEVO")) ||
        r.valor != ResultadoCentro::Hecho)
        return;
    ui::msgBox(QStringLiteral("El Registro fue Eliminado Satisfactoriamente"), ui::Buttons::Ok, ui::Icon::Information,
               TituloInformacion, this);
    TrasCambio(Operacion::Eliminar);
}

// Renames the group that bears this centre's name and writes nothing to the centre's own fields on
// screen. "No" is the default answer, so a hasty Enter changes nothing.
void Form_Hipicos::Command2_Click()
{
    if (ui::msgBox(QStringLiteral("¿Desea cambiar el nombre de este negocio?"), ui::Buttons::YesNo,
                   ui::Icon::Question, QStringLiteral("VERIFIQUE EL PROCESO"), this, ui::Answer::No) != ui::Answer::Yes)
        return;
    const QString anterior = Text_datos[0]->text().trimmed();
    // The input box lies outside the capitals filter of the form's own boxes, so the new name is
    // put in capitals here.
    const QString nuevo =
        ui::inputBox(QStringLiteral("ingrese el nuevo nombre"), ui::applicationTitle(), QString(), this).trimmed().toUpper();
    if (nuevo.isEmpty())
        return;  // cancelled or left blank: a blank name is never written
    Proteger([this, anterior, nuevo] {
        const Escrito<qlonglong> r = RenombrarGrupoDeCentro(conexion_central, anterior, nuevo);
        if (!AvisarEscrito(r.escritura, QStringLiteral("CAMBIAR EL NOMBRE DEL NEGOCIO"), QStringLiteral("QUEDÓ CAMBIADO"),
                           QStringLiteral("REVISE EL NOMBRE DEL NEGOCIO ANTES DE CAMBIARLO DE NUEVO")))
            return;
        // The value is the number of groups renamed: 0 means that the write itself went well but
        // no group had the old name.
        if (r.valor == 0) {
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
