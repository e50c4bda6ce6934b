/*
 * Turns the values of one sale into the text lines of its ticket, in two layouts built side by
 * side: one for the raw printer and one for the page printer. Texts that both layouts share are
 * formatted once at the top, then each list is filled from top to bottom in print order. The game
 * decides the marks and the pick variations, and a missing game gives an ordinary ticket without
 * marks.
 */
#include "sales_exotic/LineasExotica.h"

#include "core/Numeros.h"

namespace exoticas {

namespace {

// The company lines of the chosen header: on an exotic ticket each
// followed by one blank, on a pick ticket each preceded by one.
QStringList Encabezado(const DatosImpresionExotica& d)
{
    // Stays empty when impresion_datos is neither 1 nor 2, and the callers then print no company
    // lines.
    QStringList l;
    if (d.impresion_datos == 1)
        l = QStringList{d.empresa, d.rif};
    else if (d.impresion_datos == 2)
        l = QStringList{d.nombre_empresa_ch, d.rif_empresa_ch, d.direccion_empresa_ch, d.telefono_empresa_ch};
    const bool pick = d.juego && d.juego->pick;
    // The loop variable is a reference, so the blank is written into the list itself.
    for (QString& s : l)
        s = pick ? QStringLiteral(" ") + s : s + QStringLiteral(" ");
    return l;
}

}  // namespace

ImpresoBoleto LineasBoletoExotica(const DatosImpresionExotica& d)
{
    const QString guiones37(37, QLatin1Char('-'));
    // In Qt formats MM is the month and mm the minutes, so the case of these letters matters.
    const QString fecha = d.fecha.toString(QStringLiteral("dd-MM-yyyy"));
    const QString hora = d.hora.toString(QStringLiteral("HH:mm:ss"));
    const QString carrera = QStringLiteral("H: ") + d.nombrehipodromo + QStringLiteral(" C: ") + TextoNumero(d.carrera) +
                            QStringLiteral(" F: $") + d.factor.textoNumero();
    const QString marca = QString::fromUtf8(d.juego ? d.juego->marcaCrudo : "");
    const QString marcaPagina = QString::fromUtf8(d.juego ? d.juego->marcaPagina : "");
    const QString apuestas = QStringLiteral("Apuestas: ") + QString::number(d.apuestas);
    const QString boleto = QStringLiteral("Boleto: ") + d.codigo;
    const QString costo = QStringLiteral("Costo: ") + d.monto.formato();
    const QStringList encabezado = Encabezado(d);

    ImpresoBoleto t;
    t.codigo_barras = d.codigo;

    QStringList& c = t.lineas_crudo;
    c << QString();
    c << guiones37 + QStringLiteral("    MORVIK ZADIDOZ");
    c << guiones37;
    // Appending a list adds its elements one by one. The test keeps the leading blank line from
    // being printed without a company header below it.
    if (!encabezado.isEmpty())
        c << QString() << encabezado;
    c << QString();
    c << QStringLiteral("CH:") + d.nombre_ch;
    c << QStringLiteral("TAQ: ") + d.nombre_usuario;
    c << QStringLiteral("F: ") + fecha + QStringLiteral("H: ") + hora;
    c << carrera;
    c << marca + d.jugada;
    c << apuestas;
    // The CR LF belongs to the text of this element, apart from whatever ends a line when it is
    // printed.
    c << QStringLiteral("Cant: ") + QString::number(d.cantidad) + QStringLiteral(" \r\n");
    c << boleto;
    c << costo;
    c << QString();
    c << QStringLiteral("Boleto caduca a los: ") + QString::number(d.dias) + QStringLiteral("días");

    QStringList& p = t.lineas_pagina;
    p << QString(38, QLatin1Char('-'));
    p << QStringLiteral("       MORVIK ZADIDOZ");
    p << guiones37;
    p << encabezado;
    p << QStringLiteral("Ch. ") + d.nombre_ch;
    p << QStringLiteral("Taq.: ") + d.nombre_usuario;
    p << QStringLiteral("F: ") + fecha + QStringLiteral(" H: ") + hora;
    p << carrera;
    p << marcaPagina + d.jugada;
    // A pick page is one line shorter than the others, because both counts share a line.
    if (d.juego && d.juego->pick) {
        p << QStringLiteral("Aptas.: ") + QString::number(d.apuestas) + QStringLiteral(" Cant.: ") +
                 QString::number(d.cantidad);
    } else {
        p << apuestas;
        p << QStringLiteral("Cant.: ") + QString::number(d.cantidad);
    }
    p << boleto;
    p << costo;
    p << QStringLiteral(".");

    // Kept apart from lineas_pagina because the barcode is printed between the two.
    t.pie_pagina << QStringLiteral("Boleto caduca a los  ") + QString::number(d.dias) + QStringLiteral(" Días");
    t.pie_pagina << QStringLiteral(".") << QStringLiteral(".");
    return t;
}

}  // namespace exoticas
