/*
 * Gives the main window a way to build each race control window, and the menu items that open
 * them. A factory and its item are tied only by the window name, so "Form_Admin_Win" and
 * "Form_VeC" must be spelled alike in both calls. Each factory runs Form_Load before it hands its
 * window over.
 */
#include "racecontrol/RegistroControlCarreras.h"

#include "core/Sesion.h"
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
            // The item opens with pararTimer and ocultarBarra set, so a failed load has to bring
            // the main menu back itself.
            RestaurarMenuPrincipal(FormaRestauracion::Completa);
            delete w;
            return nullptr;
        }
        return w;
    });
    RegistrarVentana(
        QStringLiteral("Form_VeC"),
        [](QWidget*) -> QWidget* {
            // Built without the parent it is offered: a top-level window that no Qt parent
            // deletes.
            auto* w = new Form_VeC(nullptr);
            w->Form_Load();
            return w;
        },
        true);
    RegistrarElementoMenu({.nombre = QStringLiteral("cg_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 20,
                           .texto = QStringLiteral("Admin Premiación"),
                           .marcado = true,
                           .ventana = QStringLiteral("Form_Admin_Win"),
                           .apertura = {.niveles = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto,
                                                    NivelUsuario::Supervisor},
                                        .pararTimer = true,
                                        .ocultarBarra = true}});
    RegistrarElementoMenu({.nombre = QStringLiteral("mcc"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 70,
                           .texto = QStringLiteral("Control de Carreras"),
                           .ventana = QStringLiteral("Form_VeC")});
}
