// The money type: readings of typed texts and DECIMAL fields, products with
// one rounding, the range of an amount, and the texts made from it.
#include "core/Monto.h"
#include "core/Numeros.h"
#include "support/MontoPrueba.h"
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Puts typed texts, computed products and database fields into Monto and compares the amounts
// through the texts or cents they give back. Most tests walk a table of cases in one loop and name
// the failing case in the message. A typed text gives an amount or an empty optional, which this
// helper turns into a marker so that both outcomes compare as strings; a field that cannot be read
// throws instead. Amounts are whole cents, so the tables dwell on the one rounding step, half away
// from zero, and on the limits of the range. The tests on fields also need a database.
QString texto(const std::optional<Monto>& m) { return m ? m->textoSQL() : QStringLiteral("<nada>"); }

// DeTexto takes the whole text or refuses it, while DeVal keeps the leading number: "7.5x" is
// refused by one and 7.50 to the other. A single separator before exactly three digits could be
// grouping or decimal, so DeTexto refuses "2.555". It accepts "0.005", as no group starts with a
// lone zero, and "2.5549", as a group never has four digits.
TEST(MontoTest, TypedTextsReadByBothReadings)
{
    struct Caso {
        const char* texto;
        const char* decimal;  // DeTexto's reading, "<nada>" when refused
        const char* val;      // Val's reading
    } casos[] = {
        {"12,50", "12.50", "12.00"},          // Val stops at the comma
        {"1.234,56", "1234.56", "1.23"},      // grouping and decimal comma; Val reads "1.234"
        {"0,005", "0.01", "0.00"},            // half a cent rounds away from zero
        {"0.005", "0.01", "0.01"},
        {"2.555", "<nada>", "2.56"},          // ambiguous for DeTexto
        {"-3", "-3.00", "-3.00"},
        {"-0.005", "-0.01", "-0.01"},         // half a cent, negative: away from zero
        {"0,0049", "0.00", "0.00"},
        // Rounded once, from the digits: 1,005 is no double's 1,00499..., and
        // 2,5549 is 2,55, never 2,555 rounded again.
        {"1,0050", "1.01", "1.00"},
        {"1.005", "<nada>", "1.01"},
        {"-1.005", "<nada>", "-1.01"},
        {"2,5549", "2.55", "2.00"},
        {"2.5549", "2.55", "2.55"},
        {"-2,5549", "-2.55", "-2.00"},
        {"", "0.00", "0.00"},
        {"abc", "<nada>", "0.00"},
        {"7.5x", "<nada>", "7.50"},
        {"999999999999,99", "999999999999.99", "999999999999.00"},
        {"999999999999.995", "<nada>", "<nada>"},   // rounds above the largest amount
        {"1000000000000", "<nada>", "<nada>"},
        {"100000000000000000", "<nada>", "<nada>"},  // 1e17: refused, never negative
        {"000000000000000012,5", "12.50", "12.00"},  // leading zeros are no magnitude
    };
    // Both readings get the same text, so each row shows where they agree and where they part.
    for (const Caso& c : casos) {
        const QString t = QString::fromLatin1(c.texto);
        EXPECT_EQ(texto(Monto::DeTexto(t)), QString::fromLatin1(c.decimal)) << "DeTexto(\"" << c.texto << "\")";
        EXPECT_EQ(texto(Monto::DeVal(t)), QString::fromLatin1(c.val)) << "DeVal(\"" << c.texto << "\")";
    }
}

