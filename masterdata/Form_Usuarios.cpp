/*
 * Edits one user account on the left of the window and lists the users of a centre in the grid on
 * the right. Form_Load and a click on the grid put a result in rs_lista, and Mostrar copies its
 * current row into the fields. Ficha goes the other way, turning the fields into the record that
 * Guardar and Modificar hand to the data functions. Each write is answered in two stages: first
 * whether the write itself went through, then what it found. Combo_Carreras2 filters the grid and
 * also names the centre whose users the three buttons above the grid change.
 */
#include "masterdata/Form_Usuarios.h"
#include "core/Apariencia.h"

#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "core/Ventanas.h"
#include "masterdata/Centros.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

const QString Form_Usuarios::MensajeCentroInvalido = QStringLiteral("DEBE SELECCIONAR UN CH VALIDO");
const QString Form_Usuarios::MensajeUsuarioExiste = QStringLiteral("  Ya exíste en otro usuario con este grupo");
// Shared by Modificar and Eliminar, which both find the user by the name in the first box.
const QString Form_Usuarios::MensajeNoExiste =
    QStringLiteral("No existe ningún usuario con el nombre escrito: no se hizo ningún cambio.");

namespace {

// Both lists hold the same five levels and differ only in order, so the level passed in decides
// what the drop-down shows first. A new level has to be added to both.
QStringList nivelesDe(const QString& nivelActual)
{
    if (nivelActual == NivelUsuario::Administrador)
        return {NivelUsuario::Administrador, NivelUsuario::Gerente, NivelUsuario::Taquilla, NivelUsuario::Subasta,
                NivelUsuario::Supervisor};
    return {NivelUsuario::Taquilla, NivelUsuario::Subasta, NivelUsuario::Gerente, NivelUsuario::Supervisor,
            NivelUsuario::Administrador};
}

}  // namespace

