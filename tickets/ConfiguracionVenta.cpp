/*
 * Turns the current row of a configuration result into a plain struct, looking each column up by
 * name, and picks from that struct the pair of unit prices that suits a pick's number of legs.
 */
#include "tickets/ConfiguracionVenta.h"

ConfiguracionVenta LeerConfiguracionVenta(const db::Recordset& rs)
{
    const auto campo = [&](const char* nombre) { return rs.field(QString::fromLatin1(nombre)); };
    ConfiguracionVenta c;
    c.fecha = campo("fecha").toDate();
    c.hora = campo("hora").toTime();
    c.dias = campo("dias").toInt();
    c.cab_max = campo("cab_max").toInt();
    c.nu_administrador = campo("nu_administrador").toString();
    c.nu_tecnico = campo("nu_tecnico").toString();
    c.exacta_cantcab = campo("exacta_cantcab").toInt();
    c.trifecta_cantcab = campo("trifecta_cantcab").toInt();
    c.super_cantcab = campo("super_cantcab").toInt();
    c.factor = Monto::DeCampo(campo("factor"));
    c.factor2 = Monto::DeCampo(campo("factor2"));
    c.factorpk1 = Monto::DeCampo(campo("factorpk1"));
    c.factorpk2 = Monto::DeCampo(campo("factorpk2"));
    c.impresion_datos = campo("impresion_datos").toInt();
    c.empresa = campo("empresa").toString();
    c.rif = campo("rif").toString();
    c.funtdolar = Monto::DeCampo(campo("funtdolar"));
    const db::Field carrera = campo("carrera");
    // NULL leaves the optional empty, so "no race" stays distinct from race 0.
    if (!carrera.isNull())
        c.carrera = carrera.toInt();
    return c;
}

PreciosPick PreciosDePick(int piernas, const ConfiguracionVenta& conf)
{
    // With 6 legs the pair is factorpk1 and factorpk2, with 4 it is factor and factor2; a number
    // outside 2 to 6 is not rejected and gets the second pair too.
    if (piernas == 2 || piernas == 6)
        return {conf.factorpk1, conf.factorpk2};
    return {conf.factor, conf.factor2};
}
