/*
 * Describes a pick sale to VenderBoletoExotico: which races to read, and a callback that checks
 * the play against them.
 */
#include "sales_picks/VentaPick.h"

namespace picks {

using namespace exoticas;

VentaHechaExotica VenderPick(const db::ConnectionPtr& conexion, const Juego& juego, const LecturaPick& lectura,
                             const VendedorExotico& v, qlonglong maxCombinaciones)
{
    // The game decides how many legs count.
    LecturaPick l = lectura;
    l.grilla.piernas = juego.posiciones;
    PasosVentaExotica pasos;
    pasos.carrera = l.carrera;
    pasos.cuantas = juego.posiciones;
    pasos.idhipodromo = v.idhipodromo;
    // The captured references stay valid because the callback runs within this call. It may run
    // twice after a deadlock, so it leaves them unchanged.
    pasos.validar = [&](VentaHechaExotica& r) {
        return AplicarValidacion(r, ValidarVentaPick(juego, l, r.servidor, maxCombinaciones), juego, v, l.precio,
                                 l.carrera);
    };
    return VenderBoletoExotico(conexion, pasos);
}

}  // namespace picks
