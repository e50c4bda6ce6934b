/*
 * Maintains the racetracks and, in a frame laid over the record, the payment caps of a class.
 * rs_lista feeds both the grid and the fields: a click moves it to the chosen row, and Mostrar
 * copies that row and leaves its key in id_mostrado, on which Modificar and Eliminar act. The caps
 * have their own path: Command1_Click names the class, CargarReglas fills the boxes and sets
 * clase_reglas, and Btn_GuardarGeneral_Click writes to that key. Both keys are emptied before a
 * load, so a load that finds nothing leaves no old record to be changed by mistake.
 */
#include "masterdata/Form_Hipodromos.h"

#include "core/ModuloDatos.h"
#include "core/Numeros.h"
#include "core/Utilidades.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolBar>

const QString Form_Hipodromos::MensajeNombreExiste = QStringLiteral(" El nombre ya exíste en otro registro");
const QString Form_Hipodromos::MensajeClaseInvalida = QStringLiteral("DEBE SELECCIONAR UNA CLASE VALIDA");
// Covers two cases that look alike to Modificar and Eliminar: id_mostrado is empty because no
// racetrack is shown, or its row has been deleted meanwhile.
const QString Form_Hipodromos::MensajeNoExiste =
    QStringLiteral("No hay un hipódromo en pantalla o ya no existe: no se hizo ningún cambio.");
// Shown when clase_reglas is empty, that is, when the last load of the caps found no class or
// failed.
const QString Form_Hipodromos::MensajeSinClase =
    QStringLiteral("No hay límites cargados: elija una clase válida y pulse REGLAS.");
const QString Form_Hipodromos::MensajeClaseNoExiste =
    QStringLiteral("La clase ya no existe: no se guardó ningún cambio.");

namespace {

constexpr quint32 kFondoTopes = 0x00C0FFFF;
constexpr quint32 kMorado = 0x00400040;

QLabel* etiqueta(QWidget* padre, int indice, const QString& texto, const QFont& fuente, quint32 color)
{
    auto* l = new QLabel(texto, padre);
    l->setObjectName(QStringLiteral("N(%1)").arg(indice));
    l->setFont(fuente);
    ui::setForeColor(l, color);
    return l;
}

}  // namespace

