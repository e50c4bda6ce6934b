/*
 * Gives the maintenance windows their common behaviour: the toolbar, record navigation, search,
 * keyboard movement between boxes, and a child menu lent to the main window's bar. A click passes
 * through Proteger, which turns exceptions into a message, and then reaches the virtual methods
 * where each window does its own reading, writing and locking. Button states come from the tables
 * in CambiosBarra, applied by AplicarCambios after each operation. Navigation and search move the
 * cursor of the list that ListaNavegacion returns, and Mostrar then shows the row it stands on.
 * CrearBarra and CrearNavegacion build the controls, and Text_datos must be filled before
 * ConfigurarTextos runs.
 */
#include "masterdata/Mantenimiento.h"

#include <QComboBox>

#include "core/Utilidades.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QClipboard>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QValidator>

#include <exception>
#include <utility>

const QString Mantenimiento::MensajeRequeridos =
    QStringLiteral(" Debe llenar los registros en Amarillo necesariamennte");
const QString Mantenimiento::TituloRequeridos = QStringLiteral("Informacion del Sistema");
const QString Mantenimiento::TituloInformacion = QStringLiteral("Información del Sistema");

namespace {

constexpr bool ON = true;
constexpr bool OFF = false;

// Indices left out of the list stay empty, which AplicarCambios reads as "leave this button as it
// is"; that differs from an explicit OFF.
Mantenimiento::Cambios cambios(std::initializer_list<std::pair<int, bool>> lista)
{
    Mantenimiento::Cambios c{};
    for (const auto& [indice, activo] : lista)
        c[indice] = activo;
    return c;
}

// Refuses a typed character that would make the text longer than the
// limit, and pastes (Ctrl+V, Shift+Insert) only as much as fits; text set
// by the program is left alone.
class LimiteEscritura : public QObject {
public:
    // The box is also the parent, so the filter is destroyed with it and caja_ cannot outlive its
    // target.
    LimiteEscritura(QLineEdit* caja, int largo) : QObject(caja), caja_(caja), largo_(largo) {}

protected:
    bool eventFilter(QObject*, QEvent* ev) override
    {
        if (ev->type() != QEvent::KeyPress)
            return false;
        const auto* ke = static_cast<QKeyEvent*>(ev);
        // Selected text is about to be replaced, so it does not count. With a limit of 10, a full
        // box and 3 characters selected, 10 - (10 - 3) leaves room for 3. A longer stored value
        // gives a negative number, which refuses typing.
        const qsizetype espacio = largo_ - (caja_->text().size() - caja_->selectedText().size());
        if (ke->matches(QKeySequence::Paste)) {
            const QString pegado = QGuiApplication::clipboard()->text();
            // Returning false lets the box carry out its own paste when everything fits.
            if (pegado.size() <= espacio)
                return false;
            // With room for 3, a clipboard of "ABCDE" inserts "ABC". With no room nothing is
            // inserted, and the key is still consumed so that the box does not paste by itself.
            if (espacio > 0)
                caja_->insert(pegado.left(espacio));
            return true;
        }
        const QString texto = ke->text();
        // Backspace, arrows and Ctrl shortcuts carry no printable text or have the modifier set;
        // they must pass, or a full box could not be corrected.
        if (texto.isEmpty() || !texto.at(0).isPrint() || (ke->modifiers() & Qt::ControlModifier))
            return false;
        return texto.size() > espacio;
    }

private:
    QLineEdit* caja_;
    int largo_;
};

// Refuses any other edit (the context menu's paste, a drop) that would make
// a text within the limit longer than it. Text set by the program is not
// validated, so a longer stored value is shown and written back whole.
class LimiteValidador : public QValidator {
public:
    LimiteValidador(int largo, QObject* padre) : QValidator(padre), largo_(largo) {}
    State validate(QString& texto, int&) const override { return texto.size() > largo_ ? Invalid : Acceptable; }

private:
    int largo_;
};

// The main window's menu bar while a child window's own menu stands in it:
// the bar's own entries are hidden and come back, each as it was, when the
// child stops being the active one or closes.
struct BarraPrestada {
    // The bar and the entries belong to other objects and may be destroyed during the loan, hence
    // the guarded pointers.
    QPointer<QMenuBar> barra;
    QPointer<QAction> menu;                                  // the child's menu in the bar
    std::vector<std::pair<QPointer<QAction>, bool>> propias;  // the bar's entries, visible or not
};

// One record for the whole program, so one loan at a time: lending to another child first returns
// the current one.
BarraPrestada& barraPrestada()
{
    static BarraPrestada b;
    return b;
}

// Harmless when nothing is lent: the pointers are null and the list is empty. Clearing the record
// at the end makes a second call do nothing.
void DevolverBarra()
{
    BarraPrestada& b = barraPrestada();
    if (b.barra && b.menu)
        b.barra->removeAction(b.menu);
    for (const auto& [accion, visible] : b.propias) {
        if (accion)
            accion->setVisible(visible);
    }
    b = BarraPrestada{};
}

void PrestarBarra(QMenuBar* barra, QMenu* menu)
{
    BarraPrestada& b = barraPrestada();
    // The window already has the bar, as when its activation is reported twice, so there is
    // nothing to swap.
    if (b.barra == barra && b.menu == menu->menuAction())
        return;
    // Must come before the entries are saved. Otherwise the bar's own entries would be recorded as
    // hidden, and the previous child's menu would be taken for one of them.
    DevolverBarra();
    b.barra = barra;
    b.menu = menu->menuAction();
    for (QAction* a : barra->actions()) {
        // The visibility has to be read before the next line hides the entry, so that one that was
        // already hidden comes back hidden.
        b.propias.emplace_back(a, a->isVisible());
        a->setVisible(false);
    }
    menu->menuAction()->setVisible(true);
    // Added after the loop so that the child's menu is neither hidden nor saved among the bar's
    // own entries.
    barra->addAction(menu->menuAction());
}

// The menu bar of the main window that holds `area` shows the menu of the
// area's current child when it has one, else its own menus.
void MenuDelHijoActual(QMdiArea* area)
{
    auto* principal = qobject_cast<QMainWindow*>(area->window());
    if (!principal)
        return;
    QMdiSubWindow* actual = area->currentSubWindow();
    // Without a current child, or with one that is not a Mantenimiento, this is null and the bar
    // gets its own entries back.
    auto* hijo = actual ? qobject_cast<Mantenimiento*>(actual->widget()) : nullptr;
    if (hijo && hijo->acciones_menu)
        PrestarBarra(principal->menuBar(), hijo->acciones_menu);
    else
        DevolverBarra();
}

const char* const kMenuHijoConectado = "morvik_menu_hijo";

}  // namespace

