// Registers the race-card window with the main window's menus.
#pragma once

// "Form_Carreras": the main window's item "Carreras" opens it.
void RegistrarVentanasCarreras();