Form_Hipodromos::Form_Hipodromos(QWidget* parent) : Mantenimiento(Reglas::Registros, true, parent)
{
    setObjectName(QStringLiteral("Form_Hipodromos"));
    setWindowTitle(QStringLiteral("Hipódromos"));
    ui::setBackColor(this, 0x00FFFFFF);
    // The fixed height is the top of the main frame plus its height, 660 + 8655 = 9315 twips, so
    // both numbers must follow the placement of Frame_Principal.
    setFixedSize(ui::twipsToPixels(9375), ui::twipsToPixels(660 + 8655));
    FijarColocacion(Colocacion::Centrada);

    CrearBarra(9375);
    Frame_Principal = new QFrame(this);
    Frame_Principal->setObjectName(QStringLiteral("Frame_Principal"));
    ui::placeTwips(Frame_Principal, 0, 660, 9375, 8655);
    ui::setBackColor(Frame_Principal, kMorado);
    QFrame* f = Frame_Principal;
    // The navigation buttons lie along the top edge, beside the toolbar's
    // buttons.
    CrearNavegacion(this, 5400, 50);

    Text_Hipodromo = new QLineEdit(f);
    Text_Hipodromo->setObjectName(QStringLiteral("Text_Hipodromo"));
    Text_Hipodromo->setAlignment(Qt::AlignCenter);
    Text_Hipodromo->setFont(ui::designFont(QStringLiteral("Times New Roman"), 20.25, true));
    ui::setBackColor(Text_Hipodromo, kFondoTopes);
    ui::placeTwips(Text_Hipodromo, 1320, 600, 6615, 615);

    Shape1 = new QFrame(f);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 2px solid white; }"));
    ui::placeTwips(Shape1, 120, 1800, 9135, 2415);

    const QFont grande = ui::designFont(QStringLiteral("Times New Roman"), 15.75, true);
    const QFont verdana = ui::designFont(QStringLiteral("Verdana"), 9.75, true);
    auto* t = new QLineEdit(f);
    t->setObjectName(QStringLiteral("Text_datos(0)"));
    t->setFont(grande);
    t->setEnabled(false);
    ui::placeTwips(t, 4320, 2160, 4695, 525);
    // The single box of the record. Text_datos2, with the caps, is a separate array because the
    // common key handling set up by ConfigurarTextos is not meant for it; eventFilter moves the
    // focus there.
    Text_datos.push_back(t);
    N[0] = etiqueta(f, 0, QStringLiteral("Hipódromo"), verdana, 0x00FFFFFF);
    ui::placeTwips(N[0], 360, 2160, 3800, 525);

    Combo1 = NuevaLista(f, QStringLiteral("Combo1"));
    Combo1->addItems({QStringLiteral("Activo"), QStringLiteral("Baja")});
    // Adding entries to an empty list selects the first one; without this line a new form would
    // start as "Activo" before the user had chosen.
    Combo1->setCurrentIndex(-1);
    Combo1->setFont(grande);
    ui::placeTwips(Combo1, 5880, 2760, 3135, 480);
    N[1] = etiqueta(f, 1, QStringLiteral("Estatus"), verdana, 0x00FFFFFF);
    ui::placeTwips(N[1], 4320, 2760, 1440, 480);

    Combo_Clase = NuevaLista(f, QStringLiteral("Combo_Clase"));
    Combo_Clase->setFont(grande);
    ui::placeTwips(Combo_Clase, 5880, 3360, 3135, 480);
    N[2] = etiqueta(f, 2, QStringLiteral("Clase"), verdana, 0x00FFFFFF);
    ui::placeTwips(N[2], 4800, 3360, 960, 480);

    Command1 = new QPushButton(QStringLiteral("REGLAS"), f);
    Command1->setObjectName(QStringLiteral("Command1"));
    ui::setBackColor(Command1, 0x008080FF);
    ui::placeTwips(Command1, 3120, 3360, 1455, 495);
    connect(Command1, &QPushButton::clicked, this, &Form_Hipodromos::Command1_Click);

    DataGrid1 = new ui::DataGrid(f);
    DataGrid1->setObjectName(QStringLiteral("DataGrid1"));
    ui::placeTwips(DataGrid1, 120, 4440, 9135, 4095);
    connect(DataGrid1, &ui::DataGrid::rowClicked, this, &Form_Hipodromos::DataGrid1_Click);

    // The caps frame, over the record and the grid while shown.
    FrameReglas = new QFrame(f);
    FrameReglas->setObjectName(QStringLiteral("FrameReglas"));
    ui::setBackColor(FrameReglas, 0x00FFFFFF);
    ui::placeTwips(FrameReglas, 120, 120, 9135, 8415);
    FrameReglas->hide();
    const QFont titulo = ui::designFont(QStringLiteral("Verdana"), 15.75, true);
    N[8] = etiqueta(FrameReglas, 8, QStringLiteral("CLASE:"), titulo, kMorado);
    ui::placeTwips(N[8], 360, 600, 1800, 480);
    N[13] = etiqueta(FrameReglas, 13, QStringLiteral("CLASE"), titulo, kMorado);
    ui::placeTwips(N[13], 2280, 600, 6600, 480);
    // Two columns: the first eight caps on the left, the rest on the right starting again at the
    // top. Cap 3 lies at x 360 and y 1920 + 3 * 360 = 3000, cap 8 at x 4800 and y 1920. A
    // left-hand caption ends at 360 + 1695 + 2640 = 4695, just short of the second column.
    for (int i = 0; i < TopesClase::Cantidad; ++i) {
        const int x = i < 8 ? 360 : 4800;
        const int y = 1920 + 360 * (i < 8 ? i : i - 8);
        auto* caja = new QLineEdit(FrameReglas);
        caja->setObjectName(QStringLiteral("Text_datos2(%1)").arg(i));
        caja->setAlignment(Qt::AlignCenter);
        ui::setBackColor(caja, kFondoTopes);
        ui::placeTwips(caja, x, y, 1575, 360);
        ui::attachFocusColors(caja, ui::FocusYellow, kFondoTopes);
        // Sends the keys of this box through eventFilter below, which knows the box by its place
        // in Text_datos2.
        caja->installEventFilter(this);
        Text_datos2[i] = caja;
        auto* l = new QLabel(QString::fromLatin1(TopesClase::Titulos[i]), FrameReglas);
        // The captions are numbered on from 20 on the left and from 38 on the right: cap 7 is
        // N(27) and cap 8 is N(38). They are not kept in the array N.
        l->setObjectName(QStringLiteral("N(%1)").arg(i < 8 ? 20 + i : 30 + i));
        l->setFont(verdana);
        ui::setForeColor(l, kMorado);
        ui::placeTwips(l, x + 1695, y, 2640, 360);
    }
    Btn_GuardarGeneral = new QPushButton(QStringLiteral("GUARDAR CAMBIOS"), FrameReglas);
    Btn_GuardarGeneral->setObjectName(QStringLiteral("Btn_GuardarGeneral"));
    Btn_GuardarGeneral->setToolTip(QStringLiteral("Guardar Cambios en MC,TF Y General"));
    ui::placeTwips(Btn_GuardarGeneral, 720, 6600, 2775, 735);
    Btn_Salir = new QPushButton(QStringLiteral("SALIR"), FrameReglas);
    Btn_Salir->setObjectName(QStringLiteral("Btn_Salir"));
    Btn_Salir->setToolTip(QStringLiteral("Salir de Configuración"));
    Btn_Salir->setFont(ui::designFont(QStringLiteral("Times New Roman"), 12));
    ui::placeTwips(Btn_Salir, 5880, 6600, 2775, 735);
    connect(Btn_GuardarGeneral, &QPushButton::clicked, this, &Form_Hipodromos::Btn_GuardarGeneral_Click);
    connect(Btn_Salir, &QPushButton::clicked, this, &Form_Hipodromos::Btn_Salir_Click);

    ConfigTeclas teclas;
    teclas.enterHasta = -1;  // one box: neither Enter nor Backspace moves
    teclas.retroceso = false;
    ConfigurarTextos(ui::FocusYellow, teclas);
    FijarBuscar({true, QStringLiteral("Ingrese el nombre del hipódromo  a buscar "), QStringLiteral("hipodromo"),
                 QStringLiteral("La nacionalidad no existe")});

    ui::onFocusChange(Combo_Clase, [this] { Proteger([this] { LlenarClases(); }); }, {});
    connect(Text_Hipodromo, &QLineEdit::textChanged, this, [this] { Text_Hipodromo_Change(); });
}

