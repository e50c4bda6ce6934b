#include "masterdata/RegistroMaestros.h"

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
    return [restaurar](QWidget* parent) -> QWidget* {
        auto* w = new Ventana(parent);
        try {
            w->Form_Load();
        } catch (const db::DbError& e) {
            ui::msgBox(QStringLiteral("No se pudo abrir la ventana: %1").arg(e.message()), ui::Buttons::Ok,
                       ui::Icon::Critical, QString(), parent);
            if (restaurar)
                RestaurarMenuPrincipal(FormaRestauracion::Completa);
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
    RegistrarVentana(QStringLiteral("Form_Hipodromos"), fabrica<Form_Hipodromos>(false));
    RegistrarVentana(QStringLiteral("Form_Hipicos"), fabrica<Form_Hipicos>(true));
}
