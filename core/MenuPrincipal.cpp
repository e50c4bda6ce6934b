#include "core/MenuPrincipal.h"

#include "core/BDLocal.h"
#include "core/ConfImpresora.h"
#include "core/ConfiguracionGeneral.h"
#include "core/Form_ConfImpresion.h"
#include "core/Form_ConfiguracionGeneral.h"
#include "core/Ingreso.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "core/Utilidades.h"
#include "platform/sys/System.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Twips.h"

#include <QAction>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QWindow>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The open windows that hid the toolbar when they opened: while one of them
// other than the window closing now is open, the toolbar stays hidden. The
// closing window is seen by an event filter before its own close handling
// (which restores the main window) runs.
class BarraOculta : public QObject {
public:
    explicit BarraOculta(QObject* padre) : QObject(padre) { setObjectName(QStringLiteral("BarraOculta")); }
    void vigilar(QWidget* w) { w->installEventFilter(this); }
    void ocultadaPor(QWidget* w)
    {
        ventanas_.removeIf([](const QPointer<QWidget>& v) { return v.isNull(); });
        if (!ventanas_.contains(w))
            ventanas_ << w;
    }
    bool retenida() const
    {
        for (const QPointer<QWidget>& w : ventanas_)
            if (w && !w->isHidden() && w != cerrando_)
                return true;
        return false;
    }

protected:
    bool eventFilter(QObject* o, QEvent* ev) override
    {
        if (ev->type() == QEvent::Close && o->isWidgetType()) {
            cerrando_ = static_cast<QWidget*>(o);
            // Only for the handling of this closing.
            QTimer::singleShot(0, this, [this] { cerrando_ = nullptr; });
        }
        return false;
    }

private:
    QList<QPointer<QWidget>> ventanas_;
    QPointer<QWidget> cerrando_;
};

BarraOculta* barraOculta(const Form_MenuPrincipal* m)
{
    return dynamic_cast<BarraOculta*>(m->findChild<QObject*>(QStringLiteral("BarraOculta"), Qt::FindDirectChildrenOnly));
}

// Shows the toolbar unless an open window still keeps it hidden.
void devolverBarra(Form_MenuPrincipal* m)
{
    const BarraOculta* b = barraOculta(m);
    m->Toolbar1->setVisible(!(b && b->retenida()));
}

// The places in the menus. Each subsystem registers its items
// (RegistrarElementoMenu, core/Ventanas.h) beside its windows, naming its
// menu and its position; the items of the bar today sit at 10, 20, 30...
// of their menu (`grep -rn -A3 RegistrarElementoMenu --include=*.cpp
// --include=*.h .` shows them all), and a new item takes a free position
// between its neighbours. The separators are the main window's own, at the
// positions below: a new last item of "Reportes" stays before 90, which
// ends that menu.
struct Separador {
    MenuBarra menu;
    int posicion;
    QAction* Form_MenuPrincipal::*miembro;
};
const Separador Separadores[] = {
    {MenuBarra::Acciones, 15, &Form_MenuPrincipal::linea},
    {MenuBarra::Administracion, 15, &Form_MenuPrincipal::liena4},
    {MenuBarra::Administracion, 25, &Form_MenuPrincipal::linea3},
    {MenuBarra::Reportes, 90, &Form_MenuPrincipal::linea2},
};

const QString TituloMenu = QStringLiteral("MENU PRINCIPAL -  ");
const QString SinAcceso = QStringLiteral(" Usted no posee acceso a esta parte del sistema");

}  // namespace

void Form_MenuPrincipal::Restaurar(FormaRestauracion forma)
{
    switch (forma) {
    case FormaRestauracion::Completa:
        Timer_Activo->start();
        devolverBarra(this);
        setWindowTitle(TituloMenu + nombre_ch_actual);
        break;
    case FormaRestauracion::Venta:
        devolverBarra(this);
        setWindowTitle(Tag);
        break;
    case FormaRestauracion::Administradores:
        if (NivelEntre(nivel_usuario_actual, {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto})) {
            devolverBarra(this);
            setWindowTitle(TituloMenu + nombre_ch_actual);
        }
        break;
    }
}

