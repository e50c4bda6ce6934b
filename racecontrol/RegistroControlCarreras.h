// The windows of race control, registered with the main window's menus.
#pragma once

// "Form_Admin_Win": the main window's item "Admin Premiación" opens it.
// "Form_VeC": its item "Control de Carreras" opens it, a separate window.
void RegistrarVentanasControlCarreras();