// Builds the widgets and connects them. Content that depends on the database or on the current
// user comes later, from Form_Load, the focus handlers and the clicks.
Form_Usuarios::Form_Usuarios(QWidget* parent) : Mantenimiento(Reglas::Usuarios, true, parent)
{
    setObjectName(QStringLiteral("Form_Usuarios"));
    setWindowTitle(QStringLiteral("CONTROL DE USUARIOS"));
    ui::setBackColor(this, 0x00400040);
    // The frame starts at 660, under the toolbar, and is 7455 high, so the window height is their
    // sum, 8115 twips. The placement of Frame_Principal below must keep to the same two numbers.
    resize(ui::twipsToPixels(13080), ui::twipsToPixels(660 + 7455));
    FijarColocacion(Colocacion::Maximizada);

    CrearBarra(13080);
    CrearMenuAcciones({QStringLiteral("Nuevo"), QStringLiteral("Guardar"), QStringLiteral("Modificar"),
                       QStringLiteral("Buscar"), QStringLiteral("Eliminar"), QStringLiteral("Cancelar"),
                       QStringLiteral("Salir")});
    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(Frame_Principal, 0, 660, 12855, 7455);
    ui::setBackColor(Frame_Principal, 0x00400040);
    QFrame* f = Frame_Principal;

    const QFont fuente = ui::designFont(QStringLiteral("Times New Roman"), 9.75, true);
    const struct {
        int indice;
        const char* texto;
        int y;
    } etiquetas[] = {
        {0, "Usuario", 600}, {1, "Contraseña", 1080}, {5, "Nombre", 1560}, {3, "Estatus", 2040},
        {2, "Centro Hípico", 2400}, {4, "Nivel", 2760}, {8, "Ultimo Ingreso", 3120},
    };
    // Label1 is filled by the index in the table, not by position in the loop: the third entry is
    // Label1[5]. Other methods rely on these indexes, such as Label1[8], which is shown and hidden
    // together with DTPicker1.
    for (const auto& e : etiquetas) {
        auto* l = new QLabel(QString::fromUtf8(e.texto), f);
        l->setObjectName(QStringLiteral("Label1(%1)").arg(e.indice));
        l->setFont(fuente);
        ui::setForeColor(l, 0x00FFFFFF);
        ui::placeTwips(l, 240, e.y, 1935, 345);
        Label1[e.indice] = l;
    }

    // Maximum lengths by box: 10 for the user, 8 for the password, 15 for the name. They are
    // applied further down, once the boxes exist.
    const int largos[3] = {10, 8, 15};
    for (int i = 0; i < 3; ++i) {
        auto* t = new QLineEdit(f);
        t->setObjectName(QStringLiteral("Text_datos(%1)").arg(i));
        t->setFont(fuente);
        t->setEnabled(false);
        // The tops come out at 600, 1080 and 1560, level with the labels Usuario, Contraseña and
        // Nombre. Text_datos[2] is therefore the name, although its label is Label1[5].
        ui::placeTwips(t, 2280, 600 + 480 * i, 3375, 405);
        Text_datos.push_back(t);
    }
    // The password box never receives a stored value: it holds only what
    // is typed.
    Text_datos[1]->setEchoMode(QLineEdit::Password);

    Combo_estatus = NuevaLista(f, QStringLiteral("Combo_estatus"));
    Combo_estatus->addItems({QStringLiteral("Activo"), QStringLiteral("Baja")});
    ui::placeTwips(Combo_estatus, 2280, 2040, 2175, 345);
    Combo_grupo = NuevaLista(f, QStringLiteral("Combo_grupo"));
    ui::placeTwips(Combo_grupo, 2280, 2400, 2175, 345);
    Combo_nivel = NuevaLista(f, QStringLiteral("Combo_nivel"));
    // A provisional list: Form_Load replaces it with the one ordered for the current user's level.
    Combo_nivel->addItems(nivelesDe(QString()));
    ui::placeTwips(Combo_nivel, 2280, 2760, 2175, 345);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel}) {
        c->setFont(fuente);
        // Qt selects the first item when an empty combo is filled; -1 undoes that, so no status or
        // level is preset.
        c->setCurrentIndex(-1);
    }

    DTPicker1 = new QDateEdit(f);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setCalendarPopup(true);
    DTPicker1->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    DTPicker1->setDate(QDate::currentDate());
    ui::placeTwips(DTPicker1, 2280, 3120, 2175, 375);
    // The date of last entry stays hidden until a user is picked in the grid, and a successful
    // Modificar hides it again.
    DTPicker1->hide();
    Label1[8]->hide();

    CrearNavegacion(f, 2280, 3960);

    Line1 = new QFrame(f);
    Line1->setFrameShape(QFrame::VLine);
    ui::setBackColor(Line1, 0x00FFFFFF);
    ui::placeTwips(Line1, 5760, 120, 15, 7320);

    Label1[6] = new QLabel(QStringLiteral("Hípico"), f);
    Label1[6]->setObjectName(QStringLiteral("Label1(6)"));
    Label1[6]->setFont(fuente);
    ui::setForeColor(Label1[6], 0x00FFFFFF);
    ui::placeTwips(Label1[6], 5880, 240, 6735, 345);
    Combo_Carreras2 = NuevaLista(f, QStringLiteral("Combo_Carreras2"));
    Combo_Carreras2->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12, true));
    ui::placeTwips(Combo_Carreras2, 5880, 600, 6735, 405);

    // Each row ties a button to the member that will hold it and to its click method, so a fourth
    // button needs only another row and its method.
    const struct {
        QPushButton** boton;
        const char* nombre;
        const char* texto;
        quint32 color;
        int x;
        void (Form_Usuarios::*click)();
    } comandos[] = {
        {&Command1, "Command1", "Suspender", 0x000000FF, 5880, &Form_Usuarios::Command1_Click},
        {&Command2, "Command2", "Activar", 0x0000C000, 6960, &Form_Usuarios::Command2_Click},
        {&Command3, "Command3", "Limpiar", 0x0000FFFF, 8040, &Form_Usuarios::Command3_Click},
    };
    for (const auto& c : comandos) {
        auto* b = new QPushButton(QString::fromLatin1(c.texto), f);
        b->setObjectName(QString::fromLatin1(c.nombre));
        ui::setBackColor(b, c.color);
        ui::placeTwips(b, c.x, 1080, 975, 375);
        connect(b, &QPushButton::clicked, this, c.click);
        *c.boton = b;
    }

    DataGrid_Usuarios = new ui::DataGrid(f);
    DataGrid_Usuarios->setObjectName(QStringLiteral("DataGrid_Usuarios"));
    ui::placeTwips(DataGrid_Usuarios, 5880, 1560, 6735, 5775);
    connect(DataGrid_Usuarios, &ui::DataGrid::rowClicked, this, &Form_Usuarios::DataGrid_Usuarios_Click);

    for (int i = 0; i < 3; ++i)
        LimitarEscritura(Text_datos[i], largos[i]);
    ConfigTeclas teclas;
    teclas.enterHasta = 2;
    teclas.despues = Combo_estatus;
    ConfigurarTextos(0x00F8D8A9, teclas);
    FijarBuscar({true, QStringLiteral("Ingrese el grupo del usuario a buscar "), QStringLiteral("usuario"),
                 QStringLiteral("El número del código no existe")});

    // The centres are read again each time one of these two lists gets the focus, so a centre
    // added meanwhile shows up without reopening the window.
    ui::onFocusChange(Combo_grupo, [this] { Proteger([this] { LlenarCentros(Combo_grupo); }); }, {});
    ui::onFocusChange(Combo_Carreras2, [this] { Proteger([this] { LlenarCentros(Combo_Carreras2); }); }, {});
    // activated fires only when the user chooses an item. The clearing and refilling in
    // LlenarCentros therefore does not reload the grid, as currentIndexChanged would.
    connect(Combo_Carreras2, &QComboBox::activated, this, [this](int) { Combo_Carreras2_Click(); });
}

