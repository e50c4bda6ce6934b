#include "racecontrol/RegistroControlCarreras.h"

#include "core/Ventanas.h"
#include "platform/ui/Dialogs.h"
#include "racecontrol/Form_Admin_Win.h"
#include "racecontrol/Form_VeC.h"
#include "racecontrol/RetiroCaballo.h"

void RegistrarVentanasControlCarreras()
{
    RegistrarRetiroCaballos();
    RegistrarVentana(QStringLiteral("Form_Admin_Win"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_Admin_Win(parent);
        try {
            w->Form_Load();
        } catch (const std::exception& e) {
            ui::msgBox(db::errorText(e), ui::Buttons::Ok, ui::Icon::Critical,
                       TextosAdmin::Titulo, parent);
            RestaurarMenuPrincipal(FormaRestauracion::Completa);
            delete w;
            return nullptr;
        }
        return w;
    });
    RegistrarVentana(
        QStringLiteral("Form_VeC"),
        [](QWidget*) -> QWidget* {
            auto* w = new Form_VeC(nullptr);
            w->Form_Load();
            return w;
        },
        true);
}
