/*
 * Attaches the cashier's parts by registering two callbacks, one that receives a sales window's
 * context and one that receives an administration window's.
 */
#include "cashier/RegistroCajero.h"

#include "cashier/AnulacionAdmin.h"
#include "cashier/AuditoriaAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "cashier/CuadreCaja.h"
#include "cashier/CuadreTaquilla.h"
#include "cashier/ListasVenta.h"
#include "cashier/MarcoCobro.h"
#include "racecontrol/ContextoAdmin.h"
#include "sales/ContextoVenta.h"

void RegistrarCajero()
{
    RegistrarExtensionCaja([](ContextoCaja& c) {
        // No pointer is kept: MarcoCobro and ListasVenta make the window their parent, and it
        // deletes them.
        new MarcoCobro(c);
        new CuadreTaquilla(c);
        new ListasVenta(c);
    });
    RegistrarExtensionAdmin([](ContextoAdmin& c) {
        new AnulacionAdmin(c);
        new BoletosAdmin(c);
        new AuditoriaAdmin(c);
        new CuadreCaja(c);
    });
}
