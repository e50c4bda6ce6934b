// Number texts, typed decimals and rounding.
#include "core/Monto.h"
#include "core/Numeros.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace {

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
    struct Case {
        double v;
        const char* out;
    } cases[] = {
        {0, "$0,00"}, {5, "$5,00"}, {1234.5, "$1.234,50"}, {1234567.891, "$1.234.567,89"},
        {-3, "-$3,00"}, {999.995, "$1.000,00"}, {0.004, "$0,00"},
        // Whole parts of exactly three and six digits: no separator in front.
        {100, "$100,00"}, {100000, "$100.000,00"}, {-100, "-$100,00"}, {-999999.99, "-$999.999,99"},
    };
    for (const auto& c : cases) {
        const std::optional<Monto> m = Monto::DeDouble(c.v);
        ASSERT_TRUE(m.has_value()) << c.v;
        EXPECT_EQ(m->formato(), QString::fromUtf8(c.out)) << c.v;
    }
}

TEST(Numeros, LeerDecimalNeverDropsOrShiftsDigits)
{
    struct Case {
        const char* texto;
        bool ok;
        double v;
    } cases[] = {
        {"", true, 0},
        {"  ", true, 0},
        {"1,5", true, 1.5},
        {"1.5", true, 1.5},
        {"0,5", true, 0.5},
        {",5", true, 0.5},
        {"12.5", true, 12.5},
        {"12,25", true, 12.25},
        {"1500", true, 1500},
        {"1.234,56", true, 1234.56},
        {"1,234.56", true, 1234.56},
        {"1.234.567", true, 1234567},
        {"1,234,567", true, 1234567},
        {"0,500", true, 0.5},
        {"-2,5", true, -2.5},
        {"1.500", false, 0},   // grouping or decimal: not guessed
        {"1,500", false, 0},
        {"12.34.5", false, 0},
        {"1.2,3.4", false, 0},
        {"abc", false, 0},
        {"12a", false, 0},
        {".", false, 0},
        {"1 000", false, 0},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(LeerDecimal(QString::fromUtf8(c.texto), v), c.ok) << c.texto;
        EXPECT_DOUBLE_EQ(v, c.v) << c.texto;
    }
}

TEST(Numeros, ValReadsTheLeadingNumberOnly)
{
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
    struct Case {
        const char* texto;
        const char* out;
    } cases[] = {
        {"12,4", "12"}, {"12,5", "13"}, {"12.5", "13"}, {"12,04", "12"}, {"12,05", "13"}, {"12,45", "13"},
        {"12", "12"}, {"-12,5", "-11"}, {",7", "1"}, {"1.234,56", "2"}, {"007", "7"}, {"32766,9", "32767"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Redondear(QString::fromUtf8(c.texto)), QString::fromUtf8(c.out)) << c.texto;
    EXPECT_EQ(Redondear(12.5), QStringLiteral("13"));
    EXPECT_THROW(Redondear(QStringLiteral("32767,5")), std::out_of_range);
    EXPECT_THROW(Redondear(QStringLiteral("40000")), std::out_of_range);
}

}  // namespace
