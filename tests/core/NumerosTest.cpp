// Number texts, typed decimals and rounding.
#include "core/Monto.h"
#include "core/Numeros.h"
#include "support/MontoPrueba.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

// Runs tables of cases through the functions that write numbers as texts and read typed texts
// back. Plain number texts have a decimal comma, no grouping and no trailing zeros, while the
// money format groups thousands and keeps two decimals. In the other direction, the strict reading
// refuses a doubtful text, Val keeps the leading number, and Redondear gives a whole number as
// text. No database is needed.
TEST(Numeros, TextoNumero)
{
    struct Case {
        double v;
        const char* texto;
    } cases[] = {
        {30, "30"},
        {12.5, "12,5"},
        {0.5, "0,5"},
        {-0.25, "-0,25"},
        {0, "0"},
        {1234567.891, "1234567,891"},
        {0.1 + 0.2, "0,3"},  // 15 significant digits hide the binary residue
        {100.10, "100,1"},
        {1e16, "1E+16"},
        {123456789012345.0, "123456789012345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextoNumero(c.v), QString::fromUtf8(c.texto)) << c.v;
    EXPECT_EQ(TextoNumero(qlonglong(42)), QStringLiteral("42"));
}

// The digits are handled as text, without passing through a double. Trailing zeros go only from
// the decimal part: "30.00" gives "30", but "100" stays. A zero loses its sign, so "-0.00" gives
// "0".
TEST(Numeros, TextoDecimalFromTheStoredDigits)
{
    const struct {
        const char* almacenado;
        const char* texto;
    } casos[] = {
        {"12.4000", "12,4"}, {"-0.5000", "-0,5"}, {"30.00", "30"}, {"0.0000", "0"}, {"-0.00", "0"},
        {"1234567890.1235", "1234567890,1235"}, {"7", "7"}, {"100", "100"}, {"3.2250", "3,225"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(TextoDecimal(QString::fromUtf8(c.almacenado)), QString::fromUtf8(c.texto)) << c.almacenado;
}

// The money format of an amount computed elsewhere, rounded to cents once.
TEST(Numeros, MoneyFormatOfAComputedAmount)
{
    // 999.995 rounds up to 1000.00, which gains a digit in the whole part, so the grouping has to
    // be worked out after the rounding.
    struct Case {
        double v;
        const char* out;
    } cases[] = {
        {0, "$0,00"}, {5, "$5,00"}, {1234.5, "$1.234,50"}, {1234567.891, "$1.234.567,89"},
        {-3, "-$3,00"}, {999.995, "$1.000,00"}, {0.004, "$0,00"},
        // Whole parts of exactly three and six digits: no separator in front.
        {100, "$100,00"}, {100000, "$100.000,00"}, {-100, "-$100,00"}, {-999999.99, "-$999.999,99"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(M(c.v).formato(), QString::fromUtf8(c.out)) << c.v;
}

// The reading of a typed decimal (CifrasDecimal), as an amount (DeTexto):
// "<nada>" when refused.
TEST(Numeros, TypedDecimalsNeverDropOrShiftDigits)
{
    // When both separators occur, the last one is the decimal: "1,234.56" is 1234.56. One that
    // repeats is grouping, and then groups of three are required, so "12.34.5" is refused.
    struct Case {
        const char* texto;
        const char* sql;
    } cases[] = {
        {"", "0.00"},
        {"  ", "0.00"},
        {"1,5", "1.50"},
        {"1.5", "1.50"},
        {"0,5", "0.50"},
        {",5", "0.50"},
        {"12.5", "12.50"},
        {"12,25", "12.25"},
        {"1500", "1500.00"},
        {"1.234,56", "1234.56"},
        {"1,234.56", "1234.56"},
        {"1.234.567", "1234567.00"},
        {"1,234,567", "1234567.00"},
        {"0,500", "0.50"},
        {"-2,5", "-2.50"},
        {"1.500", "<nada>"},   // grouping or decimal: not guessed
        {"1,500", "<nada>"},
        {"12.34.5", "<nada>"},
        {"1.2,3.4", "<nada>"},
        {"abc", "<nada>"},
        {"12a", "<nada>"},
        {".", "<nada>"},
        {"1 000", "<nada>"},
    };
    for (const auto& c : cases) {
        const std::optional<Monto> m = Monto::DeTexto(QString::fromUtf8(c.texto));
        EXPECT_EQ(m ? m->textoSQL() : QStringLiteral("<nada>"), QString::fromUtf8(c.sql)) << c.texto;
        // CifrasDecimal must accept the same texts as DeTexto. That holds for this table because
        // no row exceeds the range of an amount.
        CifrasNumero cifras;
        EXPECT_EQ(CifrasDecimal(QString::fromUtf8(c.texto), cifras), m.has_value()) << c.texto;
    }
}

TEST(Numeros, ValReadsTheLeadingNumberOnly)
{
    // Reading stops at the first character that does not fit, such as the comma in "12,5" or the
    // second point in "1.2.3". With no leading number the result is 0, so a caller cannot tell
    // "abc" from "0".
    struct Case {
        const char* texto;
        double v;
    } cases[] = {{"", 0}, {"15", 15}, {" 7.5x", 7.5}, {"12,5", 12}, {"-3", -3}, {"abc", 0}, {"1.2.3", 1.2}, {"100000", 100000}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.texto)), c.v) << c.texto;
}

TEST(Numeros, ValorTodos)
{
    for (const char* t : {"", "TODOS", "TODAS", "Todas", "Todos", "todos"})
        EXPECT_TRUE(ValorTodos(QString::fromUtf8(t))) << t;
    for (const char* t : {"1", "TODO", "LA RINCONADA"})
        EXPECT_FALSE(ValorTodos(QString::fromUtf8(t))) << t;
}

TEST(Numeros, Redondear)
{
    // The results differ from arithmetic rounding: "12,05" gives 13, and "-12,5" gives -11 because
    // one is added to the whole part whatever its sign. The first separator of either kind ends
    // the whole part, so "1.234,56" starts from 1 and gives 2.
    struct Case {
        const char* texto;
        const char* out;
    } cases[] = {
        {"12,4", "12"}, {"12,5", "13"}, {"12.5", "13"}, {"12,04", "12"}, {"12,05", "13"}, {"12,45", "13"},
        {"12", "12"}, {"-12,5", "-11"}, {",7", "1"}, {"1.234,56", "2"}, {"007", "7"}, {"32766,9", "32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Redondear(QString::fromUtf8(c.texto)), QString::fromUtf8(c.out)) << c.texto;
    // 32767 is the largest result. "32767,5" would step up to 32768 and is refused, while "40000"
    // is too large before any step.
    EXPECT_THROW(Redondear(QStringLiteral("32767,5")), std::out_of_range);
    EXPECT_THROW(Redondear(QStringLiteral("40000")), std::out_of_range);
}

}  // namespace