Mantenimiento::~Mantenimiento()
{
    // The menu is a child of this window and dies after this body. Returning the bar now, while
    // its action still exists, keeps the main window from being left with its own entries hidden.
    // A loan to another window is not touched.
    if (acciones_menu && barraPrestada().menu == acciones_menu->menuAction())
        DevolverBarra();
}

// The menu is only built here; showEvent and later activations put it in the main window's bar.
void Mantenimiento::CrearMenuAcciones(const QStringList& items)
{
    acciones_menu = new QMenu(QStringLiteral("Acciones"), this);
    acciones_menu->setObjectName(QStringLiteral("acciones_menu"));
    for (const QString& texto : items)
        acciones_menu->addAction(texto);
}

// Both guards are needed: the key filter can shorten a paste to what fits, while the validator can
// only accept or refuse an edit but also sees those that do not come from the keyboard.
void Mantenimiento::LimitarEscritura(QLineEdit* caja, int largo)
{
    caja->installEventFilter(new LimiteEscritura(caja, largo));
    caja->setValidator(new LimiteValidador(largo, caja));
}

// Each case lists only the buttons that change, so the result depends on the state before it. For
// Usuarios, Nuevo turns Modificar and Eliminar off; Guardar then turns Guardar and Cancelar off
// and Buscar on, and the first two stay off. BotonNuevo and BotonVolver appear in no case, so they
// keep their initial state.
Mantenimiento::Cambios Mantenimiento::CambiosBarra(Reglas reglas, Operacion op)
{
    if (reglas == Reglas::Usuarios) {
        switch (op) {
        case Operacion::Nuevo:
            return cambios({{BotonGuardar, ON}, {BotonModificar, OFF}, {BotonBuscar, OFF}, {BotonEliminar, OFF},
                            {BotonCancelar, ON}});
        case Operacion::Mostrar:
            return cambios({{BotonGuardar, OFF}, {BotonModificar, ON}, {BotonEliminar, ON}});
        case Operacion::Guardar:
            return cambios({{BotonGuardar, OFF}, {BotonBuscar, ON}, {BotonCancelar, OFF}});
        case Operacion::Modificar:
        case Operacion::Eliminar:
            return cambios({{BotonModificar, OFF}, {BotonEliminar, OFF}});
        case Operacion::Cancelar:
            return cambios({{BotonGuardar, OFF}, {BotonBuscar, ON}, {BotonCancelar, OFF}});
        }
    } else {
        // Racetracks and centres: "Cancelar Guardar" is never enabled.
        switch (op) {
        case Operacion::Nuevo:
            return cambios({{BotonGuardar, ON}, {BotonModificar, OFF}, {BotonBuscar, OFF}, {BotonEliminar, ON}});
        case Operacion::Mostrar:
            return cambios({{BotonGuardar, OFF}, {BotonModificar, ON}, {BotonBuscar, ON}, {BotonEliminar, ON}});
        case Operacion::Guardar:
            return cambios({{BotonGuardar, OFF}, {BotonModificar, ON}, {BotonEliminar, OFF}});
        case Operacion::Modificar:
            return cambios({{BotonModificar, OFF}, {BotonEliminar, OFF}});
        case Operacion::Eliminar:
            return cambios({{BotonBuscar, OFF}, {BotonEliminar, OFF}});
        case Operacion::Cancelar:
            return cambios({{BotonGuardar, OFF}, {BotonModificar, ON}, {BotonBuscar, OFF}});
        }
    }
    return {};
}

