/*
 * Lays out one win/place/show ticket twice from the same values: lineas_crudo for the raw ticket
 * printer, and lineas_pagina with pie_pagina for the page printer. LineasBoletoWPS first turns
 * dates, numbers and the total into text, then fills each list in printing order, with Encabezado
 * giving both the same company header. The two layouts differ in labels, blanks and the order of
 * some lines, so a change to one does not reach the other.
 */
#include "tickets/LineasBoleto.h"

#include "core/Numeros.h"

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The header lines of the chosen company data, each after a blank.
QStringList Encabezado(const DatosImpresionWPS& d)
{
    const QString b = QStringLiteral(" ");
    // 1 gives two lines and 2 gives four. Any other value gives an empty list, which the raw
    // layout also tests to decide on its blank line.
    if (d.impresion_datos == 1)
        return {b + d.empresa, b + d.rif};
    if (d.impresion_datos == 2)
        return {b + d.nombre_empresa_ch, b + d.rif_empresa_ch, b + d.direccion_empresa_ch, b + d.telefono_empresa_ch};
    return {};
}

}  // namespace

ImpresoBoleto LineasBoletoWPS(const DatosImpresionWPS& d)
{
    const QString fecha = d.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    const QString hora = d.hora.toString(QStringLiteral("HH:mm:ss"));
    const QString carrera = TextoNumero(d.carrera);
    const QString caballo = TextoNumero(d.caballo);
    // The total adds all three amounts, even those at zero that get no line of their own: 10 + 0 +
    // 2,5 costs 12,5.
    const QString costo = (d.win + d.place + d.show).formato();
    const QString caduca = QStringLiteral("Boleto caduca a los %1 días").arg(d.dias);
    const QStringList encabezado = Encabezado(d);

    ImpresoBoleto t;
    t.codigo_barras = d.codigo;

    QStringList& c = t.lineas_crudo;
    c << QStringLiteral("    MORVIK ZADIDOZ");
    // The blank line above the header goes in only with a header. Otherwise the title would be
    // followed by two blank lines, this one and the one added next.
    if (!encabezado.isEmpty())
        c << QString() << encabezado;
    c << QString();
    c << QStringLiteral("CH:") + d.nombre_ch;
    c << QStringLiteral("TAQ: ") + d.nombre_usuario;
    c << QStringLiteral("F: ") + fecha + QStringLiteral("H: ") + hora;
    c << QStringLiteral("Boleto: ") + d.codigo;
    c << QStringLiteral("H: ") + d.nombrehipodromo + QStringLiteral(" C: ") + carrera;
    c << QStringLiteral("Cab.: (") + caballo + QStringLiteral(") ") + d.nombre_caballo;
    if (d.win > Monto())
        c << QStringLiteral("Monto Win: ") + d.win.textoNumero() + QStringLiteral(" ") + kCrLf;
    if (d.place > Monto())
        c << QStringLiteral("Monto Place: ") + d.place.textoNumero() + QStringLiteral(" ") + kCrLf;
    if (d.show > Monto())
        c << QStringLiteral("Monto Show: ") + d.show.textoNumero() + QStringLiteral(" ") + kCrLf;
    c << QStringLiteral("Costo: ") + costo;
    c << QString();
    c << caduca;
    c << QString() << QString() << QString();

    QStringList& p = t.lineas_pagina;
    p << QStringLiteral("   MORVIK ZADIDOZ");
    // An empty header adds no lines here, so this layout needs no test.
    p << encabezado;
    p << QStringLiteral("Ch. ") + d.nombre_ch;
    p << QStringLiteral("Taq.: ") + d.nombre_usuario;
    p << QStringLiteral("F: ") + fecha + QStringLiteral(" H: ") + hora;
    p << QStringLiteral("H: ") + d.nombrehipodromo + QStringLiteral(" C: ") + carrera;
    if (d.win > Monto())
        p << QStringLiteral("Monto Win: ") + d.win.textoNumero();
    if (d.place > Monto())
        p << QStringLiteral("Monto Place: ") + d.place.textoNumero();
    if (d.show > Monto())
        p << QStringLiteral("Monto Show: ") + d.show.textoNumero();
    p << QStringLiteral("CAB.: (") + caballo + QStringLiteral(") ") + d.nombre_caballo;
    p << QStringLiteral("Boleto: ") + d.codigo;
    p << QStringLiteral("Costo: ") + costo;
    p << QStringLiteral(".") << QStringLiteral(".");

    // Kept out of lineas_pagina because the barcode is printed between those lines and this text.
    t.pie_pagina << caduca;
    return t;
}
