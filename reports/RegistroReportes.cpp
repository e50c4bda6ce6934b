/*
 * Ties the report windows to the names and menu entries they are opened by. Each window name is
 * registered with a factory that builds the window and loads it before returning it, and each menu
 * entry refers to its window by that same name. The viewer RPT_Diario_WIN gets a name but no
 * entry, because PedirReporte opens it.
 */
#include "reports/RegistroReportes.h"

#include "core/Sesion.h"
#include "core/Ventanas.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/Form_Rpt_Dividendos.h"
#include "reports/RPT_Diario_WIN.h"
#include "reports/Reportes.h"
#include "reports/VentanaReporte.h"

namespace {

// The balance windows check the level themselves: only the levels of the
// menu "Reportes" open them.
template <typename W>
QWidget* VentanaDeReportes(QWidget* parent)
{
    // Tested before the window is built, so a refused user sees only the access message and no
    // Form_Load runs. The caller receives null and has to cope with it.
    if (!AccesoReportes(parent))
        return nullptr;
    auto* w = new W(parent);
    w->Form_Load();
    return w;
}

template <typename W>
QWidget* Ventana(QWidget* parent)
{
    auto* w = new W(parent);
    w->Form_Load();
    return w;
}

}  // namespace

void RegistrarVentanasReportes()
{
    // These strings are the link to the ventana fields below and to the name PedirReporte uses; a
    // change to one has to be made in both places.
    RegistrarVentana(QStringLiteral("RPT_Diario_WIN"), &Ventana<RPT_Diario_WIN>);
    RegistrarVentana(QStringLiteral("Form_RVC_WIN"), &VentanaDeReportes<Form_RVC_WIN>);
    RegistrarVentana(QStringLiteral("Form_RPT_CuadreTaqWIn"), &VentanaDeReportes<Form_RPT_CuadreTaqWIn>);
    RegistrarVentana(QStringLiteral("Form_BoletosEliminados"), &Ventana<Form_BoletosEliminados>);
    RegistrarVentana(QStringLiteral("Form_Rpt_Dividendos"), &Ventana<Form_Rpt_Dividendos>);

    RegistrarElementoMenu({.nombre = QStringLiteral("dd_admin_menu"),
                           .menu = MenuBarra::Acciones,
                           .posicion = 10,
                           .texto = QStringLiteral("Dividendos del Dia"),
                           .ventana = QStringLiteral("Form_Rpt_Dividendos")});
    RegistrarElementoMenu({.nombre = QStringLiteral("gd_menu"),
                           .menu = MenuBarra::Reportes,
                           .posicion = 10,
                           .texto = QStringLiteral("Cuadre del día"),
                           .ventana = QStringLiteral("Form_RVC_WIN")});
    RegistrarElementoMenu({.nombre = QStringLiteral("CT_ADMIN_MENU"),
                           .menu = MenuBarra::Reportes,
                           .posicion = 20,
                           .texto = QStringLiteral("Cuadre por Taquilla"),
                           .ventana = QStringLiteral("Form_RPT_CuadreTaqWIn")});
    // The levels are given with the menu entry here because this window's factory, unlike
    // VentanaDeReportes, checks none.
    RegistrarElementoMenu({.nombre = QStringLiteral("bt_menu"),
                           .menu = MenuBarra::Reportes,
                           .posicion = 30,
                           .texto = QStringLiteral("Boletos Eliminados"),
                           .ventana = QStringLiteral("Form_BoletosEliminados"),
                           .apertura = {.niveles = {NivelUsuario::Administrador, NivelUsuario::AdministradorOculto},
                                        .ocultarBarra = true}});
}