std::array<bool, 8> Mantenimiento::EstadoInicial(bool buscarActivo)
{
    // Position 0 is unused because buttons are numbered from 1. At first only Nuevo Registro (1),
    // Volver al menu (7) and, if asked for, Buscar (4) are enabled.
    return {false, true, false, false, buscarActivo, false, false, true};
}

Mantenimiento::Mantenimiento(Reglas reglas, bool buscarActivo, QWidget* parent)
    : QWidget(parent), reglas_(reglas), buscarActivo_(buscarActivo)
{
    buscar_.activo = buscarActivo;
}

void Mantenimiento::CrearBarra(int anchoTwips, int altoTwips)
{
    Toolbar1 = new QToolBar(this);
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setIconSize(QSize(24, 24));
    ui::placeTwips(Toolbar1, 0, 0, anchoTwips, altoTwips);
    // The order fixes the numbers: entry i - 1 becomes button i, the number that
    // Toolbar1_ButtonClick and the change tables work with. Moving a row would attach its text to
    // another action.
    const struct {
        const char* texto;
        QStyle::StandardPixmap imagen;
    } botones[] = {
        {"Nuevo Registro", QStyle::SP_FileIcon},
        {"Guardar", QStyle::SP_DialogSaveButton},
        {"Modificar", QStyle::SP_FileDialogDetailedView},
        {"Buscar ", QStyle::SP_FileDialogContentsView},
        {"Eliminar un Registro", QStyle::SP_TrashIcon},
        {"Cancelar Guardar", QStyle::SP_DialogCancelButton},
        {"Volver al menu", QStyle::SP_ArrowBack},
    };
    const auto inicial = EstadoInicial(buscarActivo_);
    for (int i = 1; i <= 7; ++i) {
        const QString texto = QString::fromUtf8(botones[i - 1].texto);
        QAction* a = Toolbar1->addAction(style()->standardIcon(botones[i - 1].imagen), texto);
        a->setToolTip(texto);
        a->setEnabled(inicial[i]);
        // The number is captured by value, so each action keeps its own after the loop moves on.
        connect(a, &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i); });
        Botones[i] = a;
    }
}

