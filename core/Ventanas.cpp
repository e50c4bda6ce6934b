#include "core/Ventanas.h"

#include <map>

namespace {

std::map<QString, RegistroVentana>& registro()
{
    static std::map<QString, RegistroVentana> r;
    return r;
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
    return it == registro().end() ? nullptr : &it->second;
}

QStringList VentanasRegistradas()
{
    QStringList nombres;
    for (const auto& [nombre, r] : registro())
        nombres << nombre;
    return nombres;
}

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
    if (g_anfitrion == anfitrion)
        g_anfitrion = nullptr;
}
