#include "reports/RegistroReportes.h"

#include "core/Ventanas.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/Form_Rpt_Dividendos.h"
#include "reports/RPT_Diario_WIN.h"
#include "reports/Reportes.h"

namespace {

// The balance windows check the level themselves: only the levels of the
// menu "Reportes" open them.
template <typename W>
QWidget* VentanaDeReportes(QWidget* parent)
{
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
    RegistrarVentana(QStringLiteral("RPT_Diario_WIN"), &Ventana<RPT_Diario_WIN>);
    RegistrarVentana(QStringLiteral("Form_RVC_WIN"), &VentanaDeReportes<Form_RVC_WIN>);
    RegistrarVentana(QStringLiteral("Form_RPT_CuadreTaqWIn"), &VentanaDeReportes<Form_RPT_CuadreTaqWIn>);
    RegistrarVentana(QStringLiteral("Form_BoletosEliminados"), &Ventana<Form_BoletosEliminados>);
    RegistrarVentana(QStringLiteral("Form_Rpt_Dividendos"), &Ventana<Form_Rpt_Dividendos>);
}