void Mantenimiento::CrearNavegacion(QWidget* contenedor, int xTwips, int yTwips, int pasoTwips)
{
    // Each row holds the address of the member that will receive its button and the method its
    // click calls, so one loop builds all four.
    const struct {
        QPushButton** boton;
        const char* nombre;
        const char* ayuda;
        QStyle::StandardPixmap imagen;
        void (Mantenimiento::*click)();
    } botones[] = {
        {&boton_first, "boton_first", "Primer Registro", QStyle::SP_MediaSkipBackward, &Mantenimiento::boton_first_Click},
        {&boton_previous, "boton_previous", "Registro Previo", QStyle::SP_MediaSeekBackward,
         &Mantenimiento::boton_previous_Click},
        {&boton_next, "boton_next", "Registro Próximo", QStyle::SP_MediaSeekForward, &Mantenimiento::boton_next_Click},
        {&boton_last, "boton_last", "Registro Último", QStyle::SP_MediaSkipForward, &Mantenimiento::boton_last_Click},
    };
    int x = xTwips;
    for (const auto& b : botones) {
        auto* p = new QPushButton(contenedor);
        p->setObjectName(QString::fromLatin1(b.nombre));
        p->setToolTip(QString::fromUtf8(b.ayuda));
        p->setIcon(style()->standardIcon(b.imagen));
        ui::placeTwips(p, x, yTwips, 555, 555);
        connect(p, &QPushButton::clicked, this, b.click);
        *b.boton = p;
        // With xTwips 100 and pasoTwips 600 the buttons start at 100, 700, 1300 and 1900. They are
        // 555 wide, so a smaller step would make them overlap.
        x += pasoTwips;
    }
}

void Mantenimiento::ConfigurarTextos(quint32 colorFoco, const ConfigTeclas& teclas)
{
    teclas_ = teclas;
    // Only boxes already in Text_datos get the focus colours and the key handling of eventFilter;
    // one added later would have neither.
    for (QLineEdit* t : Text_datos) {
        ui::attachFocusColors(t, colorFoco, ui::LostWhite);
        t->installEventFilter(this);
    }
}

bool Mantenimiento::BotonActivo(int indice) const
{
    // Also false for a number outside 1 to 7 and before CrearBarra has made the buttons.
    return indice >= 1 && indice <= 7 && Botones[indice] && Botones[indice]->isEnabled();
}

void Mantenimiento::ActivarBoton(int indice, bool activo)
{
    if (indice >= 1 && indice <= 7 && Botones[indice])
        Botones[indice]->setEnabled(activo);
}

void Mantenimiento::AplicarCambios(Operacion op)
{
    const Cambios c = CambiosBarra(reglas_, op);
    for (int i = 1; i <= 7; ++i) {
        if (c[i])
            ActivarBoton(i, *c[i]);
    }
}

void Mantenimiento::MarcarRequerido(QWidget* campo) { ui::setBackColor(campo, ColorRequerido); }

void Mantenimiento::MostrarError(const db::DbError& e)
{
    ui::msgBox(QStringLiteral("No se pudo completar la operación: %1").arg(e.message()), ui::Buttons::Ok,
               ui::Icon::Critical, windowTitle(), this);
}

// Slots run their work through here because an exception must not escape into Qt's event handling.
// The action stops where it threw, and what it had already done stays done.
void Mantenimiento::Proteger(const std::function<void()>& accion)
{
    try {
        accion();
    } catch (const db::DbError& e) {
        MostrarError(e);
    } catch (const std::exception& e) {
        ui::msgBox(QStringLiteral("No se pudo completar la operación: %1").arg(QString::fromLocal8Bit(e.what())),
                   ui::Buttons::Ok, ui::Icon::Critical, windowTitle(), this);
    }
}

bool Mantenimiento::ListaConFilas(const db::RecordsetPtr& lista)
{
    return lista && lista->isOpen() && lista->recordCount() > 0;
}

// Moves the list's own cursor: on success it rests on the row found, otherwise on the first row. A
// list without rows is left untouched.
bool Mantenimiento::UbicarPorClave(const db::RecordsetPtr& lista, const QString& columna, qlonglong clave)
{
    if (!ListaConFilas(lista))
        return false;
    for (lista->moveFirst(); !lista->eof(); lista->moveNext()) {
        if (lista->field(columna).toLongLong() == clave)
            return true;
    }
    lista->moveFirst();
    return false;
}

