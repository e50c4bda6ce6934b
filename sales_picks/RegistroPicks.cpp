/*
 * Attaches a MarcoPicks to the sales window and holds the replaceable printing clock.
 */
#include "sales_picks/RegistroPicks.h"

#include "sales/ContextoVenta.h"
#include "sales_picks/MarcoPicks.h"

void RegistrarVentasPicks()
{
    RegistrarExtensionPicks([](ContextoPicks& c) { new MarcoPicks(c); });
}

std::function<QTime()>& RelojImpresionPick()
{
    // Created once; callers get a reference, so an assigned clock stays in force.
    static std::function<QTime()> reloj = [] { return QTime::currentTime(); };
    return reloj;
}
