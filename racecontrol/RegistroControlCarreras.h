// The windows of race control, registered with the main window's menus.
#pragma once

// "Form_Admin_Win": the main window's item "Admin Premiación" opens it.
void RegistrarVentanasControlCarreras();
