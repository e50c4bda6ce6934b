#include "sales_exotic/RegistroExoticas.h"

#include "sales/Form_Venta.h"
#include "sales_exotic/MarcoExoticas.h"

void RegistrarVentasExoticas()
{
    RegistrarExtensionVenta([](Form_Venta& w) { new MarcoExoticas(w); });
}