Form_MenuPrincipal::Form_MenuPrincipal(QWidget* parent) : QMainWindow(parent)
{
    PonerAnfitrionVentanas(this);
    new BarraOculta(this);
    setObjectName(QStringLiteral("Form_MenuPrincipal"));
    setWindowTitle(QStringLiteral("MENU PRINCIPAL - MORVIK"));
    // The window takes the screen's available size itself: without a
    // window manager nobody maximises it (showMaximized asks one to), and
    // the child windows would be cut under the status line.
    ocuparPantalla();

    auto* central = new QWidget(this);
    auto* lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    lay->setSpacing(0);
    Areas = new QMdiArea(central);
    Areas->setBackground(QBrush(QColor(Qt::white)));
    // A window opened over a maximised one (the sales window) comes at its
    // own size, and the maximised one keeps its size.
    Areas->setOption(QMdiArea::DontMaximizeSubWindowOnActivation);
    lay->addWidget(Areas, 1);
    // The download bar: a picture with its tool tip and no action of its own.
    Picture1 = new QWidget(central);
    Picture1->setFixedHeight(ui::twipsToPixels(495));
    ui::setBackColor(Picture1, 0x00800080);
    auto* barra = new QHBoxLayout(Picture1);
    barra->setContentsMargins(0, 0, 0, 0);
    Image1 = new QLabel(Picture1);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(ui::twipsToPixels(480)));
    Image1->setToolTip(QStringLiteral("DESCARGAR"));
    barra->addWidget(Image1);
    barra->addStretch(1);
    Picture1->hide();
    lay->addWidget(Picture1);
    setCentralWidget(central);

    QMenuBar* mb = menuBar();
    acciones_menu = mb->addMenu(QStringLiteral("Accio&nes"));
    aplicaciones_menu = mb->addMenu(QStringLiteral("A&plicaciones"));
    admin_menu = mb->addMenu(QStringLiteral("&Administración"));
    reportes_admin = mb->addMenu(QStringLiteral("&Reportes"));
    conf_menu_pc = mb->addMenu(QStringLiteral("Con&figuración"));
    acer_mnu = mb->addMenu(QStringLiteral("Acerca"));
    ponerMenus();

    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    // Only the menu items and the closing windows show and hide the toolbar:
    // no right-click menu on the toolbar or menu bar to do it by hand.
    setContextMenuPolicy(Qt::NoContextMenu);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    const QStyle::StandardPixmap iconos[3] = {QStyle::SP_FileDialogListView, QStyle::SP_DirHomeIcon,
                                              QStyle::SP_DialogCloseButton};
    const QString textos[3] = {QStringLiteral("Venta"), QStringLiteral("Subasta"), QStringLiteral("Salir del Sistema")};
    for (int i = 0; i < 3; ++i) {
        Botones[i] = Toolbar1->addAction(style()->standardIcon(iconos[i]), textos[i]);
        connect(Botones[i], &QAction::triggered, this, [this, i] { Toolbar1_ButtonClick(i + 1); });
    }

    const QString disenio[7] = {QString(), QString(), QStringLiteral("Empresa Administradora"), QStringLiteral("Usuario"),
                                QStringLiteral("Nombre"), QStringLiteral("Nivel"), QStringLiteral("Centro Hípico")};
    for (int i = 0; i < 7; ++i) {
        Panel[i] = new QLabel(disenio[i], this);
        Panel[i]->setFrameShape(QFrame::Panel);
        Panel[i]->setFrameShadow(QFrame::Sunken);
        statusBar()->addWidget(Panel[i], i >= 2 ? 1 : 0);
    }
    auto* reloj = new QTimer(this);
    auto tic = [this] {
        const QDateTime ahora = QDateTime::currentDateTime();
        Panel[0]->setText(ahora.toString(QStringLiteral("hh:mm AP")));
        Panel[1]->setText(ahora.toString(QStringLiteral("dd/MM/yyyy")));
    };
    connect(reloj, &QTimer::timeout, this, tic);
    tic();
    reloj->start(1000);

    Timer_Activo = new QTimer(this);
    Timer_Activo->setInterval(60000);
    connect(Timer_Activo, &QTimer::timeout, this, &Form_MenuPrincipal::Timer_Activo_Timer);
    Timer_Activo->start();
}

