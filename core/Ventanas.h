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
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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
