// The sample win/place/show ticket the printing tests share: a sale on
// 05-03-2024 at 14:05:09, code 103051234, with accented names in every
// text field, win 10 and show 2,5, no header.
#pragma once

#include "sales/LineasBoleto.h"
#include "support/MontoPrueba.h"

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
    d.impresion_datos = 0;
    d.empresa = QStringLiteral("Inversiones Hípicas C.A.");
    d.rif = QStringLiteral("J-12345678-9");
    d.nombre_empresa_ch = QStringLiteral("Hípica El Trébol C.A.");
    d.rif_empresa_ch = QStringLiteral("J-98765432-1");
    d.direccion_empresa_ch = QStringLiteral("Av. Bolívar, Local 3");
    d.telefono_empresa_ch = QStringLiteral("0212-555.12.34");
    d.nombre_ch = QStringLiteral("CENTRO HÍPICO EL ÑANDÚ");
    d.nombre_usuario = QStringLiteral("María Peña");
    return d;
}
