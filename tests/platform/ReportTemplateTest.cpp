// Report templates and their layout: what the format refuses, and how rows
// are grouped, summed in cents and placed without cutting a long text.
#include "platform/report/Document.h"
#include "platform/report/Template.h"

#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Template texts are parsed and rows built in memory are laid out, with no database or printer
// involved. The first test checks that a faulty template is refused with a message naming the
// fault; the second follows four unsorted rows through sorting, grouping, summing and placing on a
// page. The text here is the smallest one the tests expect to be accepted, the counterpart to the
// refused ones.
const char* Base = "title: T\nsource: rpt_x\ncolumn: A | a | 2000\n";

TEST(ReportTemplate, RefusesWhatItCannotLayOut)
{
    // Pairs a template with a fragment its error message must contain, so a refusal for some other
    // reason does not pass.
    struct Caso {
        const char* texto;
        const char* dice;
    };
    for (const Caso& c : {
             Caso{"title: T\nsource: rpt_x\n", "no tiene columnas"},
             Caso{"title: T\ncolumn: A | a | 2000\n", "source"},
             Caso{"source: rpt_x\ncolumn: A | a\n", "Línea 2"},
             Caso{"source: rpt_x\ncolumn: A | a | ancho\n", "twips"},
             Caso{"source: rpt_x\ncolumn: A | a | 100 | arriba\n", "alineación"},
             Caso{"source: rpt_x\ncolumn: A | a | 100 | left | dinero\n", "tipo"},
             Caso{"source: rpt_x\ncolumn: A | a | 100\nsort: b\n", "ordena por b"},
             Caso{"source: rpt_x\ncolumn: A | a | 100\ngroup: b | S\n", "agrupa por b"},
             Caso{"source: rpt_x\ncolumn: A | a | 100\ncolor: rojo\n", "clave desconocida"},
             Caso{"source: rpt_x\nsin dos puntos\n", "clave: valor"},
         }) {
        SCOPED_TRACE(c.texto);
        try {
            report::parseTemplate(QString::fromUtf8(c.texto));
            // Reached only when parsing did not throw. An exception of another type is not caught
            // below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const report::TemplateError& e) {
            EXPECT_TRUE(e.message().contains(QString::fromUtf8(c.dice))) << e.message().toStdString();
        }
    }
    EXPECT_NO_THROW(report::parseTemplate(QString::fromUtf8(Base)));
    QTemporaryDir dir;
    // The directory is new and empty, so the file cannot exist. A missing file has its own
    // exception type, apart from a template that is badly written.
    EXPECT_THROW(report::loadTemplate(dir.filePath(QStringLiteral("no.tpl"))), report::TemplateNotFound);
}

TEST(ReportTemplate, GroupsSumCentsAndALongTextWrapsWhole)
{
    const report::Template t = report::parseTemplate(QString::fromUtf8(
        "title: T\nsource: rpt_x\nheader: DESDE {desde}\nsort: n\ngroup: g | SUB {g}\n"
        "column: G | g | 1500\ncolumn: N | n | 1500 | left\ncolumn: M | m | 1500 | right | money\ntotal: TOTAL\n"));
    const QString largo = QString(60, QLatin1Char('X'));
    report::Table datos;
    // "desde" is not a column of the template; it is there because the header line takes {desde}
    // from the data.
    auto fila = [](const QString& g, const QString& n, qlonglong m) {
        return QHash<QString, QVariant>{{"g", g}, {"n", n}, {"m", m}, {"desde", QStringLiteral("01-01-2024")}};
    };
    // Groups and n values are deliberately out of order, so the expected order can only come from
    // the layout's sorting.
    datos.rows = {fila("B", "2", 10), fila("A", largo, 1), fila("B", "1", -3), fila("A", "0", 2)};
    // The "$" also keeps amounts apart from the n values: a plain "1" or "2" from the money column
    // would match the filter below and upset the order check.
    const report::Formats f{[](qlonglong c) { return QStringLiteral("$") + QString::number(c); }, {}};
    const report::Document doc = report::layout(t, datos, {}, f);
    // Group A comes first although the first row is B. Its sum is 1 + 2 = 3, B's is 10 - 3 = 7,
    // and the total is 10.
    ASSERT_EQ(doc.subtotals.size(), 2u);
    EXPECT_EQ(doc.subtotals[0].value("m"), 3);
    EXPECT_EQ(doc.subtotals[1].value("m"), 7);
    EXPECT_EQ(doc.totals.value("m"), 10);
    ASSERT_EQ(doc.pages.size(), 1u);
    QStringList textos;
    double altoLargo = 0, altoCorto = 0;
    for (const report::Item& it : doc.pages[0].items) {
        textos << it.text;
        // Both texts are in the n column of group A, so their heights compare a wrapped row with a
        // single-line one.
        if (it.text == largo)
            altoLargo = it.rect.height();
        if (it.text == QLatin1String("0"))
            altoCorto = it.rect.height();
    }
    EXPECT_TRUE(textos.contains(largo)) << "the long text is placed whole";
    EXPECT_GT(altoLargo, altoCorto) << "and its row is taller";
    EXPECT_TRUE(textos.contains(QStringLiteral("DESDE 01-01-2024")));
    // Group A (its rows by n: "0", then the long one), then B ("1", "2").
    const QStringList orden = textos.filter(QRegularExpression(QStringLiteral("^(0|1|2|X+|SUB .|TOTAL)$")));
    EXPECT_EQ(orden, (QStringList{"0", largo, "SUB A", "1", "2", "SUB B", "TOTAL"}));
}

}  // namespace