// Needs the session's user and level to be set already: they decide the order of Combo_nivel and
// which users rs_lista holds. The grid is not filled here; it waits for a centre to be chosen.
void Form_Usuarios::Form_Load()
{
    CentrarFrame(Frame_Principal);
    Combo_nivel->clear();
    Combo_nivel->addItems(nivelesDe(nivel_usuario_actual));
    Combo_nivel->setCurrentIndex(-1);
    rs_lista = UsuariosVisibles(conexion_central, nivel_usuario_actual, usuario_actual);
}

// Refills the list without losing what the box shows. The text is saved first and put back last,
// because clear() and index -1 both empty the edit line.
void Form_Usuarios::LlenarCentros(QComboBox* combo)
{
    const QString texto = combo->currentText();
    combo->clear();
    combo->addItems(NombresCentros(conexion_central));
    combo->setCurrentIndex(-1);
    combo->setEditText(texto);
    ui::setBackColor(combo, ui::FocusYellow);
}

// The filter is the centre on the right, Combo_Carreras2, not the record's own Combo_grupo. A user
// saved into another centre will not appear after the reload.
void Form_Usuarios::Llenar_datagrip()
{
    DataGrid_Usuarios->setRecordset(UsuariosDeCentro(conexion_central, Combo_Carreras2->currentText()));
}

void Form_Usuarios::Combo_Carreras2_Click()
{
    Proteger([this] { Llenar_datagrip(); });
}

// Looks the user up by the key of the clicked row and puts the result in rs_lista, where Mostrar
// reads it. When nothing is found, the fields and buttons stay as they were.
void Form_Usuarios::DataGrid_Usuarios_Click()
{
    Proteger([this] {
        rs_lista = UsuarioPorNombre(conexion_central, DataGrid_Usuarios->keyText());
        if (!ListaConFilas(rs_lista))
            return;
        Botones_Libres();
        // Must come before Mostrar: that calls LIMPIAR, which sets the focus on the first box, and
        // Qt gives no focus to a disabled widget.
        Desbloqueo();
        DTPicker1->show();
        Label1[8]->show();
        Mostrar();
    });
}

// Clears the record's fields only. DTPicker1 keeps its date and Combo_Carreras2 its centre, so the
// grid can still be reloaded for the same centre after a save.
void Form_Usuarios::LIMPIAR()
{
    for (QLineEdit* t : Text_datos)
        t->clear();
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

void Form_Usuarios::Desbloqueo()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(true);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel})
        c->setEnabled(true);
}

// Combo_Carreras2 is left out here and in Desbloqueo, so locking the record does not stop the user
// from browsing centres.
void Form_Usuarios::Bloquear_Text()
{
    for (QLineEdit* t : Text_datos)
        t->setEnabled(false);
    for (QComboBox* c : {Combo_estatus, Combo_grupo, Combo_nivel})
        c->setEnabled(false);
}

