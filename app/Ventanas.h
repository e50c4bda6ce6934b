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

// The master-data windows' items of "Administración". They belong beside
// RegistrarVentanasMaestros and RegistrarVentanasCarreras in masterdata/, and
// stay here until that folder takes them.
inline void RegistrarMenusMaestros()
{
    const QList<QString> administradores = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto};
    RegistrarElementoMenu({.nombre = QStringLiteral("grupos_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 30,
                           .texto = QStringLiteral("Centros Hípicos"),
                           .ventana = QStringLiteral("Form_Hipicos"),
                           .apertura = {.niveles = administradores, .pararTimer = true, .ocultarBarra = true}});
    RegistrarElementoMenu({.nombre = QStringLiteral("hipodromos_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 40,
                           .texto = QStringLiteral("Hipodromos"),
                           .ventana = QStringLiteral("Form_Hipodromos")});
    RegistrarElementoMenu({.nombre = QStringLiteral("carreras_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 50,
                           .texto = QStringLiteral("Carreras"),
                           .ventana = QStringLiteral("Form_Carreras"),
                           .apertura = {.niveles = administradores, .pararTimer = true, .ocultarBarra = true}});
    RegistrarElementoMenu({.nombre = QStringLiteral("cu_menu"),
                           .menu = MenuBarra::Administracion,
                           .posicion = 60,
                           .texto = QStringLiteral("Usuarios"),
                           .ventana = QStringLiteral("Form_Usuarios"),
                           .apertura = {.niveles = administradores, .ocultarBarra = true}});
}

// Registering again replaces what was registered: a window never gets two
// copies of one add-on.
inline void RegistrarVentanasSubsistemas()
{
    BorrarExtensionesVenta();
    BorrarExtensionesAdmin();
    RegistrarVentanasMaestros();
    RegistrarVentanasCarreras();
    RegistrarMenusMaestros();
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