void Form_MenuPrincipal::ocuparPantalla()
{
    const QScreen* pantalla = screen();
    if (!pantalla)
        return;
    const QMargins marco = windowHandle() ? windowHandle()->frameMargins() : QMargins();
    setGeometry(pantalla->availableGeometry().marginsRemoved(marco));
    tomada_ = geometry();
}

void Form_MenuPrincipal::showEvent(QShowEvent* ev)
{
    QMainWindow::showEvent(ev);
    // Shown the first time: its frame is known now. A maximised window is
    // the window manager's to size, and one sized since it was made keeps
    // that size.
    if (!pantallaOcupada_ && geometry() == tomada_ && !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        ocuparPantalla();
    pantallaOcupada_ = true;
}

Form_MenuPrincipal::~Form_MenuPrincipal()
{
    QuitarAnfitrionVentanas(this);
}

QMenu* Form_MenuPrincipal::menuDe(MenuBarra menu) const
{
    switch (menu) {
    case MenuBarra::Acciones:
        return acciones_menu;
    case MenuBarra::Aplicaciones:
        return aplicaciones_menu;
    case MenuBarra::Administracion:
        return admin_menu;
    case MenuBarra::Reportes:
        return reportes_admin;
    case MenuBarra::Configuracion:
        return conf_menu_pc;
    case MenuBarra::Acerca:
        return acer_mnu;
    }
    return nullptr;
}

// Lays out the registered items and the separators, each menu in the order
// of the positions.
void Form_MenuPrincipal::ponerMenus()
{
    struct Lugar {
        MenuBarra menu;
        int posicion;
        const Separador* separador;  // or the item below
        const ElementoMenu* elemento;
    };
    const std::vector<ElementoMenu> registrados = ElementosMenu();
    std::vector<Lugar> lugares;
    for (const Separador& s : Separadores)
        lugares.push_back({s.menu, s.posicion, &s, nullptr});
    for (const ElementoMenu& e : registrados)
        lugares.push_back({e.menu, e.posicion, nullptr, &e});
    // Stable: registrados is already in order, and a separator comes before
    // an item that takes its very position.
    std::stable_sort(lugares.begin(), lugares.end(), [](const Lugar& a, const Lugar& b) {
        return std::pair(int(a.menu), a.posicion) < std::pair(int(b.menu), b.posicion);
    });
    for (const Lugar& l : lugares) {
        QMenu* menu = menuDe(l.menu);
        if (l.separador) {
            this->*(l.separador->miembro) = menu->addSeparator();
            continue;
        }
        const ElementoMenu& e = *l.elemento;
        QAction* a = menu->addAction(e.texto);
        a->setObjectName(e.nombre);
        if (!e.atajo.isEmpty())
            a->setShortcut(e.atajo);
        if (e.marcado) {
            // Drawn with a check mark it keeps: choosing it does not clear it.
            a->setCheckable(true);
            a->setChecked(true);
            connect(a, &QAction::toggled, a, [a](bool marcada) {
                if (!marcada)
                    a->setChecked(true);
            });
        }
        const QString nombre = e.nombre;
        connect(a, &QAction::triggered, this, [this, nombre] { Elegir(nombre); });
        elementos_[nombre] = {e, a};
    }
    // The reports menu ends with a separator line, drawn like any other.
    reportes_admin->setSeparatorsCollapsible(false);
}

QAction* Form_MenuPrincipal::Elemento(const QString& nombre) const
{
    const auto it = elementos_.find(nombre);
    return it == elementos_.end() ? nullptr : it->second.second;
}

void Form_MenuPrincipal::Elegir(const QString& nombre)
{
    const auto it = elementos_.find(nombre);
    if (it == elementos_.end())
        return;
    // A copy: what it runs may register the items again.
    const ElementoMenu e = it->second.first;
    if (e.accion)
        e.accion(this);
    else
        abrir(e.ventana, e.apertura);
}

void Form_MenuPrincipal::ponerMenusPorNivel()
{
    const QString& n = nivel_usuario_actual;
    // acciones, aplicaciones, admin, reportes, conf; buttons Venta, Subasta, Salir.
    struct Fila {
        bool aplicaciones, admin, reportes, venta, subasta, salir;
    };
    Fila f{true, false, false, true, false, true};  // the clerk's, and any other level
    if (n == NivelUsuario::Gerente)
        f = {true, false, true, true, true, true};
    else if (n == NivelUsuario::Subasta)
        f = {false, false, false, false, true, true};
    else if (n == NivelUsuario::Supervisor)
        f = {false, false, true, false, false, false};
    else if (n == NivelUsuario::Administrador || n == NivelUsuario::AdministradorOculto)
        f = {true, true, true, true, true, true};
    acciones_menu->menuAction()->setVisible(true);
    aplicaciones_menu->menuAction()->setVisible(f.aplicaciones);
    admin_menu->menuAction()->setVisible(f.admin);
    for (const auto& [nombre, e] : elementos_)
        e.second->setVisible(!e.first.ocultoPara.contains(n));
    reportes_admin->menuAction()->setVisible(f.reportes);
    conf_menu_pc->menuAction()->setVisible(true);
    acer_mnu->menuAction()->setVisible(false);  // decided by the configuration row
    Botones[0]->setEnabled(f.venta);
    Botones[1]->setEnabled(f.subasta);
    Botones[2]->setEnabled(f.salir);
}

void Form_MenuPrincipal::Form_Load()
{
    setWindowTitle(TituloMenu + nombre_ch_actual);
    ponerMenusPorNivel();
    const auto falla = [this] {
        ui::msgBox(QStringLiteral("NO TIENE INSTALADO TODOS LOS COMPONENTES PARA LOS REPORTES"), ui::Buttons::Ok,
                   ui::Icon::Critical, QStringLiteral("CONTACTE CON SOPORTE TECNICO"), this);
    };
    if (NivelEntre(nivel_usuario_actual, {NivelUsuario::Administrador, NivelUsuario::Supervisor,
                                          NivelUsuario::AdministradorOculto, NivelUsuario::Gerente})) {
        try {
            Conectar_BDLocal();
        } catch (const std::exception&) {
            // The workstation's printer settings are read all the same:
            // without them its tickets would silently stop printing.
            LeerConfImpresion();
            falla();
            return;
        }
    }
    try {
        cargarResto();
    } catch (const std::exception&) {
        falla();
    }
}

void Form_MenuPrincipal::cargarResto()
{
    const ConfiguracionGeneral c = ConfiguracionAbierta();
    direccionDescarga = c.web;
    acer_mnu->menuAction()->setVisible(c.ver_derechosa);
    Panel[2]->setText(c.empresa);
    Panel[3]->setText(usuario_actual);
    Panel[4]->setText(nombre_usuario_actual);
    Panel[5]->setText(nivel_usuario_actual);
    Panel[6]->setText(nombre_ch_actual);

    if (NivelEntre(nivel_usuario_actual, {NivelUsuario::Gerente, NivelUsuario::Administrador, NivelUsuario::Supervisor}) &&
        c.mora)
        ui::msgBox(c.mensaje, ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("ATENCION MENSAJE DEL ADMINISTRADOR"), this);

    if (!LeerConfImpresion())
        throw std::runtime_error("sin configuración de impresora");

    if (c.version > VersionPrograma) {
        const ui::Answer r = ui::msgBox(QStringLiteral("Ya existe una nueva versión del sistema, ¿desea descargarla ahora?"),
                                        ui::Buttons::YesNo, ui::Icon::Question,
                                        QStringLiteral("Actualización de Sistema"), this);
        if (r == ui::Answer::Yes) {
            if (sys::openAddress(direccionDescarga)) {
                TerminarPrograma();
                return;
            }
            ui::msgBox(QStringLiteral("La dirección de descarga no es válida: %1").arg(direccionDescarga),
                       ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Actualización de Sistema"), this);
        }
        Picture1->show();
    }
}

void Form_MenuPrincipal::Timer_Activo_Timer()
{
    try {
        Abrir_Configuracion();
    } catch (const db::DbError&) {
        // The next tick tries again. Until then rs_configuracion holds an
        // unopened result, as after any failed open into a slot.
    }
}

void Form_MenuPrincipal::Actualizar_Parametros() { ::Actualizar_Parametros(); }

QWidget* Form_MenuPrincipal::VentanaAbierta(const QString& nombre) const
{
    const auto it = abiertas_.find(nombre);
    return it == abiertas_.end() ? nullptr : it.value().data();
}

QWidget* Form_MenuPrincipal::MostrarVentana(const QString& nombre)
{
    if (QWidget* w = VentanaAbierta(nombre)) {
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            Areas->setActiveSubWindow(sub);
        w->raise();
        w->activateWindow();
        return w;
    }
    const RegistroVentana* r = BuscarVentana(nombre);
    if (!r)
        return nullptr;
    // The factory may register windows again: what it needs is copied first.
    const bool separada = r->separada;
    const FabricaVentana fabrica = r->fabrica;
    QWidget* w = fabrica(separada ? nullptr : Areas);
    if (!w)
        return nullptr;
    w->setAttribute(Qt::WA_DeleteOnClose);
    barraOculta(this)->vigilar(w);
    if (!separada) {
        QMdiSubWindow* sub = Areas->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        sub->setWindowTitle(w->windowTitle());
        // Closing the window closes its frame in the child area.
        connect(w, &QObject::destroyed, sub, [sub] { sub->close(); });
        sub->show();
    } else {
        w->show();
    }
    abiertas_[nombre] = w;
    return w;
}

bool Form_MenuPrincipal::permitido(const QList<QString>& niveles)
{
    if (niveles.contains(nivel_usuario_actual))
        return true;
    ui::msgBox(SinAcceso, ui::Buttons::Ok, ui::Icon::Critical, QString(), this);
    return false;
}

QWidget* Form_MenuPrincipal::abrir(const QString& nombre, const AperturaVentana& a)
{
    if (a.niveles.size() > 0 && !permitido(a.niveles))
        return nullptr;
    // A window of a subsystem not installed yet: nothing to open, nothing
    // changes in the main window.
    if (!VentanaRegistrada(nombre))
        return nullptr;
    if (a.pararTimer)
        Timer_Activo->stop();
    if (a.ocultarBarra)
        Toolbar1->hide();
    if (a.parametros) {
        try {
            Actualizar_Parametros();
        } catch (const db::DbError& e) {
            if (a.avisarParametros) {
                ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QString(), this);
                RestaurarMenuPrincipal(FormaRestauracion::Venta);
            }
            return nullptr;
        }
    }
    QWidget* w = MostrarVentana(nombre);
    if (w && a.ocultarBarra)
        barraOculta(this)->ocultadaPor(w);
    if (w && a.maximizada)
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->showMaximized();
    return w;
}

void Form_MenuPrincipal::Toolbar1_ButtonClick(int indice)
{
    switch (indice) {
    case 1:
        abrir(QStringLiteral("Form_Venta"), {.ocultarBarra = true, .parametros = true});
        break;
    case 2:
        abrir(QStringLiteral("Form_SubastaINT_2T"), {.pararTimer = true, .parametros = true});
        break;
    case 3:
        close();
        break;
    default:
        break;
    }
}

void Form_MenuPrincipal::closeEvent(QCloseEvent* ev)
{
    Areas->closeAllSubWindows();
    if (ui::msgBox(QStringLiteral("Esta seguro de salir del sistema"), ui::Buttons::YesNo, ui::Icon::Question,
                   QStringLiteral("SALIR DEL SISTEMA"), this) != ui::Answer::Yes) {
        ev->ignore();
        return;
    }
    try {
        LiberarEstacion(conexion_central, usuario_actual);
    } catch (const db::DbError& e) {
        ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QString(), this);
    }
    ev->accept();
    TerminarPrograma();
}