void Mantenimiento::Toolbar1_ButtonClick(int indice)
{
    // Checked again here because the method can also be called directly; a disabled button's
    // number then does nothing.
    if (!BotonActivo(indice))
        return;
    Proteger([this, indice] {
        switch (indice) {
        case BotonNuevo: Nuevo(); break;
        case BotonGuardar: Guardar(); break;
        case BotonModificar: Modificar(); break;
        case BotonBuscar: Buscar(); break;
        case BotonEliminar: Eliminar(); break;
        case BotonCancelar: Cancelar(); break;
        case BotonVolver: close(); break;
        default: break;
        }
    });
}

void Mantenimiento::boton_first_Click() { Navegar(0); }
void Mantenimiento::boton_previous_Click() { Navegar(1); }
void Mantenimiento::boton_next_Click() { Navegar(2); }
void Mantenimiento::boton_last_Click() { Navegar(3); }

void Mantenimiento::Navegar(int como)
{
    Proteger([this, como] {
        const db::RecordsetPtr rs = ListaNavegacion();
        if (!ListaConFilas(rs))
            return;  // nothing to move within
        // Set when the step ran past an end. On the first of 5 rows, Previo passes the start,
        // returns to row 1 and shows it again, but the buttons keep their state.
        bool fuera = false;
        switch (como) {
        case 0:
            rs->moveFirst();
            break;
        case 1:
            rs->movePrevious();
            // Beyond the ends there is no current row, so the cursor must be back on one before
            // Mostrar reads it; the eof test below does the same for the other end.
            if (rs->bof()) {
                rs->moveFirst();
                fuera = true;
            }
            break;
        case 2:
            rs->moveNext();
            if (rs->eof()) {
                rs->moveLast();
                fuera = true;
            }
            break;
        default:
            rs->moveLast();
            break;
        }
        Desbloqueo();
        Mostrar();
        if (!fuera)
            Botones_Libres();
    });
}

void Mantenimiento::Nuevo()
{
    AplicarCambios(Operacion::Nuevo);
    // Unlocking has to precede setFocus below, because a disabled box does not take the focus.
    Desbloqueo();
    LIMPIAR();
    if (!Text_datos.empty())
        Text_datos[0]->setFocus(Qt::OtherFocusReason);
}

void Mantenimiento::Cancelar()
{
    AplicarCambios(Operacion::Cancelar);
    LIMPIAR();
    Bloquear_Text();
}

void Mantenimiento::Botones_Libres() { AplicarCambios(Operacion::Mostrar); }

void Mantenimiento::Buscar()
{
    if (!buscar_.activo)
        return;
    const QString texto = ui::inputBox(buscar_.prompt, QStringLiteral("buscar"), QString(), this);
    const db::RecordsetPtr rs = ListaNavegacion();
    if (!ListaConFilas(rs))
        return;
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        // An exact, case-sensitive match on the field's text; part of a value finds nothing. The
        // cursor stays on the row found, so navigation goes on from there.
        if (rs->field(buscar_.columna).toString() == texto) {
            Botones_Libres();
            Desbloqueo();
            Mostrar();
            return;
        }
    }
    // The loop ended past the last row, so the cursor is put back on a valid one.
    rs->moveFirst();
    ui::msgBox(buscar_.noEncontrado, ui::Buttons::Ok, ui::Icon::Information, QString(), this);
}

bool Mantenimiento::eventFilter(QObject* obj, QEvent* ev)
{
    if (ev->type() == QEvent::KeyPress) {
        const int i = [&] {
            for (std::size_t k = 0; k < Text_datos.size(); ++k)
                if (Text_datos[k] == obj)
                    return static_cast<int>(k);
            return -1;
        }();
        if (i >= 0) {
            const auto* ke = static_cast<QKeyEvent*>(ev);
            QWidget* destino = nullptr;
            if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
                // With enterHasta 2 and four boxes, Enter goes from 0 to 1 and from 1 to 2, from 2
                // to the control in despues, and does nothing in 3.
                if (i < teclas_.enterHasta && i + 1 < static_cast<int>(Text_datos.size()))
                    destino = Text_datos[i + 1];
                else if (i == teclas_.enterHasta)
                    destino = teclas_.despues;
            } else if (ke->key() == Qt::Key_Backspace && teclas_.retroceso && i > 0 && Text_datos[i]->text().isEmpty()) {
                // Reached only from an empty box, so Backspace keeps deleting while there is text.
                destino = Text_datos[i - 1];
            }
            // A locked box takes no focus: the focus then stays.
            if (destino && destino->isEnabled()) {
                destino->setFocus(Qt::OtherFocusReason);
                if (teclas_.seleccionar)
                    ui::selectAllText(destino);
            }
        }
    }
    // The key is not consumed: it still reaches the box it was typed in, even when the focus has
    // moved.
    return QWidget::eventFilter(obj, ev);
}