// Clears before it checks rs_lista, so a null or exhausted result leaves an empty form and not the
// previous user's data.
void Form_Usuarios::Mostrar()
{
    LIMPIAR();
    Botones_Libres();
    const db::RecordsetPtr rs = rs_lista;
    if (!rs || rs->eof())
        return;
    const UsuarioMostrado u = UsuarioDeFila(conexion_central, *rs);
    Text_datos[0]->setText(u.usuario);
    // The stored password is a hash: the box stays empty, and a change
    // that leaves it empty keeps the stored password.
    Text_datos[2]->setText(u.nombre);
    // The combos are set by text, not by index: Combo_grupo has no items until it first gets the
    // focus, and a stored value absent from a list must still show.
    Combo_estatus->setEditText(u.estatus);
    // A user with no valid stored date shows today's. Modificar sends whatever date is here, so
    // saving such a user passes today's date along.
    DTPicker1->setDate(u.fecha_ingreso.isValid() ? u.fecha_ingreso : QDate::currentDate());
    Combo_nivel->setEditText(u.nivel);
    Combo_grupo->setEditText(u.centro);
}

// Takes the fields exactly as typed, without trimming or checking; the data functions judge them.
// The date is a parameter because Guardar uses today's and Modificar the one in DTPicker1.
FichaUsuario Form_Usuarios::Ficha(const QDate& fecha) const
{
    FichaUsuario u;
    u.usuario = Text_datos[0]->text();
    u.clave = Text_datos[1]->text();
    u.estatus = Combo_estatus->currentText();
    u.centro = Combo_grupo->currentText();
    u.nombre = Text_datos[2]->text();
    u.nivel = Combo_nivel->currentText();
    u.fecha_ingreso = fecha;
    return u;
}