void Form_Hipodromos::Form_Load()
{
    CentrarForm(this);
    Llenar_datagrip();
}

// Replaces rs_lista and gives the same list to the grid, so a search also changes the rows that
// Mostrar and DataGrid1_Click work with. The captions, widths and alignments are by column
// position and are set again with each new list. No filter means the whole list.
void Form_Hipodromos::LlenarLista(const std::optional<QString>& filtro)
{
    rs_lista = ListaHipodromos(conexion_central, filtro);
    DataGrid1->setRecordset(rs_lista);
    DataGrid1->setCaptions({QStringLiteral(" ID "), QStringLiteral(" HIPODROMO "), QStringLiteral(" ESTATUS "),
                            QStringLiteral(" CLASE ")});
    DataGrid1->setColumnWidthsTwips({1000, 4000, 1000, 1000});
    for (int c : {0, 2, 3})
        DataGrid1->setColumnAlignment(c, Qt::AlignCenter);
}

void Form_Hipodromos::Llenar_datagrip() { LlenarLista(std::nullopt); }

void Form_Hipodromos::Text_Hipodromo_Change()
{
    // An emptied search box passes an empty text here, not the missing filter that Llenar_datagrip
    // uses.
    Proteger([this] { LlenarLista(Text_Hipodromo->text()); });
}

