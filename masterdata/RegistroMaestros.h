// The master-data windows that the main window's menus open by name.
#pragma once

// Registers "Form_Usuarios", "Form_Hipodromos" and "Form_Hipicos".
void RegistrarVentanasMaestros();
