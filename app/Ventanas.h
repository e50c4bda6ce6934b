// The windows of every subsystem, registered with the main window's menus.
// Each subsystem adds its registration call here as its windows arrive;
// each registers its own menu items beside its windows, naming the menu and
// the position (core/Ventanas.h), so the order of these calls never changes
// the menus.
#pragma once

#include "auction/RegistroSubasta.h"
#include "core/Sesion.h"
#include "core/Ventanas.h"
#include "cashier/RegistroCajero.h"
#include "masterdata/RegistroCarreras.h"
#include "masterdata/RegistroMaestros.h"
#include "picks_results/PanelPicks.h"
#include "racecontrol/Form_Admin_Win.h"
#include "racecontrol/RegistroControlCarreras.h"
#include "reports/RegistroReportes.h"
#include "results/RegistroResultados.h"
#include "sales/ContextoVenta.h"
#include "sales/RegistroVenta.h"
#include "sales_exotic/RegistroExoticas.h"
#include "sales_picks/RegistroPicks.h"
#include "ticketsearch/BusquedaBoletos.h"

// Registering again replaces what was registered: a window never gets two
// copies of one add-on.
inline void RegistrarVentanasSubsistemas()
{
    BorrarExtensionesVenta();
    BorrarExtensionesAdmin();
    RegistrarVentanasMaestros();
    RegistrarVentanasCarreras();
    RegistrarVentanasVenta();
    RegistrarVentasExoticas();
    RegistrarVentanasControlCarreras();
    RegistrarResultados();
    RegistrarCajero();
    RegistrarResultadosPicks();
    RegistrarBusquedaBoletos();
    RegistrarVentanasSubasta();
    RegistrarVentasPicks();
    RegistrarVentanasReportes();
}