void Form_Hipodromos::DataGrid1_Click()
{
    Proteger([this] {
        // The row is found by its key in rs_lista, which also makes it the current row, the one
        // Mostrar reads. The values shown are therefore those of the time the list was read; just
        // the existence of the racetrack is checked afresh.
        const qlonglong clave = static_cast<qlonglong>(Val(DataGrid1->keyText()));
        if (!UbicarPorClave(rs_lista, QStringLiteral("id_hipodromo"), clave))
            return;
        // The list was read earlier: a racetrack deleted since then is no
        // longer there, so nothing is shown and the list goes back to its
        // first row.
        if (!HipodromoExiste(conexion_central, clave)) {
            rs_lista->moveFirst();
            return;
        }
        Botones_Libres();
        Desbloqueo();
        Mostrar();
    });
}

void Form_Hipodromos::LIMPIAR()
{
    Text_datos[0]->clear();
    // Removing the selection and emptying the text are both done, since these lists can hold a
    // text that is not among their entries.
    for (QComboBox* c : {Combo1, Combo_Clase}) {
        c->setCurrentIndex(-1);
        c->setEditText(QString());
    }
    // Forgetting the key belongs to clearing: otherwise Modificar or Eliminar on an empty form
    // would still act on the racetrack shown before.
    id_mostrado.reset();
}

void Form_Hipodromos::Desbloqueo()
{
    Text_datos[0]->setEnabled(true);
    Combo1->setEnabled(true);
    Combo_Clase->setEnabled(true);
}

void Form_Hipodromos::Bloquear_Text()
{
    Text_datos[0]->setEnabled(false);
    Combo1->setEnabled(false);
    Combo_Clase->setEnabled(false);
}

// LIMPIAR comes first, so without a current row the form is left empty and without a key. The key
// is set last, once the fields hold the row it stands for.
void Form_Hipodromos::Mostrar()
{
    LIMPIAR();
    Botones_Libres();
    const db::RecordsetPtr rs = rs_lista;
    if (!rs || rs->eof())
        return;
    Text_datos[0]->setText(rs->field(QStringLiteral("hipodromo")).toString());
    // Status 1 is active and whatever else is stored shows as "Baja". Ficha compares with the same
    // word, so the two spellings must stay equal.
    Combo1->setEditText(rs->field(QStringLiteral("estatus")).toLongLong() == 1 ? QStringLiteral("Activo")
                                                                                : QStringLiteral("Baja"));
    Combo_Clase->setEditText(rs->field(QStringLiteral("clase")).toString());
    id_mostrado = rs->field(QStringLiteral("id_hipodromo")).toLongLong();
}

void Form_Hipodromos::LlenarClases()
{
    // Clearing the list also wipes the written text, so it is kept here and restored at the end;
    // otherwise entering the list would lose the class of the racetrack on screen.
    const QString texto = Combo_Clase->currentText();
    Combo_Clase->clear();
    Combo_Clase->addItems(NombresClases(conexion_central));
    Combo_Clase->addItem(QStringLiteral("TODOS"));
    Combo_Clase->setCurrentIndex(-1);
    Combo_Clase->setEditText(texto);
    ui::setBackColor(Combo_Clase, ui::FocusYellow);
}

// Gathers the fields without checking them; the storing functions judge the name and the class and
// answer with a ResultadoHipodromo. An empty status, or one not written exactly "Activo", counts
// as inactive. The key is not part of the record: Modificar passes it separately.
FichaHipodromo Form_Hipodromos::Ficha() const
{
    FichaHipodromo h;
    h.nombre = Text_datos[0]->text();
    h.activo = Combo1->currentText() == QStringLiteral("Activo");
    h.clase = Combo_Clase->currentText();
    return h;
}

void Form_Hipodromos::AvisarClaseInvalida()
{
    ui::msgBox(MensajeClaseInvalida, ui::Buttons::Ok, ui::Icon::Critical, TituloValidacionDatos, this);
    ui::focusAndSelect(Combo_Clase);
}