TEST(MontoTest, ProductsRoundOnceHalfAwayFromZero)
{
    // The optional is dereferenced unchecked, so this helper may only be given texts that DeTexto
    // accepts; "2.555" would be undefined behaviour.
    const auto m = [](const char* t) { return *Monto::DeTexto(QString::fromLatin1(t)); };
    // The products are computed while the table is built, so an exception from one of them ends
    // the test before the loop starts. Worked through: 12,5 % of 80,04 is 10,005, a half cent, and
    // gives 10.01, whereas 2,01 x 1,25 is 251,25 cents and gives 2.51.
    struct Caso {
        const char* que;
        Monto resultado;
        const char* esperado;
    } casos[] = {
        {"6,40 x 3,5", m("6,40").por(m("3,5")), "22.40"},
        {"2,01 x 1,25 = 2,5125", m("2,01").por(m("1,25")), "2.51"},
        {"0,10 x 0,05 = 0,005", m("0,10").por(m("0,05")), "0.01"},
        {"-0,10 x 0,05 = -0,005", m("-0,10").por(m("0,05")), "-0.01"},
        {"1/3 of 10", m("10").fraccion(1, 3), "3.33"},
        {"2/3 of 10", m("10").fraccion(2, 3), "6.67"},
        {"-2/3 of 10", m("10").fraccion(-2, 3), "-6.67"},
        {"1/2 of 0,01", m("0,01").fraccion(1, 2), "0.01"},
        {"-1/2 of 0,01", m("-0,01").fraccion(1, 2), "-0.01"},
        {"12,5 % of 80,04", m("80,04").porcentaje(m("12,5")), "10.01"},
        {"count 7 x 2,50", m("2,50").por(7), "17.50"},
        {"sum", m("0,10") + m("0,20"), "0.30"},
        {"difference", m("0,10") - m("0,20"), "-0.10"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(c.resultado.textoSQL(), QString::fromLatin1(c.esperado)) << c.que;
    // A zero denominator is a wrong argument, not an amount too large, and has its own exception
    // type.
    EXPECT_THROW(m("1").fraccion(1, 0), std::invalid_argument);
}

TEST(MontoTest, TheLargestAmountAndOneAbove)
{
    // The largest amount has twelve whole digits and two decimals, 99999999999999 cents, which is
    // what a DECIMAL(14,2) column can hold. The range is symmetric, so one cent past either end
    // must throw.
    const Monto max = Monto::Maximo();
    EXPECT_EQ(max.formato(), QStringLiteral("$999.999.999.999,99"));
    EXPECT_EQ(max.textoSQL(), QStringLiteral("999999999999.99"));
    EXPECT_THROW(max + Monto::Centimos(1), MontoFueraDeRango);
    EXPECT_THROW(-max - Monto::Centimos(1), MontoFueraDeRango);
    EXPECT_THROW(Monto::Centimos(Monto::MaxCentimos + 1), MontoFueraDeRango);
    EXPECT_THROW(max.por(2), MontoFueraDeRango);
    EXPECT_THROW(max.por(*Monto::DeTexto(QStringLiteral("1,01"))), MontoFueraDeRango);
    EXPECT_THROW(Monto::Centimos(1).por(std::numeric_limits<qlonglong>::max()), MontoFueraDeRango)
        << "a product past 64 bits is refused, not wrapped";
    // The limit itself is a valid result: the check must refuse only what lies above it.
    EXPECT_EQ(max.por(1), max);

    // The narrower ticket columns, DECIMAL(12,2).
    const Monto mayor12 = *Monto::DeTexto(QStringLiteral("9999999999,99"));
    // cabeEn counts all digits, the two decimals included. 9999999999,99 has twelve and fits; one
    // cent more is 10000000000,00, which has thirteen.
    EXPECT_TRUE(mayor12.cabeEn(12));
    EXPECT_FALSE((mayor12 + Monto::Centimos(1)).cabeEn(12));
    EXPECT_TRUE((-mayor12).cabeEn(12));
    EXPECT_TRUE(max.cabeEn(14));
}

TEST(MontoTest, TextsOfAnAmount)
{
    // Each count of cents has three texts. For 123450, formato groups the thousands and keeps two
    // decimals, "$1.234,50"; textoNumero drops the grouping and the trailing zero, "1234,5";
    // textoSQL uses a point and two decimals, "1234.50". The row of -5 guards the sign: its whole
    // part is 0, which carries none, so the minus has to come from the cents.
    struct Caso {
        qlonglong centimos;
        const char* formato;
        const char* numero;
        const char* sql;
    } casos[] = {
        {0, "$0,00", "0", "0.00"},
        {3000, "$30,00", "30", "30.00"},
        {1250, "$12,50", "12,5", "12.50"},
        {50, "$0,50", "0,5", "0.50"},
        {5, "$0,05", "0,05", "0.05"},
        {123450, "$1.234,50", "1234,5", "1234.50"},
        {-300, "-$3,00", "-3", "-3.00"},
        {-5, "-$0,05", "-0,05", "-0.05"},
        {100000000, "$1.000.000,00", "1000000", "1000000.00"},
        // Whole parts of exactly three and six digits: no separator in front.
        {10000, "$100,00", "100", "100.00"},
        {-99999, "-$999,99", "-999,99", "-999.99"},
        {10000000, "$100.000,00", "100000", "100000.00"},
        {-10000000, "-$100.000,00", "-100000", "-100000.00"},
    };
    for (const Caso& c : casos) {
        // Starting from cents leaves the reading of texts out, so a failure here points to the
        // writing.
        const Monto m = Monto::Centimos(c.centimos);
        EXPECT_EQ(m.formato(), QString::fromLatin1(c.formato)) << c.centimos;
        EXPECT_EQ(m.textoNumero(), QString::fromLatin1(c.numero)) << c.centimos;
        EXPECT_EQ(m.textoSQL(), QString::fromLatin1(c.sql)) << c.centimos;
    }
}

// The tests' amounts written as numbers (support/MontoPrueba.h).
TEST(MontoTest, TestAmountsRoundOnceFromTheirShortestText)
{
    // The double nearest to 1.005 lies slightly below it, so rounding the binary value would give
    // 1,00. Its shortest text shows the half cent, and the result is 1,01.
    struct Caso {
        double valor;
        const char* esperado;
    } casos[] = {
        {1.234999999999, "$1,23"},  // a second rounding would give 1,24
        {2.675, "$2,68"},           // stored as 2.67499999..., written 2.675
        {-2.675, "-$2,68"},
        {1.005, "$1,01"},
        {0.004999, "$0,00"},
        {1234.5, "$1.234,50"},
        {-3, "-$3,00"},
        {999999999999.99, "$999.999.999.999,99"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(M(c.valor).formato(), QString::fromLatin1(c.esperado)) << c.valor;
    // 1e13 is an ordinary number above the largest amount, while NaN and infinity have no digits
    // at all. All are refused with the same exception rather than turned into some integer.
    for (double malo : {1e17, -1e17, 1e13, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(M(malo), MontoFueraDeRango) << malo;
}

TEST(MontoTest, DecimalFieldsAreReadExactly)
{
    // The casts let the server produce each type and scale without a table. Column g has three
    // decimals, so it also shows a field being rounded: 2.675 gives 2.68.
    testing_support::TestDatabase tdb(QStringLiteral("monto"));
    const db::RecordsetPtr rs = tdb.conn()->query(QStringLiteral(
        "select cast(12.5 as decimal(12,2)) as a, cast(-0.01 as decimal(12,2)) as b, "
        "cast(999999999999.99 as decimal(14,2)) as c, cast(NULL as decimal(12,2)) as d, "
        "cast(0.07 as decimal(14,2)) * 3 as e, 17 as f, cast(2.675 as decimal(12,3)) as g, 'x1' as h"));
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("a"))).textoSQL(), QStringLiteral("12.50"));
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("b"))).textoSQL(), QStringLiteral("-0.01"));
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("c"))), Monto::Maximo());
    // NULL is not an error for DeCampo: it reads as a default-built amount. The text 'x1' below
    // does throw.
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("d"))), Monto());
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("e"))).textoSQL(), QStringLiteral("0.21"));
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("f"))).textoSQL(), QStringLiteral("17.00"));
    EXPECT_EQ(Monto::DeCampo(rs->field(QStringLiteral("g"))).textoSQL(), QStringLiteral("2.68"));
    EXPECT_THROW(Monto::DeCampo(rs->field(QStringLiteral("h"))), db::DbError);

    // Bound back, an amount arrives as the same DECIMAL.
    tdb.conn()->execute(QStringLiteral("create table m (v decimal(14,2))"));
    for (const char* t : {"0,07", "-12,35", "999999999999,99"}) {
        const Monto m = *Monto::DeTexto(QString::fromLatin1(t));
        // The table is emptied before each insert, so the select that follows can only find the
        // amount just written.
        tdb.conn()->execute(QStringLiteral("delete from m"));
        tdb.conn()->execute(QStringLiteral("insert into m values (?)"), {m.param()});
        EXPECT_EQ(Monto::DeCampo(tdb.conn()->query(QStringLiteral("select v from m"))->field(0)), m) << t;
    }
}

