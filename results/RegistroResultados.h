// The results subsystem's parts of the administration window.
#pragma once

// Adds the results panel to every administration window.
void RegistrarResultados();