void Form_Hipodromos::Guardar()
{
    const Escrito<ResultadoHipodromo> r = GuardarHipodromo(conexion_central, Ficha(), rs_lista);
    // The outcome of the write is settled before r.valor is read; if it failed or is unknown, the
    // user has been told and the fields stay as typed.
    if (!AvisarEscrito(r.escritura, QStringLiteral("GUARDAR EL HIPÓDROMO"), QStringLiteral("QUEDÓ GUARDADO"),
                       QStringLiteral("REVISE LA LISTA DE HIPÓDROMOS ANTES DE GUARDARLO DE NUEVO")))
        return;
    switch (r.valor) {
    case ResultadoHipodromo::NombreRepetido:
        ui::msgBox(MensajeNombreExiste, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Información"), this);
        return;
    case ResultadoHipodromo::FaltaNombre:
        ui::msgBox(MensajeRequeridos, ui::Buttons::Ok, ui::Icon::Critical, TituloRequeridos, this);
        MarcarRequerido(Text_datos[0]);
        // The status is marked along with the name when it is empty too, so both gaps show at
        // once.
        if (Combo1->currentText().isEmpty())
            MarcarRequerido(Combo1);
        return;
    case ResultadoHipodromo::ClaseInvalida:
        AvisarClaseInvalida();
        return;
    case ResultadoHipodromo::NoExiste:  // a new racetrack never gives it
    case ResultadoHipodromo::Hecho:
        break;
    }
    ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
               ui::Icon::Information, TituloInformacion, this);
    TrasCambio(Operacion::Guardar);
}

void Form_Hipodromos::Modificar()
{
    // The row is chosen by the key and not by the name, so the name itself can be edited. This is
    // why Mostrar must have set id_mostrado before.
    const Escrito<ResultadoHipodromo> e = ModificarHipodromo(conexion_central, id_mostrado, Ficha());
    if (!AvisarEscrito(e.escritura, QStringLiteral("MODIFICAR EL HIPÓDROMO"), QStringLiteral("QUEDÓ MODIFICADO"),
                       QStringLiteral("REVISE EL HIPÓDROMO ANTES DE MODIFICARLO DE NUEVO")))
        return;
    const ResultadoHipodromo r = e.valor;
    // An invalid class is handled apart, because the message below would say that the racetrack
    // does not exist. It also puts the focus on the class list for correction.
    if (r == ResultadoHipodromo::ClaseInvalida) {
        AvisarClaseInvalida();
        return;
    }
    if (!AvisarResultado(r == ResultadoHipodromo::Hecho ? 1 : 0, MensajeNoExiste,
                         QStringLiteral("Los datos fueron Modificados satisfactoriamente")))
        return;
    TrasCambio(Operacion::Modificar);
}

void Form_Hipodromos::Eliminar()
{
    if (!ConfirmarEliminar())
        return;
    // Deletes the racetrack that was shown, by its key; a name retyped in the box since then makes
    // no difference.
    const Escrito<ResultadoHipodromo> r = EliminarHipodromo(conexion_central, id_mostrado);
    if (!AvisarEscrito(r.escritura, QStringLiteral("ELIMINAR EL HIPÓDROMO"), QStringLiteral("QUEDÓ ELIMINADO"),
                       QStringLiteral("REVISE LA LISTA DE HIPÓDROMOS ANTES DE ELIMINARLO DE NUEVO")))
        return;
    const bool eliminado = r.valor == ResultadoHipodromo::Hecho;
    if (!AvisarResultado(eliminado ? 1 : 0, MensajeNoExiste, QStringLiteral("El Registro fue Eliminado Satisfactoriamente")))
        return;
    TrasCambio(Operacion::Eliminar);
}

void Form_Hipodromos::Command1_Click()
{
    ui::placeTwips(FrameReglas, 120, 120, 9135, 8415);
    FrameReglas->show();
    FrameReglas->raise();
    const QString clase = Combo_Clase->currentText();
    // The label must be set before CargarReglas, which takes the class name from it. From here on
    // the frame works with this name, whatever the class list underneath holds.
    N[13]->setText(clase);
    CargarReglas();
}

