#include "cashier/RegistroCajero.h"

#include "cashier/AnulacionAdmin.h"
#include "cashier/AuditoriaAdmin.h"
#include "cashier/BoletosAdmin.h"
#include "cashier/CuadreCaja.h"
#include "cashier/CuadreTaquilla.h"
#include "cashier/ListasVenta.h"
#include "cashier/MarcoCobro.h"
#include "racecontrol/Form_Admin_Win.h"
#include "sales/ContextoVenta.h"

void RegistrarCajero()
{
    RegistrarExtensionCaja([](ContextoCaja& c) {
        new MarcoCobro(c);
        new CuadreTaquilla(c);
        new ListasVenta(c);
    });
    RegistrarExtensionAdmin([](Form_Admin_Win& w) {
        new AnulacionAdmin(w);
        new BoletosAdmin(w);
        new AuditoriaAdmin(w);
        new CuadreCaja(w);
    });
}
