#include "sales_picks/RegistroPicks.h"

#include "sales/Form_Venta.h"
#include "sales_picks/MarcoPicks.h"

void RegistrarVentasPicks()
{
    RegistrarExtensionVenta([](Form_Venta& w) { new MarcoPicks(w); });
}

std::function<QTime()>& RelojImpresionPick()
{
    static std::function<QTime()> reloj = [] { return QTime::currentTime(); };
    return reloj;
}
