// The program's windows by name, apart from the window that hosts them.
//
// Each subsystem registers its windows at start-up (RegistrarVentana); a
// menu item, a button or another window opens one by its name
// (MostrarVentana), and a closing window gives back to the host what it
// took (RestaurarMenuPrincipal). The host is the main window: it makes the
// window through its factory, shows it once (an open one comes to the
// front) and keeps the toolbar, timer and caption that these forms restore.
// Without a host (a window tested alone) nothing opens and nothing is
// restored.
//
// The main window's menu items are registered the same way, by the
// subsystem whose window they open (RegistrarElementoMenu, beside its
// RegistrarVentana): the main window lays out what is registered when it is
// made, so an item needs no line in core/MenuPrincipal.
#pragma once

#include <QKeySequence>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QWidget;

// What a closing child window gives back to the main window.
enum class FormaRestauracion {
    Completa,        // timer on, toolbar shown, caption with the centre
    Venta,           // toolbar shown, caption "MENU PRINCIPAL"
    Administradores  // for administrators only: toolbar and caption with the centre
};
void RestaurarMenuPrincipal(FormaRestauracion forma);

// A factory makes the window and runs its load (parent: the host's child
// area, or nullptr for a separate top-level window); it returns nullptr
// when the load failed and the window must not show.
using FabricaVentana = std::function<QWidget*(QWidget* parent)>;
struct RegistroVentana {
    FabricaVentana fabrica;
    bool separada = false;  // a top-level window of its own, not a child
};
// Registering a name again replaces what was registered under it.
void RegistrarVentana(const QString& nombre, FabricaVentana fabrica, bool separada = false);
bool VentanaRegistrada(const QString& nombre);
// The registration of a name, or nullptr.
const RegistroVentana* BuscarVentana(const QString& nombre);
// The names of the registered windows, in name order.
QStringList VentanasRegistradas();

// The menus of the main window's bar, in the bar's order.
enum class MenuBarra { Acciones, Aplicaciones, Administracion, Reportes, Configuracion, Acerca };

// How a menu item (or a toolbar button) opens its window: the levels it
// allows (none: every level; any other level is told it has no access and
// nothing changes), what it changes in the main window first, and whether it
// copies the centre's parameters (telling the user when that fails, or
// failing silently).
struct AperturaVentana {
    QList<QString> niveles = {};
    bool pararTimer = false;        // stops the main window's configuration timer
    bool ocultarBarra = false;      // hides the toolbar while the window is open
    bool parametros = false;        // Actualizar_Parametros before it opens
    bool avisarParametros = false;  // ... and a failure is told, not silent
    bool maximizada = false;        // maximised in the child area
};

// One item of a main window's menu. `posicion` orders the items of one menu
// (smallest first); the items of the bar today sit at 10, 20, 30... of
// their menu, and the main window's own separators at the positions listed
// at the top of core/MenuPrincipal.cpp.
struct ElementoMenu {
    QString nombre;  // unique; Form_MenuPrincipal::Elemento(nombre) finds it
    MenuBarra menu = MenuBarra::Aplicaciones;
    int posicion = 0;
    QString texto;                    // the caption, exactly as shown
    QKeySequence atajo = {};          // shortcut, or none
    bool marcado = false;             // drawn with a check mark that stays
    QList<QString> ocultoPara = {};   // levels that do not see it
    // Choosing it opens this registered window as `apertura` says ...
    QString ventana = {};
    AperturaVentana apertura = {};
    // ... or, when set, runs this instead (its argument: the main window).
    std::function<void(QWidget* principal)> accion = {};
};
// Registering a name again replaces what was registered under it. Items
// are registered at start-up, before the main window is made.
void RegistrarElementoMenu(ElementoMenu elemento);
// The registered items, by menu, then position, then name.
std::vector<ElementoMenu> ElementosMenu();
// Forgets an item (a test's stand-in).
void QuitarElementoMenu(const QString& nombre);

// Shows a registered window in the host (once: an open one comes to the
// front). Returns it, or nullptr when there is no host, the name is not
// registered or its load failed.
QWidget* MostrarVentana(const QString& nombre);
// Whether a host shows the windows.
bool HayAnfitrionVentanas();

// What the host does for the functions above; the main window sets itself
// as the host while it lives.
class AnfitrionVentanas {
public:
    virtual ~AnfitrionVentanas() = default;
    virtual QWidget* MostrarVentana(const QString& nombre) = 0;
    virtual void Restaurar(FormaRestauracion forma) = 0;
};
// nullptr: no host. A host that goes away passes itself to QuitarAnfitrion.
void PonerAnfitrionVentanas(AnfitrionVentanas* anfitrion);
void QuitarAnfitrionVentanas(AnfitrionVentanas* anfitrion);
