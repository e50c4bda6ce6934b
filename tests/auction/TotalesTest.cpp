// The board's totals: the round total, its whole-number form after a
// percentage change, and the board total.
#include "auction/TotalesRemate.h"

#include <gtest/gtest.h>

namespace {

// Pads the given texts with null strings up to 16 cells, so that a case lists just the cells that
// matter to it. A list longer than 16 would pass through uncut.
std::vector<QString> Celdas(std::initializer_list<const char*> t)
{
    std::vector<QString> v;
    for (const char* s : t)
        v.push_back(QString::fromUtf8(s));
    while (v.size() < 16)
        v.push_back(QString());
    return v;
}

TEST(TotalesTest, RoundTotalsAndTheirWholeNumberForm)
{
    // Worked example: 1000 + 505 less 12,5 percent is 1316,875, which the total gives as 1316,88
    // and the whole-number form as 1317. The -300 case sets the two apart: the total stops at 0,
    // while the whole-number form keeps the sign.
    struct Caso {
        std::vector<QString> celdas;
        const char* porcentaje;
        const char* total;     // nullptr: the total keeps its text
        const char* redondo;
    } casos[] = {
        {Celdas({}), "10", "0", "0"},
        {Celdas({"1000", "500"}), "10", "1350", "1350"},
        {Celdas({"1000", "505"}), "10", "1354,5", "1355"},
        {Celdas({"1000", "505"}), "12,5", "1316,88", "1317"},
        {Celdas({"1500,5"}), "0", "1500,5", "1501"},
        {Celdas({"-300"}), "0", "0", "-300"},
        {Celdas({"40000", "40000"}), "0", "80000", "80000"},  // no 16-bit limit
        {Celdas({"12abc"}), "10", nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.celdas[0].toStdString() + " at " + c.porcentaje);
        const Monto p = *Monto::DeTexto(QString::fromUtf8(c.porcentaje));
        const auto t = TotalTanda(c.celdas, p);
        const auto r = TotalTandaRedondeado(c.celdas, p);
        // One unreadable cell leaves both results without a value. The continue must come before
        // the comparisons, because both expected texts are null in such a case.
        if (!c.total) {
            EXPECT_FALSE(t.has_value());
            EXPECT_FALSE(r.has_value());
            continue;
        }
        ASSERT_TRUE(t && r);
        EXPECT_EQ(*t, QString::fromUtf8(c.total));
        EXPECT_EQ(*r, QString::fromUtf8(c.redondo));
    }
}

TEST(TotalesTest, TheBoardTotalAddsBothRoundsAndThePot)
{
    EXPECT_EQ(TotalTablero(QString(), QString(), QString()), QStringLiteral("$0,00"));
    // The pot is added with its sign: 1350 + 600 - 200 = 1750.
    EXPECT_EQ(TotalTablero(QStringLiteral("1350"), QStringLiteral("600"), QStringLiteral("-200")),
              QStringLiteral("$1.750,00"));
    EXPECT_EQ(TotalTablero(QStringLiteral("1354,5"), QStringLiteral("0"), QStringLiteral("0")),
              QStringLiteral("$1.354,50"));
    EXPECT_EQ(TotalTablero(QStringLiteral("x"), QStringLiteral("0"), QStringLiteral("0")), std::nullopt);
}

}  // namespace
