// The windows of the auction board, registered with the main window's menus.
#pragma once

// "Form_SubastaINT_2T": the main window's "Subasta" opens it, a separate
// top-level window.
void RegistrarVentanasSubasta();