// The texts a field may hold, as the server writes decimals and otherwise:
// each read to its cents, or refused as no amount or as out of range.
TEST(MontoTest, FieldTextsAreReadToTheCentOrRefused)
{
    // NoEsMonto stands for a text that is no number and FueraDeRango for a number too large, since
    // DeCampo throws a different type for each. The cents in a failing row are filler and are not
    // compared.
    enum Fallo { Ninguno, NoEsMonto, FueraDeRango };
    // Fields are read more strictly than typed texts: "12,50" and the empty text are refused here,
    // though DeTexto accepts both. "999999999999.995" is a proper number but rounds up to
    // 1000000000000.00, so it is out of range. "-0.005" is half a cent below zero and becomes -1,
    // while "2.674999" stays under the half and gives 267.
    const struct {
        const char* texto;
        qlonglong centimos;
        Fallo fallo;
    } casos[] = {
        {"0", 0, Ninguno},
        {"0.00", 0, Ninguno},
        {"-0.00", 0, Ninguno},
        {"12.50", 1250, Ninguno},
        {"+3.1", 310, Ninguno},
        {"-7.05", -705, Ninguno},
        {".5", 50, Ninguno},
        {"5.", 500, Ninguno},
        {"2.675", 268, Ninguno},
        {"2.674999", 267, Ninguno},
        {"-0.005", -1, Ninguno},
        {"0.004", 0, Ninguno},
        {"000000000000123.45", 12345, Ninguno},
        {"999999999999.99", 99999999999999, Ninguno},
        {"-999999999999.99", -99999999999999, Ninguno},
        {" 12.50 ", 1250, Ninguno},
        {"999999999999.995", 0, FueraDeRango},
        {"1234567890123", 0, FueraDeRango},
        {"", 0, NoEsMonto},
        {".", 0, NoEsMonto},
        {"-", 0, NoEsMonto},
        {"--5", 0, NoEsMonto},
        {"1e5", 0, NoEsMonto},
        {"1.2.3", 0, NoEsMonto},
        {"12,50", 0, NoEsMonto},
        {"x1", 0, NoEsMonto},
    };
    testing_support::TestDatabase tdb(QStringLiteral("monto_textos"));
    QStringList columnas;
    db::Params valores;
    for (const auto& c : casos) {
        // Each text becomes one bound column. Placeholder and value are appended together, so
        // column i holds the text of case i, and the names v0, v1 and so on stay distinct.
        columnas << QStringLiteral("? AS v%1").arg(columnas.size());
        valores.push_back(QString::fromLatin1(c.texto));
    }
    const db::RecordsetPtr rs = tdb.conn()->query(QStringLiteral("SELECT ") + columnas.join(QStringLiteral(", ")), valores);
    for (int i = 0; i < int(std::size(casos)); ++i) {
        const auto& c = casos[i];
        const db::Field f = rs->field(i);
        // The server must first return the text unchanged, spaces included. If it did not, the
        // checks below would be about some other text, so the test stops.
        ASSERT_EQ(f.toString(), QString::fromLatin1(c.texto));
        switch (c.fallo) {
        case Ninguno:
            EXPECT_EQ(Monto::DeCampo(f).centimos(), c.centimos) << c.texto;
            break;
        case NoEsMonto:
            EXPECT_THROW(Monto::DeCampo(f), db::DbError) << c.texto;
            break;
        case FueraDeRango:
            EXPECT_THROW(Monto::DeCampo(f), MontoFueraDeRango) << c.texto;
            break;
        }
    }
}

}  // namespace
