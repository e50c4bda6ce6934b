/*
 * Registers three master-data windows under their names and gives each an item in the
 * Administración menu. One template makes the factories: each creates its window, runs its load
 * and hands back either a loaded window or null.
 */
#include "masterdata/RegistroMaestros.h"

#include "core/Sesion.h"
#include "core/Ventanas.h"
#include "masterdata/Form_Hipicos.h"
#include "masterdata/Form_Hipodromos.h"
#include "masterdata/Form_Usuarios.h"
#include "platform/ui/Dialogs.h"

namespace {

// Makes a window and runs its load; a load that fails shows why, gives the
// main window back what its menu item took (when the window restores it
// on closing) and opens nothing.
template <class Ventana>
FabricaVentana fabrica(bool restaurar)
{
    // The flag is captured by value because the returned function outlives this call.
    return [restaurar](QWidget* parent) -> QWidget* {
        auto* w = new Ventana(parent);
        try {
            w->Form_Load();
        } catch (const db::DbError& e) {
            // The box hangs on the main window's widget, since the new window is about to be
            // deleted.
            ui::msgBox(QStringLiteral("No se pudo abrir la ventana: %1").arg(e.message()), ui::Buttons::Ok,
                       ui::Icon::Critical, QString(), parent);
            if (restaurar)
                RestaurarMenuPrincipal(FormaRestauracion::Completa);
            // Without this the half-loaded window would live on as a child of parent.
            delete w;
            return nullptr;
        }
        return w;
    };
}

}  // namespace

void RegistrarVentanasMaestros()
{
    RegistrarVentana(QStringLiteral("Form_Usuarios"), fabrica<Form_Usuarios>(true));
    // False here goes with the menu item below, which neither hides the bar nor stops the timer,
    // so a failed load has nothing to give back.
    RegistrarVentana(QStringLiteral("Form_Hipodromos"), fabrica<Form_Hipodromos>(false));
    RegistrarVentana(QStringLiteral("Form_Hipicos"), fabrica<Form_Hipicos>(true));

    // Their items of "Administración" (races, at 50, are registered with
    // their window).
    const QList<QString> administradores = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto};
    // The positions 30, 40 and 60 leave 50 for the races item.
    RegistrarElementoMenu({.nombre = QStringLiteral("grupos_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 30,
                           .texto = QStringLiteral("Centros Hípicos"),
                           .ventana = QStringLiteral("Form_Hipicos"),
                           .apertura = {.niveles = administradores, .pararTimer = true, .ocultarBarra = true}});
    RegistrarElementoMenu({.nombre = QStringLiteral("hipodromos_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 40,
                           .texto = QStringLiteral("Hipodromos"),
                           .ventana = QStringLiteral("Form_Hipodromos")});
    RegistrarElementoMenu({.nombre = QStringLiteral("cu_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 60,
                           .texto = QStringLiteral("Usuarios"),
                           .ventana = QStringLiteral("Form_Usuarios"),
                           .apertura = {.niveles = administradores, .ocultarBarra = true}});
}
