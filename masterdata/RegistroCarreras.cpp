/*
 * Registers the race-card window under the name Form_Carreras, with a factory that creates and
 * loads it, and the Administración menu item that opens it.
 */
#include "masterdata/RegistroCarreras.h"

#include "core/Sesion.h"
#include "core/Ventanas.h"
#include "masterdata/Form_Carreras.h"

void RegistrarVentanasCarreras()
{
    RegistrarVentana(QStringLiteral("Form_Carreras"), [](QWidget* parent) -> QWidget* {
        auto* w = new Form_Carreras(parent);
        w->Form_Load();
        return w;
    });
    // The ventana name must equal the one registered above; 50 sits between Hipodromos (40) and
    // Usuarios (60).
    RegistrarElementoMenu(
        {.nombre = QStringLiteral("carreras_menu"),
         .menu = MenuBarra::Administracion,
         .posicion = 50,
         .texto = QStringLiteral("Carreras"),
         .ventana = QStringLiteral("Form_Carreras"),
         .apertura = {.niveles = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto},
                      .pararTimer = true,
                      .ocultarBarra = true}});
}