void Mantenimiento::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    auto* marco = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (marco && acciones_menu) {
        if (QMdiArea* area = marco->mdiArea()) {
            // One connection per child area serves every window with a menu.
            if (!area->property(kMenuHijoConectado).toBool()) {
                // The mark is stored on the area itself, so later windows in it find it and do not
                // connect again. The area is also the connection's context, which ends with it.
                area->setProperty(kMenuHijoConectado, true);
                connect(area, &QMdiArea::subWindowActivated, area, [area] { MenuDelHijoActual(area); });
            }
            QPointer<QMdiArea> a(area);
            // Waits until the current event has been handled, so that the area's current child is
            // looked up afterwards; the guarded pointer covers an area destroyed meanwhile.
            QTimer::singleShot(0, area, [a] {
                if (a)
                    MenuDelHijoActual(a);
            });
        }
    }
    if (!marco || colocacion_ == Colocacion::Libre)
        return;
    QPointer<QMdiSubWindow> m(marco);
    const Colocacion c = colocacion_;
    // Placement is deferred too, and the window may close before it runs. The lambda therefore
    // holds a guarded frame and a copy of the placement instead of this.
    QTimer::singleShot(0, marco, [m, c] {
        if (!m)
            return;
        if (c == Colocacion::Maximizada) {
            if (!m->isMaximized())
                m->showMaximized();
        } else {
            FijarMarcoCentrado(m);
        }
    });
}

void Mantenimiento::resizeEvent(QResizeEvent* ev)
{
    QWidget::resizeEvent(ev);
    // Resize events can arrive before CrearBarra has run, when there is no toolbar yet.
    if (Toolbar1)
        Toolbar1->resize(width(), Toolbar1->height());
}

bool Mantenimiento::AvisarResultado(qlonglong filas, const QString& noExiste, const QString& exito)
{
    if (filas == 0) {
        ui::msgBox(noExiste, ui::Buttons::Ok, ui::Icon::Exclamation, TituloInformacion, this);
        return false;
    }
    ui::msgBox(exito, ui::Buttons::Ok, ui::Icon::Information, TituloInformacion, this);
    return true;
}

// Success returns true without a message, leaving that to the caller; every other outcome is
// explained here and returns false.
bool Mantenimiento::AvisarEscrito(const ResultadoEscritura& r, const QString& alHacer, const QString& quedo,
                                  const QString& revise)
{
    if (r.desenlace == Desenlace::Hecho)
        return true;
    AvisarEscritura(r, TextosMaestro(TituloInformacion, alHacer, quedo, revise), this);
    return false;
}

bool Mantenimiento::ConfirmarEliminar()
{
    // Anything but an explicit Yes counts as a refusal.
    return ui::msgBox(QStringLiteral(" ¿Esta usted seguro de querer borrar este registro?"), ui::Buttons::YesNo,
                      ui::Icon::Question, QStringLiteral("confirmar"), this) == ui::Answer::Yes;
}

QComboBox* Mantenimiento::NuevaLista(QWidget* padre, const QString& nombre)
{
    auto* c = ui::editableCombo(padre, nombre);
    return c;
}

// Closes a completed write. The order of clearing, locking and refilling differs by operation, and
// an operation not listed changes only the buttons.
void Mantenimiento::TrasCambio(Operacion op)
{
    switch (op) {
    case Operacion::Guardar:
        Llenar_datagrip();
        LIMPIAR();
        Bloquear_Text();
        break;
    case Operacion::Modificar:
        LIMPIAR();
        Bloquear_Text();
        Llenar_datagrip();
        break;
    case Operacion::Eliminar:
        Bloquear_Text();
        LIMPIAR();
        Llenar_datagrip();
        break;
    default:
        break;
    }
    // Runs last so that the table has the final say over any button state set by the overrides
    // called above.
    AplicarCambios(op);
}