void Form_Usuarios::AvisarCentroInvalido()
{
    ui::msgBox(MensajeCentroInvalido, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
}

void Form_Usuarios::Guardar()
{
    const FichaUsuario u = Ficha(QDate::currentDate());
    const Escrito<ResultadoUsuario> r = GuardarUsuario(conexion_central, u);
    // The outcome of the write comes first: when this returns false, r.valor is not looked at. The
    // typed data stays in the fields.
    if (!AvisarEscrito(r.escritura, QStringLiteral("GUARDAR EL USUARIO"), QStringLiteral("QUEDÓ GUARDADO"),
                       QStringLiteral("REVISE LA LISTA DE USUARIOS ANTES DE GUARDARLO DE NUEVO")))
        return;
    switch (r.valor) {
    case ResultadoUsuario::CentroInvalido:
        AvisarCentroInvalido();
        return;
    case ResultadoUsuario::NombreRepetido:
        ui::msgBox(MensajeUsuarioExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
        return;
    case ResultadoUsuario::FaltanDatos:
        ui::msgBox(MensajeRequeridos, ui::Buttons::Ok, ui::Icon::Critical, TituloRequeridos, this);
        // Marks the boxes at fault, using the same record that was sent. Only the user name is
        // trimmed: three spaces count as missing there, but not in the password.
        if (u.usuario.trimmed().isEmpty())
            MarcarRequerido(Text_datos[0]);
        if (u.clave.isEmpty())
            MarcarRequerido(Text_datos[1]);
        if (u.estatus.isEmpty())
            MarcarRequerido(Combo_estatus);
        return;
    case ResultadoUsuario::NoExiste:  // a new user never gives it
    case ResultadoUsuario::Hecho:
        break;
    }
    // Reloaded before the message, so the new user is already in the grid behind it if the centre
    // on the right is the user's own.
    Llenar_datagrip();
    ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
               ui::Icon::Information, TituloInformacion, this);
    LIMPIAR();
    AplicarCambios(Operacion::Guardar);
}

// The record carries no id, so the name in the first box is what identifies the user to change.
void Form_Usuarios::Modificar()
{
    const Escrito<ResultadoUsuario> e = ModificarUsuario(conexion_central, Ficha(DTPicker1->date()));
    if (!AvisarEscrito(e.escritura, QStringLiteral("MODIFICAR EL USUARIO"), QStringLiteral("QUEDÓ MODIFICADO"),
                       QStringLiteral("REVISE EL USUARIO ANTES DE MODIFICARLO DE NUEVO")))
        return;
    const ResultadoUsuario r = e.valor;
    if (r == ResultadoUsuario::CentroInvalido) {
        AvisarCentroInvalido();
        return;
    }
    // AvisarResultado takes a number: Hecho is passed as 1 and any other result as 0.
    // CentroInvalido has its own message, so it must be dealt with before this call.
    if (!AvisarResultado(r == ResultadoUsuario::Hecho ? 1 : 0, MensajeNoExiste,
                         QStringLiteral("Los datos fueron Modificados satisfactoriamente")))
        return;
    Llenar_datagrip();
    LIMPIAR();
    AplicarCambios(Operacion::Modificar);
    // Reached only after a successful change; on the earlier returns the date stays visible with
    // the other fields for another try.
    DTPicker1->hide();
    Label1[8]->hide();
}

// Deletes by the name in the first box at that moment, not by the row clicked in the grid, and
// only after the user confirms.
void Form_Usuarios::Eliminar()
{
    if (!ConfirmarEliminar())
        return;
    const Escrito<bool> e = EliminarUsuario(conexion_central, Text_datos[0]->text());
    if (!AvisarEscrito(e.escritura, QStringLiteral("ELIMINAR EL USUARIO"), QStringLiteral("QUEDÓ ELIMINADO"),
                       QStringLiteral("REVISE LA LISTA DE USUARIOS ANTES DE ELIMINARLO DE NUEVO")))
        return;
    const bool eliminado = e.valor;
    // The grid is reloaded before the message so that the deleted user is already gone from it. If
    // nothing was deleted, the fields keep their content.
    if (eliminado)
        Llenar_datagrip();
    if (!AvisarResultado(eliminado ? 1 : 0, MensajeNoExiste, QStringLiteral("El Registro fue Eliminado Satisfactoriamente")))
        return;
    AplicarCambios(Operacion::Eliminar);
    LIMPIAR();
}

// Acts on the users of the centre in Combo_Carreras2, whichever user the fields show.
void Form_Usuarios::AccionCentro(AccionUsuariosCentro accion)
{
    Proteger([this, accion] {
        const Escrito<qlonglong> r = AplicarAUsuariosDeCentro(conexion_central, accion, Combo_Carreras2->currentText());
        // Liberar is the fallback of both chains, so a new action would be announced as LIBERAR
        // unless it gets a branch in each. Activar, for example, gives "ACTIVAR LOS USUARIOS DEL
        // CENTRO" and "QUEDARON ACTIVOS".
        const QString alHacer = accion == AccionUsuariosCentro::Suspender ? QStringLiteral("SUSPENDER")
                                : accion == AccionUsuariosCentro::Activar ? QStringLiteral("ACTIVAR")
                                                                          : QStringLiteral("LIBERAR");
        const QString quedo = accion == AccionUsuariosCentro::Suspender ? QStringLiteral("QUEDARON SUSPENDIDOS")
                              : accion == AccionUsuariosCentro::Activar ? QStringLiteral("QUEDARON ACTIVOS")
                                                                        : QStringLiteral("QUEDARON LIBERADOS");
        AvisarEscrito(r.escritura, alHacer + QStringLiteral(" LOS USUARIOS DEL CENTRO"), quedo,
                      QStringLiteral("REVISE LOS USUARIOS DEL CENTRO ANTES DE HACERLO DE NUEVO"));
        // Runs whatever AvisarEscrito reported, so after a failed or doubtful write the grid is
        // read again from the database.
        Llenar_datagrip();
    });
}

void Form_Usuarios::Command1_Click() { AccionCentro(AccionUsuariosCentro::Suspender); }

void Form_Usuarios::Command2_Click() { AccionCentro(AccionUsuariosCentro::Activar); }

// The button reads "Limpiar", but it applies Liberar to the centre's users; clearing the fields is
// LIMPIAR, which this does not call.
void Form_Usuarios::Command3_Click() { AccionCentro(AccionUsuariosCentro::Liberar); }

// The main menu is restored first, before the base class handles the event, so it comes back
// whatever the base does with the close.
void Form_Usuarios::closeEvent(QCloseEvent* ev)
{
    RestaurarMenuPrincipal(FormaRestauracion::Completa);
    Mantenimiento::closeEvent(ev);
}
