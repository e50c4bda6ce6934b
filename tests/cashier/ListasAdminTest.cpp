// The lookups of the administration's ticket tab bar without the window:
// the windows of a centre (never its hidden administrators, in key order)
// and the name of the race panel's racetrack in the racetracks loaded.
#include "cashier/ListasAdmin.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

// The tests that add users keep to centres 77 and 78, whose users are deleted before and after
// each test because the suite shares one database. The racetracks are only read.
class ListasAdminTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("cajero_listas", true); }
    void SetUp() override { exec(QStringLiteral("DELETE FROM usuarios WHERE id_ch IN (77, 78)")); }
    void TearDown() override { exec(QStringLiteral("DELETE FROM usuarios WHERE id_ch IN (77, 78)")); }

    // The key is left to the database, so the order of the calls is the key order that the lookup
    // has to return.
    static void usuario(const char* nombre, int id_ch, const QString& nivel)
    {
        exec(QStringLiteral("INSERT INTO usuarios (usuario, id_ch, nivel) VALUES (?, ?, ?)"),
             {QString::fromLatin1(nombre), id_ch, nivel});
    }
};

TEST_F(ListasAdminTest, TheWindowsOfACentreInKeyOrderWithoutItsHiddenAdministrators)
{
    // Added out of alphabetical order, so that sorting by name would give beta, gama, zeta and
    // fail. The plain Administrador stays in the list: the level must match as a whole, not by its
    // first word.
    usuario("zeta", 77, QStringLiteral("Taquilla"));
    usuario("alfa", 77, QStringLiteral("Administrador Oculto"));
    usuario("otro", 78, QStringLiteral("Taquilla"));
    usuario("beta", 77, QStringLiteral("Gerente"));
    usuario("gama", 77, QStringLiteral("Administrador"));
    const qlonglong antes = db::statementCount();
    EXPECT_EQ(TaquillasDeCentro(conn(), 77), (QStringList{"zeta", "beta", "gama"}));
    // A difference of two readings, so statements run earlier by the fixture don't matter.
    EXPECT_EQ(db::statementCount() - antes, 1);
    EXPECT_EQ(TaquillasDeCentro(conn(), 78), QStringList{"otro"});
    EXPECT_TRUE(TaquillasDeCentro(conn(), 79).isEmpty()) << "a centre without users";
    exec(QStringLiteral("UPDATE usuarios SET nivel = 'Administrador Oculto' WHERE id_ch = 78"));
    EXPECT_TRUE(TaquillasDeCentro(conn(), 78).isEmpty()) << "only a hidden administrator";
}

TEST_F(ListasAdminTest, TheRacetracksNameAsLoadedOrWhatTheBoxShows)
{
    const db::RecordsetPtr h = rows(QStringLiteral("SELECT * FROM hipodromos ORDER BY id_hipodromo"));
    // Starts on the last row, so a search that only went forward from the current position would
    // miss racetrack 2.
    h->moveLast();
    const qlonglong antes = db::statementCount();
    EXPECT_EQ(NombreHipodromoCargado(h, 2, QStringLiteral("TEXTO")), QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(h->position(), 0) << "the result is left on its first row";
    EXPECT_EQ(NombreHipodromoCargado(h, 3, QStringLiteral("TEXTO")), QStringLiteral("SANTA ANITA")) << "inactive too";
    EXPECT_EQ(NombreHipodromoCargado(h, 9, QStringLiteral("TEXTO")), QStringLiteral("TEXTO")) << "not loaded";
    // A null recordset and one never opened are both accepted and treated like a missing key: the
    // caller's text comes back.
    EXPECT_EQ(NombreHipodromoCargado(nullptr, 1, QStringLiteral("TEXTO")), QStringLiteral("TEXTO")) << "nothing loaded";
    EXPECT_EQ(NombreHipodromoCargado(std::make_shared<db::Recordset>(), 1, QStringLiteral("TEXTO")),
              QStringLiteral("TEXTO"))
        << "a result never opened";
    EXPECT_EQ(db::statementCount(), antes) << "no statement";
}

}  // namespace
