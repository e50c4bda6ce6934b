// The windows of the auction board, registered with the main window's menus.
#pragma once

// "Form_SubastaINT_2T": the main window's "Subasta" opens it, a separate
// top-level window.
void RegistrarVentanasSubasta();

// The auction monitor in the administration window's tab "REMATE" (part of
// RegistrarVentanasSubasta).
void RegistrarMonitorRemate();