frmAbout::frmAbout(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("ACERCA MORVIK"));
    ui::setBackColor(this, 0x00800080);
    setFixedSize(ui::twipsToPixels(6945), ui::twipsToPixels(5730));
    // The frame drawn around the window's contents, beneath them.
    Shape1 = new QFrame(this);
    ui::placeTwips(Shape1, 120, 120, 6600, 5160);
    Shape1->setFrameStyle(QFrame::Box | QFrame::Plain);
    Shape1->setLineWidth(2);
    ui::setForeColor(Shape1, 0x00FFFFFF);
    Image1 = new QLabel(QStringLiteral("MORVIK"), this);
    ui::placeTwips(Image1, 240, 240, 6360, 1400);
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setFont(ui::designFont(QStringLiteral("Verdana"), 28, true));
    ui::setForeColor(Image1, 0x00FFFFFF);
    Label1 = new QLabel(this);
    ui::placeTwips(Label1, 240, 1800, 6360, 600);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(ui::designFont(QStringLiteral("Times New Roman"), 18, true));
    ui::setForeColor(Label1, 0x00400040);
    ui::setBackColor(Label1, 0x00FFFFFF);
    lblDescription = new QLabel(this);
    ui::placeTwips(lblDescription, 240, 2640, 6360, 2400);
    lblDescription->setWordWrap(true);
    lblDescription->setAlignment(Qt::AlignCenter);
    lblDescription->setFont(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25, true));
    ui::setForeColor(lblDescription, 0x00FFFFFF);
    lblDescription->setText(QStringLiteral(
        "Sistema de venta y administración de apuestas hípicas. Este programa está protegido por las leyes de "
        "derecho de autor; su copia o distribución sin autorización está prohibida."));
    CentrarForm(this);
    Label1->setText(QStringLiteral("....:::: MORVIK %1::::....").arg(VersionTexto));
}

