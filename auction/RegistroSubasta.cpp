#include "auction/RegistroSubasta.h"

#include "auction/Form_SubastaINT_2T.h"
#include "auction/MarcoMonitorRemate.h"
#include "auction/MarcoProcesarRemate.h"
#include "core/MenuPrincipal.h"
#include "platform/ui/Dialogs.h"
#include "racecontrol/ContextoAdmin.h"

void RegistrarVentanasSubasta()
{
    RegistrarVentana(
        QStringLiteral("Form_SubastaINT_2T"),
        [](QWidget*) -> QWidget* {
            auto* w = new Form_SubastaINT_2T(nullptr);
            try {
                w->Form_Load();
            } catch (const db::DbError& e) {
                ui::msgBox(e.message(), ui::Buttons::Ok, ui::Icon::Critical, QStringLiteral("Remate Internacional"));
                delete w;
                return nullptr;
            }
            return w;
        },
        true);
    RegistrarMonitorRemate();
    RegistrarProcesarRemate();
}

void RegistrarMonitorRemate()
{
    RegistrarExtensionAdmin([](ContextoAdmin& c) { new MarcoMonitorRemate(c); });
}
