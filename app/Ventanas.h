// The windows of every subsystem, registered with the main window's menus.
// Each subsystem adds its registration call here as its windows arrive.
#pragma once

#include "masterdata/RegistroCarreras.h"
#include "masterdata/RegistroMaestros.h"
#include "sales/RegistroVenta.h"
#include "sales_exotic/RegistroExoticas.h"
#include "sales_picks/RegistroPicks.h"

inline void RegistrarVentanasSubsistemas()
{
    RegistrarVentanasMaestros();
    RegistrarVentanasCarreras();
    RegistrarVentanasVenta();
    RegistrarVentasExoticas();
    RegistrarVentasPicks();
}