void frmAbout::showEvent(QShowEvent* ev)
{
    QWidget::showEvent(ev);
    MarcoFijoCentrado(this);
}

void RegistrarVentanasCore()
{
    RegistrarVentana(QStringLiteral("Form_ConfiguracionGeneral"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_ConfiguracionGeneral(parent);
        try {
            w->Form_Load();
        } catch (const db::DbError& e) {
            ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QString(), parent);
            RestaurarMenuPrincipal(FormaRestauracion::Completa);
            delete w;
            return nullptr;
        }
        return w;
    });
    RegistrarVentana(QStringLiteral("Form_ConfImpresion"), [](QWidget* parent) -> QWidget* {
        return new Form_ConfImpresion(parent);
    });
    RegistrarVentana(QStringLiteral("frmAbout"), [](QWidget* parent) -> QWidget* { return new frmAbout(parent); });

    const QList<QString> administradores = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto};
    RegistrarElementoMenu({.nombre = QStringLiteral("cerrar_menu"),
                           .menu = MenuBarra::Acciones,
                           .posicion = 20,
                           .texto = QStringLiteral("Salir del Sistema"),
                           .accion = [](QWidget* principal) {
                               // Ends the program; the workstation's stamp stays.
                               if (ui::msgBox(QStringLiteral(" SALIR DEL SISTEMA, ¿DESEA CONTINUAR? "),
                                              ui::Buttons::YesNo, ui::Icon::Question,
                                              QStringLiteral("SALIR DEL SISTEMA"), principal) == ui::Answer::Yes)
                                   TerminarPrograma();
                           }});
    RegistrarElementoMenu({.nombre = QStringLiteral("configuracion_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 10,
                           .texto = QStringLiteral("Configuración"),
                           .ocultoPara = {NivelUsuario::Supervisor},
                           .ventana = QStringLiteral("Form_ConfiguracionGeneral"),
                           .apertura = {.niveles = administradores, .ocultarBarra = true, .maximizada = true}});
    RegistrarElementoMenu({.nombre = QStringLiteral("pimp_menu"),
                           .menu = MenuBarra::Configuracion,
                           .posicion = 10,
                           .texto = QStringLiteral("Puerto de Impresión"),
                           .ventana = QStringLiteral("Form_ConfImpresion")});
    RegistrarElementoMenu({.nombre = QStringLiteral("cc_menu"),
                           .menu = MenuBarra::Configuracion,
                           .posicion = 20,
                           .texto = QStringLiteral("Crear Credenciales de Impresión"),
                           .accion = [](QWidget*) { CrearCredencialesImpresion(); }});
    RegistrarElementoMenu({.nombre = QStringLiteral("bdlocalmenu"),
                           .menu = MenuBarra::Configuracion,
                           .posicion = 30,
                           .texto = QStringLiteral("Borrar Credenciales de Impresión"),
                           .accion = [](QWidget*) { BorrarCredencialesImpresion(); }});
    RegistrarElementoMenu({.nombre = QStringLiteral("acerca_menu"),
                           .menu = MenuBarra::Acerca,
                           .posicion = 10,
                           .texto = QStringLiteral("Acerca"),
                           .ventana = QStringLiteral("frmAbout")});
}
