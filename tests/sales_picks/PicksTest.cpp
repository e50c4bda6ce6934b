// The pick games without the server: the rows in the order of the plays,
// the play text, the amount the frame shows (no overflow at 22 a leg) and
// the order of the legs the stored rows follow.
#include "core/Ajustes.h"
#include "sales_picks/Picks.h"
#include "support/MontoPrueba.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <random>
#include <set>

using namespace picks;
using exoticas::FilaCombinacion;

namespace {

// Builds a grid from horse numbers counted from 1, while the marks are indexed from 0, so horse 22
// sets place 21. A leg becomes a set of flags: the order of its list and repeated horses leave no
// trace. Nothing checks the range, so the caller must pass horses from 1 up and no more legs than
// the grid has.
GrillaPick G(std::vector<std::vector<int>> piernas)
{
    GrillaPick g;
    g.piernas = static_cast<int>(piernas.size());
    for (std::size_t k = 0; k < piernas.size(); ++k)
        for (int h : piernas[k])
            g.marcada[k][h - 1] = true;
    return g;
}

// Expected rows in the shape FilasPick returns. Places past the listed legs stay 0, and the
// comparison covers the whole row, so a value left in an unused leg fails the test.
std::vector<FilaCombinacion> F(std::initializer_list<std::vector<int>> l)
{
    std::vector<FilaCombinacion> v;
    for (const std::vector<int>& r : l) {
        FilaCombinacion f{};
        std::copy(r.begin(), r.end(), f.begin());
        v.push_back(f);
    }
    return v;
}

TEST(FilasPick, RowsComeInTheOrderOfThePlays)
{
    // The leg with more horses changes slower, and between legs of equal size the earlier one
    // changes faster. With 3, 2 and 2 horses, leg 1 is slowest and leg 2 fastest: 1-4-6, 1-5-6,
    // 1-4-7, 1-5-7, then horse 2 of leg 1. A horse number may repeat across legs, as in 5-5-5.
    const struct {
        const char* que;
        GrillaPick g;
        std::vector<FilaCombinacion> filas;
    } casos[] = {
        {"1,4,7 / 2,5", G({{1, 4, 7}, {2, 5}}), F({{1, 2}, {1, 5}, {4, 2}, {4, 5}, {7, 2}, {7, 5}})},
        {"1,4 / 2,5,8: the larger leg changes slowest", G({{1, 4}, {2, 5, 8}}),
         F({{1, 2}, {4, 2}, {1, 5}, {4, 5}, {1, 8}, {4, 8}})},
        {"3,8 / 6", G({{3, 8}, {6}}), F({{3, 6}, {8, 6}})},
        {"1,2 / 3,4 / 5,6: three legs tie, leg 1 fastest", G({{1, 2}, {3, 4}, {5, 6}}),
         F({{1, 3, 5}, {2, 3, 5}, {1, 4, 5}, {2, 4, 5}, {1, 3, 6}, {2, 3, 6}, {1, 4, 6}, {2, 4, 6}})},
        {"1,2,3 / 4,5 / 6,7", G({{1, 2, 3}, {4, 5}, {6, 7}}),
         F({{1, 4, 6}, {1, 5, 6}, {1, 4, 7}, {1, 5, 7}, {2, 4, 6}, {2, 5, 6}, {2, 4, 7}, {2, 5, 7}, {3, 4, 6},
            {3, 5, 6}, {3, 4, 7}, {3, 5, 7}})},
        {"9 / 1,2 / 3,4 / 5,6", G({{9}, {1, 2}, {3, 4}, {5, 6}}),
         F({{9, 1, 3, 5}, {9, 2, 3, 5}, {9, 1, 4, 5}, {9, 2, 4, 5}, {9, 1, 3, 6}, {9, 2, 3, 6}, {9, 1, 4, 6},
            {9, 2, 4, 6}})},
        {"4 / 1 / 7: one combination", G({{4}, {1}, {7}}), F({{4, 1, 7}})},
        {"5 in every leg", G({{5}, {5}, {5}}), F({{5, 5, 5}})},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        EXPECT_EQ(FilasPick(c.g), c.filas);
        EXPECT_EQ(Combinaciones(c.g), static_cast<qlonglong>(c.filas.size()));
    }
}

TEST(FilasPick, RandomGridsGiveEveryCombinationOnceInTheOrderOfTheirLegs)
{
    // The fixed seed makes each run draw the same grids, so the round number in a failure's trace
    // is enough to find it again.
    std::mt19937 azar(20261217);
    for (int vuelta = 0; vuelta < 300; ++vuelta) {
        const int N = std::uniform_int_distribution<int>(2, 6)(azar);
        GrillaPick g;
        g.piernas = N;
        std::vector<int> cuentas;
        for (int k = 0; k < N; ++k) {
            // Small legs, so the rows stay few; the big ones are the server's.
            const int n = std::uniform_int_distribution<int>(1, N > 3 ? 4 : 9)(azar);
            // Taking the first n of a shuffled 1 to 22 gives n different horses, so the count
            // stored for the leg equals its marks. Drawing each horse independently could repeat
            // one and make the count too high.
            std::vector<int> caballos(22);
            std::iota(caballos.begin(), caballos.end(), 1);
            std::shuffle(caballos.begin(), caballos.end(), azar);
            for (int i = 0; i < n; ++i)
                g.marcada[k][caballos[i] - 1] = true;
            cuentas.push_back(n);
        }
        SCOPED_TRACE(testing::Message() << "round " << vuelta);
        const std::vector<FilaCombinacion> filas = FilasPick(g);
        // The size, the absence of repeats and the membership check below prove completeness
        // together: as many different valid rows as there are combinations leaves none missing.
        ASSERT_EQ(static_cast<qlonglong>(filas.size()), Combinaciones(g));
        EXPECT_EQ(std::set<FilaCombinacion>(filas.begin(), filas.end()).size(), filas.size()) << "a repeated row";
        for (const FilaCombinacion& f : filas)
            for (int k = 0; k < MaxPiernas; ++k) {
                if (k < N)
                    ASSERT_TRUE(g.marcada[k][f[k] - 1]) << "horse " << f[k] << " is not in leg " << k + 1;
                else
                    ASSERT_EQ(f[k], 0);
            }
        // Sorting by the legs' order gives the same rows: the order the
        // server is asked for.
        const std::vector<int> orden = OrdenPiernas(cuentas);
        std::vector<FilaCombinacion> ordenadas = filas;
        // Compares leg by leg in the sequence OrdenPiernas gives, slowest leg first. For legs of 2
        // and 3 horses that is leg 2, then leg 1. The rows are all different, so the sort has a
        // single possible result.
        std::sort(ordenadas.begin(), ordenadas.end(), [&](const FilaCombinacion& a, const FilaCombinacion& b) {
            for (int k : orden)
                if (a[k] != b[k])
                    return a[k] < b[k];
            return false;
        });
        EXPECT_EQ(ordenadas, filas);
    }
}

TEST(FormatoJugadaPick, BareNumbersForOneCombinationPlusSignsOtherwise)
{
    // One leg with two horses is enough to put the plus sign before the horses of all legs, single
    // ones included: "+ 3+ 5 / + 2".
    EXPECT_EQ(FormatoJugadaPick(G({{4}, {1}, {7}})), QStringLiteral("4 / 1 / 7"));
    EXPECT_EQ(FormatoJugadaPick(G({{3, 5}, {2}})), QStringLiteral("+ 3+ 5 / + 2"));
    EXPECT_EQ(FormatoJugadaPick(G({{1}, {2}, {3}, {4}, {5}, {22}})), QStringLiteral("1 / 2 / 3 / 4 / 5 / 22"));
    EXPECT_EQ(FormatoJugadaPick(G({{1, 2}, {3}, {4, 5}, {6}})), QStringLiteral("+ 1+ 2 / + 3 / + 4+ 5 / + 6"));
}

TEST(MontoPick, TheAmountShownCountsOnlyTheGamesLegsAndNeverOverflows)
{
    GrillaPick tres = G({{1, 2}, {3}, {4, 5, 6}});
    EXPECT_EQ(MontoPick(tres, 2, M(0.5)), M(6)) << "6 combinations x 2 x 0.5";
    EXPECT_EQ(MontoPick(tres, 0, M(1)), M(0));
    // Boxes ticked in a hidden column (a pick 6 left for a pick 2) count not.
    GrillaPick dos = tres;
    // Lowering the number of legs leaves leg 3's marks in place, so they and the one added in leg
    // 5 must both be ignored: 2 x 1 = 2.
    dos.piernas = 2;
    dos.marcada[4][0] = true;
    EXPECT_EQ(Combinaciones(dos), 2);
    EXPECT_EQ(MontoPick(dos, 1, M(1)), M(2));
    // 22 a leg: 113,379,904 combinations, exact; any quantity, no wrap.
    GrillaPick llena;
    llena.piernas = 6;
    for (auto& pierna : llena.marcada)
        pierna.fill(true);
    EXPECT_EQ(Combinaciones(llena), 113379904LL);
    EXPECT_EQ(MontoPick(llena, 1, M(1)), M(113379904));
    EXPECT_EQ(MontoPick(llena, 9999, M(1)), std::nullopt) << "beyond what an amount holds";
    // A quantity whose product with the count passes 2^64 by less than one
    // count: wrapped, it would read as a small amount.
    const double q = std::floor(18446744073709551616.0 / 113379904.0) + 1;
    // The quantity is about 1.6e11, which a double holds exactly. A wrapped product would be below
    // 113,379,904, an amount that fits as shown above, so a check made after multiplying would not
    // notice it.
    EXPECT_EQ(MontoPick(llena, q, M(1)), std::nullopt) << "a wrapped product shown as an amount";
}

TEST(MaxCombinacionesPick, TheInstallationSettingOrTwentyThousand)
{
    // The settings are shared by the whole process, so they are kept here and put back after the
    // loop; otherwise the last case would carry over into later tests.
    const AjustesInstalacion antes = Ajustes();
    QTemporaryDir dir;
    const struct {
        const char* linea;
        qlonglong tope;
    } casos[] = {
        {"", 20000},
        {"max_combinaciones_pick=35000", 35000},
        {"max_combinaciones_pick=1", 1},
        {"max_combinaciones_pick=0", 20000},
        {"max_combinaciones_pick=-5", 20000},
        {"max_combinaciones_pick=mucho", 20000},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.linea);
        // A file of its own each: the settings reader caches a file by its
        // path and time.
        const QString ini = dir.filePath(QStringLiteral("morvik%1.ini").arg(++n));
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray("[ventas]\n") + c.linea + "\n");
        // Closed before loading, so that the buffered text is on disk when the settings are read.
        f.close();
        CargarAjustes(ini);
        // Zero, negative and non-numeric values fall back to 20000, as does a missing line, while
        // 1 is accepted and so is a limit above the default.
        EXPECT_EQ(Ajustes().max_combinaciones_pick, c.tope);
    }
    FijarAjustes(antes);
    // The message shows the limit it is passed, not the one in the settings, which have been
    // restored by now.
    EXPECT_EQ(MensajesPick::Tope(35000), QStringLiteral("NO SE PUEDE VENDER UN PICK DE MAS DE 35000 COMBINACIONES"));
}

}  // namespace
