/*
 * Registers a callback that builds a MarcoExoticas, owned by its window.
 */
#include "sales_exotic/RegistroExoticas.h"

#include "sales/ContextoVenta.h"
#include "sales_exotic/MarcoExoticas.h"

void RegistrarVentasExoticas()
{
    RegistrarExtensionExoticas([](ContextoExoticas& c) { new MarcoExoticas(c); });
}
