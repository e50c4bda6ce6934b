// The printed lines of a win/place/show ticket, for both printer paths.
#include "tickets/LineasBoleto.h"
#include "support/Printers.h"
#include "BoletoPrueba.h"

#include "support/MontoPrueba.h"

#include <gtest/gtest.h>

namespace {

// Shows a list one line a row, with its line breaks visible.
std::string mostrar(const QStringList& l)
{
    std::string s;
    // Each line is copied because QString::replace edits in place and the list is const. "Monto
    // Win: 10 \r\n" comes out as "  [Monto Win: 10 <CRLF>]", so a missing or extra line break
    // shows in the failure text.
    for (QString x : l)
        s += "  [" + x.replace(QStringLiteral("\r\n"), QStringLiteral("<CRLF>")).toStdString() + "]\n";
    return s;
}

// A macro, so that a failure reports the caller's line and the caller can append its own text with
// <<. The printed lists are built only when the comparison fails, and then both arguments are
// evaluated a second time, so they must have no side effects. An argument with commas inside
// braces needs its own parentheses, or the preprocessor splits it.
#define EXPECT_LINES(actual, expected)                                                                   \
    EXPECT_EQ(actual, expected) << "expected:\n" << mostrar(expected) << "saw:\n" << mostrar(actual)

TEST(LineasBoletoWPS, EveryLineOfBothPathsWithoutCompanyHeader)
{
    // The sample sale has a win of 10, a show of 2,5 and no place line, which gives the cost of
    // 12,50 in both lists below.
    const ImpresoBoleto t = LineasBoletoWPS(DatosImpresionPrueba());
    // Spacing is part of what is pinned here: date and hour run together, and the amount lines
    // carry a trailing space and their own line break while the others have none.
    const QStringList crudo = {
        QStringLiteral("    MORVIK ZADIDOZ"),
        QString(),
        QStringLiteral("CH:CENTRO HÍPICO EL ÑANDÚ"),
        QStringLiteral("TAQ: María Peña"),
        QStringLiteral("F: 05-03-2024H: 14:05:09"),
        QStringLiteral("Boleto: 103051234"),
        QStringLiteral("H: VALPARAÍSO C: 3"),
        QStringLiteral("Cab.: (5) RELÁMPAGO"),
        QStringLiteral("Monto Win: 10 \r\n"),
        QStringLiteral("Monto Show: 2,5 \r\n"),
        QStringLiteral("Costo: $12,50"),
        QString(),
        QStringLiteral("Boleto caduca a los 3 días"),
        QString(),
        QString(),
        QString(),
    };
    EXPECT_LINES(t.lineas_crudo, crudo);
    // The page differs in order as well as in labels: the amounts come before the horse, and the
    // ticket number moves down next to the cost. It closes with two dots where the raw ticket has
    // blank lines.
    const QStringList pagina = {
        QStringLiteral("   MORVIK ZADIDOZ"),
        QStringLiteral("Ch. CENTRO HÍPICO EL ÑANDÚ"),
        QStringLiteral("Taq.: María Peña"),
        QStringLiteral("F: 05-03-2024 H: 14:05:09"),
        QStringLiteral("H: VALPARAÍSO C: 3"),
        QStringLiteral("Monto Win: 10"),
        QStringLiteral("Monto Show: 2,5"),
        QStringLiteral("CAB.: (5) RELÁMPAGO"),
        QStringLiteral("Boleto: 103051234"),
        QStringLiteral("Costo: $12,50"),
        QStringLiteral("."),
        QStringLiteral("."),
    };
    EXPECT_LINES(t.lineas_pagina, pagina);
    // On the page path the validity text travels apart from the lines, while the raw path has it
    // inline.
    EXPECT_LINES(t.pie_pagina, QStringList{QStringLiteral("Boleto caduca a los 3 días")});
    EXPECT_EQ(t.codigo_barras, QStringLiteral("103051234"));
}

TEST(LineasBoletoWPS, HeaderChoiceAddsTheCompanyLinesOfConfigurationOrCentre)
{
    const QStringList empresa = {QStringLiteral(" Inversiones Hípicas C.A."), QStringLiteral(" J-12345678-9")};
    const QStringList centro = {QStringLiteral(" Hípica El Trébol C.A."), QStringLiteral(" J-98765432-1"),
                                QStringLiteral(" Av. Bolívar, Local 3"), QStringLiteral(" 0212-555.12.34")};
    // Only 1 and 2 select a header. 3 and -1 stand for values outside the known choices and must
    // print the same ticket as 0.
    const struct {
        int eleccion;
        QStringList encabezado;
    } casos[] = {{0, {}}, {1, empresa}, {2, centro}, {3, {}}, {-1, {}}};
    for (const auto& c : casos) {
        DatosImpresionWPS d = DatosImpresionPrueba();
        d.impresion_datos = c.eleccion;
        const ImpresoBoleto t = LineasBoletoWPS(d);

        // Raw: title, then (only with a header) a blank and the header lines,
        // then the blank that always follows, then the centre.
        QStringList crudo = {QStringLiteral("    MORVIK ZADIDOZ")};
        // With choice 1 the raw ticket starts title, blank, two header lines, blank, centre; with
        // choice 0 it starts title, blank, centre.
        if (!c.encabezado.isEmpty())
            crudo << QString() << c.encabezado;
        crudo << QString() << QStringLiteral("CH:CENTRO HÍPICO EL ÑANDÚ");
        EXPECT_LINES(t.lineas_crudo.mid(0, crudo.size()), crudo) << "header choice " << c.eleccion;
        // 16 is the length of the ticket without a header. Choice 1 adds a blank and two lines,
        // giving 19; choice 2 adds a blank and four, giving 21.
        EXPECT_EQ(t.lineas_crudo.size(), 16 + (c.encabezado.isEmpty() ? 0 : 1 + c.encabezado.size()))
            << "header choice " << c.eleccion;

        // Page: no blank lines at all.
        QStringList pagina = QStringList{QStringLiteral("   MORVIK ZADIDOZ")} + c.encabezado;
        pagina << QStringLiteral("Ch. CENTRO HÍPICO EL ÑANDÚ");
        EXPECT_LINES(t.lineas_pagina.mid(0, pagina.size()), pagina) << "header choice " << c.eleccion;
        // No blank is added here, so the lengths are 12, 14 and 16 for no header, choice 1 and
        // choice 2.
        EXPECT_EQ(t.lineas_pagina.size(), 12 + c.encabezado.size()) << "header choice " << c.eleccion;
        EXPECT_FALSE(t.lineas_pagina.contains(QString())) << "header choice " << c.eleccion;
    }
}

TEST(LineasBoletoWPS, AmountLinesOnlyAboveZeroAndNumbersInTheTicketForm)
{
    // The last entry of crudo must be the cost and the last of pagina the horse line, because the
    // checks below place the neighbouring lines by the size of each list. The fourth case shows
    // both number forms: 1234,5 + 20 + 0,5 prints as $1.255,00, grouped and with two decimals,
    // while the amount lines have no grouping and drop trailing zeros.
    const struct {
        qlonglong carrera, caballo;
        Monto win, place, show;
        QStringList crudo;   // the amount lines and the cost, raw
        QStringList pagina;  // the same on the page
        const char* carreraTexto;
        const char* caballoTexto;
    } casos[] = {
        {3, 5, M(10), M(0), M(0), {"Monto Win: 10 \r\n", "Costo: $10,00"}, {"Monto Win: 10", "CAB.: (5) RELÁMPAGO"}, "3", "5"},
        {3, 5, M(0), M(7), M(0), {"Monto Place: 7 \r\n", "Costo: $7,00"}, {"Monto Place: 7", "CAB.: (5) RELÁMPAGO"}, "3", "5"},
        {3, 5, M(0), M(0), M(0.5), {"Monto Show: 0,5 \r\n", "Costo: $0,50"}, {"Monto Show: 0,5", "CAB.: (5) RELÁMPAGO"}, "3", "5"},
        {12, 14, M(1234.5), M(20), M(0.5),
         {"Monto Win: 1234,5 \r\n", "Monto Place: 20 \r\n", "Monto Show: 0,5 \r\n", "Costo: $1.255,00"},
         {"Monto Win: 1234,5", "Monto Place: 20", "Monto Show: 0,5", "CAB.: (14) RELÁMPAGO"}, "12", "14"},
        // Negative amounts never print (the sale refuses them before).
        {3, 5, M(10), M(-1), M(0), {"Monto Win: 10 \r\n", "Costo: $9,00"}, {"Monto Win: 10", "CAB.: (5) RELÁMPAGO"}, "3", "5"},
        {2, 1, M(0.25), M(0), M(0), {"Monto Win: 0,25 \r\n", "Costo: $0,25"}, {"Monto Win: 0,25", "CAB.: (1) RELÁMPAGO"}, "2", "1"},
    };
    for (const auto& c : casos) {
        DatosImpresionWPS d = DatosImpresionPrueba();
        d.carrera = c.carrera;
        d.caballo = c.caballo;
        d.win = c.win;
        d.place = c.place;
        d.show = c.show;
        const ImpresoBoleto t = LineasBoletoWPS(d);
        // Both printer paths write the race line with the same text, so one string serves as the
        // anchor in either list.
        const QString hipodromo = QStringLiteral("H: VALPARAÍSO C: ") + QLatin1String(c.carreraTexto);
        const QString caballo = QStringLiteral("Cab.: (") + QLatin1String(c.caballoTexto) + QStringLiteral(") RELÁMPAGO");

        // Raw: the race line and the horse line come before the amounts, the
        // cost right after them.
        const qsizetype h = t.lineas_crudo.indexOf(hipodromo);
        // Fatal, because an index of -1 would shift every position checked after it.
        ASSERT_GE(h, 0) << "no line " << hipodromo.toStdString() << "\n" << mostrar(t.lineas_crudo);
        EXPECT_EQ(t.lineas_crudo.value(h + 1), caballo);
        EXPECT_LINES(t.lineas_crudo.mid(h + 2, c.crudo.size()), c.crudo);
        EXPECT_EQ(t.lineas_crudo.value(h + 2 + c.crudo.size()), QString()) << "the blank after the cost";

        // Page: the amounts come between the race line and the horse line.
        const qsizetype p = t.lineas_pagina.indexOf(hipodromo);
        ASSERT_GE(p, 0) << mostrar(t.lineas_pagina);
        EXPECT_LINES(t.lineas_pagina.mid(p + 1, c.pagina.size()), c.pagina);
        // value() returns an empty string past the end of the list, so a ticket that is too short
        // fails the comparison instead of stopping the program.
        EXPECT_EQ(t.lineas_pagina.value(p + 1 + c.pagina.size()), QStringLiteral("Boleto: 103051234"));
        // The cost is taken from the raw expectation: both paths must print it with identical
        // text.
        EXPECT_EQ(t.lineas_pagina.value(p + 2 + c.pagina.size()), c.crudo.last());
    }
}

TEST(LineasBoletoWPS, DateTimeAndValidityTexts)
{
    DatosImpresionWPS d = DatosImpresionPrueba();
    d.fecha = QDate(2025, 12, 31);
    // Just after midnight, so the hour and the minutes must keep their leading zeros.
    d.hora = QTime(0, 0, 7);
    d.dias = 30;
    d.codigo = QStringLiteral("1123140000");
    const ImpresoBoleto t = LineasBoletoWPS(d);
    EXPECT_TRUE(t.lineas_crudo.contains(QStringLiteral("F: 31-12-2025H: 00:00:07"))) << mostrar(t.lineas_crudo);
    EXPECT_TRUE(t.lineas_pagina.contains(QStringLiteral("F: 31-12-2025 H: 00:00:07"))) << mostrar(t.lineas_pagina);
    EXPECT_TRUE(t.lineas_crudo.contains(QStringLiteral("Boleto: 1123140000")));
    EXPECT_TRUE(t.lineas_crudo.contains(QStringLiteral("Boleto caduca a los 30 días")));
    EXPECT_EQ(t.pie_pagina, QStringList{QStringLiteral("Boleto caduca a los 30 días")});
    EXPECT_EQ(t.codigo_barras, QStringLiteral("1123140000"));
    // The raw ticket ends with the validity line and three blank lines.
    EXPECT_LINES(t.lineas_crudo.mid(t.lineas_crudo.size() - 5),
                 (QStringList{QString(), QStringLiteral("Boleto caduca a los 30 días"), QString(), QString(), QString()}));
}

}  // namespace
