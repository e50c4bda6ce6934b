/*
 * Keeps windows and menu items in two maps keyed by name, and passes showing and restoring on to
 * one current host. Registering only stores a factory or an item; no window is made here. The host
 * must be set before MostrarVentana can give anything but nullptr.
 */
#include "core/Ventanas.h"

#include <algorithm>
#include <map>
#include <utility>

namespace {

std::map<QString, RegistroVentana>& registro()
{
    // Built on the first call, so registering works even from another file's static initialiser.
    static std::map<QString, RegistroVentana> r;
    return r;
}

std::map<QString, ElementoMenu>& elementos()
{
    static std::map<QString, ElementoMenu> e;
    return e;
}

AnfitrionVentanas* g_anfitrion = nullptr;

}  // namespace

void RegistrarVentana(const QString& nombre, FabricaVentana fabrica, bool separada)
{
    registro()[nombre] = RegistroVentana{std::move(fabrica), separada};
}

bool VentanaRegistrada(const QString& nombre) { return registro().count(nombre) > 0; }

const RegistroVentana* BuscarVentana(const QString& nombre)
{
    const auto it = registro().find(nombre);
    // The pointer stays good while other names are added; registering the same name again changes
    // the entry it points to.
    return it == registro().end() ? nullptr : &it->second;
}

QStringList VentanasRegistradas()
{
    QStringList nombres;
    for (const auto& [nombre, r] : registro())
        nombres << nombre;
    return nombres;
}

void RegistrarElementoMenu(ElementoMenu elemento)
{
    const QString nombre = elemento.nombre;
    elementos()[nombre] = std::move(elemento);
}

std::vector<ElementoMenu> ElementosMenu()
{
    std::vector<ElementoMenu> v;
    for (const auto& [nombre, e] : elementos())
        v.push_back(e);
    // Name order breaks a tie, so the order never depends on who registered first.
    std::stable_sort(v.begin(), v.end(), [](const ElementoMenu& a, const ElementoMenu& b) {
        // The menu counts before the position: Acciones at 90 comes ahead of Aplicaciones at 10.
        return std::pair(int(a.menu), a.posicion) < std::pair(int(b.menu), b.posicion);
    });
    return v;
}

void QuitarElementoMenu(const QString& nombre) { elementos().erase(nombre); }

QWidget* MostrarVentana(const QString& nombre) { return g_anfitrion ? g_anfitrion->MostrarVentana(nombre) : nullptr; }

bool HayAnfitrionVentanas() { return g_anfitrion != nullptr; }

void RestaurarMenuPrincipal(FormaRestauracion forma)
{
    if (g_anfitrion)
        g_anfitrion->Restaurar(forma);
}

void PonerAnfitrionVentanas(AnfitrionVentanas* anfitrion) { g_anfitrion = anfitrion; }

void QuitarAnfitrionVentanas(AnfitrionVentanas* anfitrion)
{
    // Only the current host is cleared: if B has replaced A, A's late call leaves B in place.
    if (g_anfitrion == anfitrion)
        g_anfitrion = nullptr;
}
