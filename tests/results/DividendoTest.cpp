// Typed dividends and dividend bases, and the prize of a stake.
#include "results/Dividendo.h"
#include "results/Resultados.h"

#include <gtest/gtest.h>

namespace {

using E = LecturaDividendo::Estado;

// The typed figure pays per two units, so reading it halves it, and the half must fit four
// decimals exactly: "6,45" gives 3.2250, while "6,4555" would need 3.22775 and is refused, not
// rounded. The size limit falls on the typed number: "12345678901" is refused although its half,
// 6172839450.5, has only ten digits before the comma. Zero, even as "-0", is a valid dividend
// here, but an empty text is not.
TEST(Dividendo, TypedPerTwoUnitsIsStoredPerUnitExactly)
{
    struct Caso {
        const char* texto;
        E estado;
        const char* sql;    // per unit, as bound
        const char* sello;  // the text llave3 seals
    } casos[] = {
        {"6.40", E::Valido, "3.2000", "3,2"},
        {"6,40", E::Valido, "3.2000", "3,2"},
        {"6,45", E::Valido, "3.2250", "3,225"},
        {" 12 ", E::Valido, "6.0000", "6"},
        {"0,005", E::Valido, "0.0025", "0,0025"},
        {",5", E::Valido, "0.2500", "0,25"},
        {"6,4500", E::Valido, "3.2250", "3,225"},
        {"0", E::Valido, "0.0000", "0"},
        {"-0", E::Valido, "0.0000", "0"},
        {"9999999999,999", E::Valido, "4999999999.9995", "4999999999,9995"},
        // A whole part and three decimals: thousandths, with either mark.
        {"3,335", E::Valido, "1.6675", "1,6675"},
        {"1.235", E::Valido, "0.6175", "0,6175"},
        {"1.000", E::Valido, "0.5000", "0,5"},
        {"-3", E::Negativo, "", ""},
        {"-0,5", E::Negativo, "", ""},
        {"", E::NoConvierte, "", ""},
        {"abc", E::NoConvierte, "", ""},
        {"6,4555", E::NoConvierte, "", ""},   // its half is not stored exactly
        {"1.234,5", E::NoConvierte, "", ""},  // two separators: no decimal-comma number
        {"6 40", E::NoConvierte, "", ""},
        {"12345678901", E::NoConvierte, "", ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaDividendo l = LeerDividendoTipeado(QString::fromLatin1(c.texto));
        EXPECT_EQ(l.estado, c.estado);
        // Refused cases leave both expected texts empty, so the dividend is compared only when the
        // reading is valid.
        if (c.estado == E::Valido) {
            EXPECT_EQ(l.porUnidad.textoSQL(), QString::fromLatin1(c.sql));
            // The two texts differ on purpose: the bound one keeps four decimals and a point, this
            // one drops trailing zeros and uses a comma. "6.40" and "6,40" must both end as "3,2",
            // or the same dividend would seal differently.
            EXPECT_EQ(l.porUnidad.texto(), QString::fromLatin1(c.sello));
        }
    }
}

TEST(Dividendo, PrizeRoundsOnceHalfAwayFromZero)
{
    // The state is not looked at, so only texts that read as valid belong here.
    const auto d = [](const char* t) { return LeerDividendoTipeado(QString::fromLatin1(t)).porUnidad; };
    EXPECT_EQ(d("4,45").premio(*Monto::DeTexto(QStringLiteral("3"))), Monto::Centimos(668));   // 6,675
    // This tie tells the rounding apart from half to even, which would give 166.
    EXPECT_EQ(d("3,33").premio(*Monto::DeTexto(QStringLiteral("1"))), Monto::Centimos(167));   // 1,665
    EXPECT_EQ(d("0,001").premio(*Monto::DeTexto(QStringLiteral("1"))), Monto::Centimos(0));    // 0,0005
    // The same dividend that pays nothing on a stake of 1 reaches half a cent on 10 and pays one.
    EXPECT_EQ(d("0,001").premio(*Monto::DeTexto(QStringLiteral("10"))), Monto::Centimos(1));   // 0,005
}

// Bases are matched by value, not by spelling: "0.10" equals "0,1" and "1,0" equals "1". Empty and
// negative texts count as zero, apart from numbers or words that are not an accepted base.
TEST(Dividendo, BaseOfAnExoticDividend)
{
    using E = LecturaBase::Estado;
    struct Caso {
        const char* texto;
        E estado;
        // With base 0,1 a typed 3 becomes 3 x 10 / 1 = 30 per unit.
        std::pair<int, int> base;  // dividend per unit = typed x first / second
    } casos[] = {
        {"2", E::Valida, {1, 2}},     {"1", E::Valida, {1, 1}},       {"0,5", E::Valida, {2, 1}},
        {"0.5", E::Valida, {2, 1}},   {"0,1", E::Valida, {10, 1}},    {"0.10", E::Valida, {10, 1}},
        {"1,0", E::Valida, {1, 1}},   {"0", E::Cero, {}},             {"", E::Cero, {}},
        {"-1", E::Cero, {}},          {"3", E::NoAdmitida, {}},       {"5", E::NoAdmitida, {}},
        {"0,2", E::NoAdmitida, {}},   {"abc", E::NoAdmitida, {}},     {"10", E::NoAdmitida, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        const LecturaBase b = LeerBaseDividendo(QString::fromLatin1(c.texto));
        ASSERT_EQ(b.estado, c.estado);
        if (b.estado == E::Valida) {
            EXPECT_EQ(b.base.numerador, c.base.first);
            EXPECT_EQ(b.base.denominador, c.base.second);
        }
    }
}

// The four-decimal limit applies after the base: "0,00005" with base 0,1 becomes 0.0005 and is
// valid, while "1,0001" with base 2 becomes 0.50005 and is not. Unlike the win, place and show
// reading, zero is refused here, and an empty text is grouped with it as not positive.
TEST(Dividendo, ExoticDividendPerUnitByItsBase)
{
    using E = LecturaDividendoExotico::Estado;
    struct Caso {
        const char* dividendo;
        const char* base;
        E estado;
        const char* porUnidad;  // textoSQL
    } casos[] = {
        {"25", "2", E::Valido, "12.5000"},     {"3", "0,1", E::Valido, "30.0000"},
        {"3", "0,5", E::Valido, "6.0000"},     {"3", "0.5", E::Valido, "6.0000"},
        {"12.5", "1", E::Valido, "12.5000"},   {"12,5", "1", E::Valido, "12.5000"},
        {"6,45", "2", E::Valido, "3.2250"},    {"0,00005", "0,1", E::Valido, "0.0005"},
        {"-3", "1", E::NoPositivo, ""},        {"0", "1", E::NoPositivo, ""},
        {"", "1", E::NoPositivo, ""},          {"abc", "1", E::NoValido, ""},
        {"0,00001", "1", E::NoValido, ""},     {"1,0001", "2", E::NoValido, ""},
        {"99999999999", "1", E::NoValido, ""},
        // A whole part and three decimals are thousandths, never a grouping.
        {"1,235", "1", E::Valido, "1.2350"},   {"1.235", "1", E::Valido, "1.2350"},
        {"12,345", "1", E::Valido, "12.3450"}, {"24,690", "2", E::Valido, "12.3450"},
        {"2,500", "1", E::Valido, "2.5000"},   {"1.000", "1", E::Valido, "1.0000"},
        {"1.234,5", "1", E::NoValido, ""},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.dividendo) + " / " + c.base);
        const LecturaBase b = LeerBaseDividendo(QString::fromLatin1(c.base));
        // The dividend is scaled by this base, so a case whose base is not accepted stops the test
        // here.
        ASSERT_EQ(b.estado, LecturaBase::Estado::Valida);
        const LecturaDividendoExotico l = LeerDividendoExotico(QString::fromLatin1(c.dividendo), b.base);
        ASSERT_EQ(l.estado, c.estado);
        if (l.estado == E::Valido) {
            EXPECT_EQ(l.porUnidad.textoSQL(), QString::fromLatin1(c.porUnidad));
        }
    }
    EXPECT_EQ(LeerDividendoExotico(QStringLiteral("12.5"), {}).porUnidad,
              LeerDividendoExotico(QStringLiteral("12,5"), {}).porUnidad);
}

// A third's show of "0,3" halves to 0.15, yet it pays nothing, just as an empty box does; the box
// is accepted in both cases. The rounding decides only whether the third pays: "2,2" keeps its
// decimals and gives 1.1000.
TEST(Dividendo, ThirdsShowBoxRoundingToZeroPaysNoThird)
{
    CasillasResultado c;
    // The leading zero is dropped: the race read below is 5.
    c[0] = QStringLiteral("05");
    c[1] = QStringLiteral("4");
    c[2] = QStringLiteral("6.40");
    c[3] = QStringLiteral("0");
    c[4] = QStringLiteral("0");
    c[8] = QStringLiteral("3");
    for (const char* tercero : {"", "0,3"}) {
        c[9] = QString::fromLatin1(tercero);
        const LecturaCasillas l = LeerCasillas(c);
        ASSERT_FALSE(l.rechazo) << l.rechazo->mensaje.toStdString();
        EXPECT_EQ(l.carrera, 5);
        EXPECT_EQ(l.puestos[4].caballo, 3);
        EXPECT_FALSE(l.puestos[4].show.positivo());
    }
    c[9] = QStringLiteral("2,2");
    EXPECT_EQ(LeerCasillas(c).puestos[4].show.textoSQL(), QStringLiteral("1.1000"));
    // Box 5 empty: boxes 6 and 7 are not read.
    c[6] = QStringLiteral("abc");
    EXPECT_FALSE(LeerCasillas(c).rechazo);
}

}  // namespace