void Form_Hipodromos::CargarReglas()
{
    // Emptied before the query: if it fails or finds nothing, the save button meets an empty key
    // and refuses. The key returns only after the boxes have been filled.
    clase_reglas.reset();
    std::optional<TopesDeClase> topes;
    try {
        topes = LeerTopesClase(conexion_central, N[13]->text());
    } catch (const db::DbError&) {
        // As any other failed fill: the frame shows no caps.
    }
    if (topes) {
        for (int i = 0; i < TopesClase::Cantidad; ++i)
            Text_datos2[i]->setText(topes->topes[i].textoNumero());  // the stored digits
        clase_reglas = topes->id_clase;
        return;
    }
    // No class of that name (nor "TODOS", nor an empty text), or a cap
    // missing: the frame must not keep another class's caps, which
    // "GUARDAR CAMBIOS" would then write here.
    for (QLineEdit* caja : Text_datos2)
        caja->clear();
}

void Form_Hipodromos::Btn_GuardarGeneral_Click()
{
    // The boxes are all read before anything is written, so one bad amount stops the whole save
    // and the stored caps stay complete. The target is the key from CargarReglas, not the class
    // name on screen, so the amounts go back to the class they were loaded from.
    Proteger([this] {
        if (!clase_reglas) {
            ui::msgBox(MensajeSinClase, ui::Buttons::Ok, ui::Icon::Critical, TituloInformacion, this);
            return;
        }
        TopesDeClase t;
        t.id_clase = *clase_reglas;
        for (int i = 0; i < TopesClase::Cantidad; ++i) {
            const std::optional<Monto> v = LeerTope(Text_datos2[i]->text());
            if (!v) {
                ui::msgBox(QStringLiteral("\"%1\" no es un monto válido: escriba por ejemplo 1500 o 1500,50 "
                                          "(sin separador de miles).")
                               .arg(QString::fromLatin1(TopesClase::Titulos[i])),
                           ui::Buttons::Ok, ui::Icon::Critical, TituloInformacion, this);
                ui::focusAndSelect(Text_datos2[i]);
                return;
            }
            t.topes[i] = *v;
        }
        const Escrito<bool> r = GuardarTopesClase(conexion_central, t);
        if (!AvisarEscrito(r.escritura, QStringLiteral("GUARDAR LOS TOPES DE PAGO"), QStringLiteral("QUEDARON GUARDADOS"),
                           QStringLiteral("REVISE LOS TOPES DE LA CLASE ANTES DE GUARDARLOS DE NUEVO")))
            return;
        // The write went through without error but found no class with that key, for instance
        // because it was deleted while the frame was open.
        if (!r.valor) {
            ui::msgBox(MensajeClaseNoExiste, ui::Buttons::Ok, ui::Icon::Exclamation, TituloInformacion, this);
            return;
        }
        ui::msgBox(QStringLiteral("Los datos fueron almacenados satisfactoriamente"), ui::Buttons::Ok,
                   ui::Icon::Information, TituloInformacion, this);
    });
}

// Changes not saved stay in the hidden boxes until REGLAS is pressed again, which loads the caps
// anew over them.
void Form_Hipodromos::Btn_Salir_Click() { FrameReglas->hide(); }

// Moves between the caps boxes: Enter, also the one on the keypad, goes to the next box and stays
// in the last; Backspace in an empty box goes back one, and stays in the first. The key is not
// consumed here but passed on to the base class. Since Backspace moves the focus just when its box
// is empty, no typed digit is lost.
bool Form_Hipodromos::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int i = ui::indexOf(Text_datos2, obj);
        if (i >= 0) {
            const auto* ke = static_cast<QKeyEvent*>(ev);
            if ((ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) && i < TopesClase::Cantidad - 1)
                Text_datos2[i + 1]->setFocus(Qt::OtherFocusReason);
            else if (ke->key() == Qt::Key_Backspace && i > 0 && Text_datos2[i]->text().isEmpty())
                Text_datos2[i - 1]->setFocus(Qt::OtherFocusReason);
        }
    }
    return Mantenimiento::eventFilter(obj, ev);
}
