#include "auction/RegistroSubasta.h"

#include "auction/Form_SubastaINT_2T.h"
#include "auction/MarcoMonitorRemate.h"
#include "auction/MarcoProcesarRemate.h"
#include "core/Ventanas.h"
#include "platform/ui/Dialogs.h"
#include "racecontrol/ContextoAdmin.h"

void RegistrarVentanasSubasta()
{
    // One memory of the board for the run: every board window opened
    // continues from the race the one before showed, under the same guard.
    auto memoria = std::make_shared<MemoriaTablero>();
    RegistrarVentana(
        QStringLiteral("Form_SubastaINT_2T"),
        [memoria](QWidget*) -> QWidget* {
            auto* w = new Form_SubastaINT_2T(nullptr, memoria);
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
