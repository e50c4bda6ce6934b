// The windows of the sales terminal, registered with the main window.
#pragma once

// Registers "Form_Venta", the sales window opened by the main window's
// "Venta" menu item and toolbar button.
void RegistrarVentanasVenta();
