// The windows of every subsystem, registered with the main window's menus.
// Each subsystem adds its registration call here as its windows arrive.
#pragma once

#include "masterdata/RegistroMaestros.h"

inline void RegistrarVentanasSubsistemas()
{
    RegistrarVentanasMaestros();
}
