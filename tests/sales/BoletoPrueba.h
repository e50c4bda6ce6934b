// The sample win/place/show ticket the printing tests share: a sale on
// 05-03-2024 at 14:05:09, code 103051234, with accented names in every
// text field, win 10 and show 2,5, no header.
#pragma once

#include "tickets/LineasBoleto.h"
#include "support/MontoPrueba.h"
#include "support/VentaPrueba.h"

inline DatosImpresionWPS DatosImpresionPrueba()
{
    DatosImpresionWPS d;
    d.fecha = QDate(2024, 3, 5);
    d.hora = QTime(14, 5, 9);
    d.codigo = QStringLiteral("103051234");
    d.nombrehipodromo = QStringLiteral("VALPARAÍSO");
    d.carrera = 3;
    d.caballo = 5;
    d.nombre_caballo = QStringLiteral("RELÁMPAGO");
    d.win = M(10);
    d.place = M(0);
    d.show = M(2.5);
    d.dias = 3;
    static_cast<EncabezadoBoleto&>(d) = testing_support::EncabezadoPrueba(0);
    return d;
}
