// What the sales window lists of the day's card, without the window, against
// the real server: the racetrack by name, its open races and race buttons,
// the first leg of a pick and whether a pick is open, the horses of a race
// and the horse typed in the entry.
#include "core/ModuloDatos.h"
#include "masterdata/Carreras.h"
#include "sales/ListasCarreras.h"
#include "support/FixtureBase.h"
#include "support/Rows.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>

namespace {

// The business date of the fixture card; rows of the next day are another
// card that no list may show.
const QDate Dia(2031, 5, 20);
// Both keys lie in the range from 40 up that SetUp clears; a racetrack added with a lower key
// would survive into the next test.
constexpr int Hipodromo = 40;
constexpr int Otro = 41;

// Filled by position, so the order of the fields matters: in {Hipodromo, 2, 3, "BRISA", 1} the
// last 1 marks the horse as scratched. Left out, the remaining fields describe a horse that runs,
// on sale, at 13:00 on the business date.
struct Fila {
    int hipodromo;
    int carrera;
    int numero;
    const char* nombre;
    int retirado = 0;
    int venta = 1;
    QTime hora = QTime(13, 0);
    QDate fecha = Dia;
};

class ListasCarrerasTest : public testing_support::DatabaseFixture {
protected:
    // Runs once for the whole suite. The tests share this database, which is why SetUp has to
    // bring its rows back to a known state each time.
    static void SetUpTestSuite() { OpenSuiteDatabase("sales_listas", true); }

    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("delete from carreras"));
        // Racetracks below 40 stay: the name test expects LA RINCONADA under key 1 without
        // inserting it.
        exec(QStringLiteral("delete from hipodromos where id_hipodromo >= 40"));
        // The lists that take no date argument are expected to follow this configured date, so it
        // must match the date of the fixture rows.
        exec(QStringLiteral("update configuracion_datos set fecha = ?"), {Dia});
        testing_support::insertRacetrack(conn(), Hipodromo, QStringLiteral("VALLE ÑUÑOA"), 1);
        testing_support::insertRacetrack(conn(), Otro, QStringLiteral("OTRO"), 1);
    }

    // Names are read as UTF-8 because many carry accents or Ñ, and the tests compare them after a
    // round trip through the server.
    static void filas(std::initializer_list<Fila> fs)
    {
        for (const Fila& f : fs)
            testing_support::insertRaceRow(conn(), {.fecha = f.fecha, .hora = f.hora, .carrera = f.carrera,
                                                    .nu_caballo = f.numero, .caballo = QString::fromUtf8(f.nombre),
                                                    .id_hipodromo = f.hipodromo, .retirado = f.retirado,
                                                    .venta = f.venta});
    }

    // The rows as "race:flag@hh:mm" or "race:closed", so a failure shows
    // the whole list.
    static QString texto(const std::vector<CarreraDelDia>& cs)
    {
        // The order is kept as received, so a list in the wrong race order fails. A time that was
        // not read turns into empty text, giving "2:1@" instead of "2:1@13:10".
        QStringList t;
        for (const CarreraDelDia& c : cs)
            t << QStringLiteral("%1:%2@%3").arg(c.carrera).arg(c.venta).arg(c.hora.toString(QStringLiteral("hh:mm")));
        return t.join(QLatin1Char(' '));
    }
    static QString texto(const std::vector<BotonCarrera>& bs)
    {
        QStringList t;
        for (const BotonCarrera& b : bs)
            t << QStringLiteral("%1%2").arg(b.carrera).arg(b.cerrada ? QStringLiteral("x") : QString());
        return t.join(QLatin1Char(' '));
    }
    // Taken by value in order to sort it: the tests fix which horses come back, not in what order.
    // The sort is by number, so 12 follows 3.
    static QString texto(std::vector<CaballoVenta> cs)
    {
        std::sort(cs.begin(), cs.end(), [](const auto& a, const auto& b) { return a.nu_caballo < b.nu_caballo; });
        QStringList t;
        for (const CaballoVenta& c : cs)
            t << QStringLiteral("%1:%2:%3@%4")
                     .arg(c.nu_caballo)
                     .arg(c.caballo)
                     .arg(c.retirado)
                     .arg(c.hora.toString(QStringLiteral("hh:mm")));
        return t.join(QLatin1Char(' '));
    }
};

std::string S(const QString& s) { return s.toStdString(); }

TEST_F(ListasCarrerasTest, TheRacetrackIsFoundByItsExactNameOnly)
{
    EXPECT_EQ(ClaveHipodromo(conexion_central, QStringLiteral("VALLE ÑUÑOA")), std::optional<int>(Hipodromo));
    EXPECT_EQ(ClaveHipodromo(conexion_central, QStringLiteral("LA RINCONADA")), std::optional<int>(1));
    // The name must match whole and as plain data: no prefix, no % acting as a wildcard, and no
    // quote that changes the statement.
    for (const char* nombre : {"VALLE", "", "VALLE ÑUÑOA%", "OTRO' OR '1'='1"})
        EXPECT_FALSE(ClaveHipodromo(conexion_central, QString::fromUtf8(nombre))) << nombre;
}

TEST_F(ListasCarrerasTest, OpenRacesAndRaceButtonsComeInRaceOrderForTheBusinessDateOnly)
{
    // Race 5 goes in before race 2 so that insertion order cannot pass for race order, and race 2
    // has two horses but must be listed once.
    filas({
        {Hipodromo, 5, 1, "CINCO", 0, 1, QTime(15, 30)},
        {Hipodromo, 2, 1, "DOS A", 0, 1, QTime(13, 10)},
        {Hipodromo, 2, 2, "DOS B", 0, 1, QTime(13, 10)},
        {Hipodromo, 3, 1, "TRES", 0, 0, QTime(14, 0)},       // closed
        {Hipodromo, 7, 1, "SIETE A", 0, 1, QTime(16, 0)},    // its rows disagree on the flag
        {Hipodromo, 7, 2, "SIETE B", 0, 0, QTime(16, 0)},
        {Hipodromo, 1, 1, "MAÑANA", 0, 1, QTime(12, 0), Dia.addDays(1)},  // another day's card
        {Otro, 1, 1, "OTRA PISTA", 0, 1, QTime(12, 0)},
    });
    // One open row is enough to list a race here, so 7 appears, although the buttons below show
    // the same race as closed.
    EXPECT_EQ(S(texto(CarrerasAbiertas(conexion_central, Hipodromo, true))), "2:1@13:10 5:1@15:30 7:1@16:00");
    EXPECT_EQ(S(texto(CarrerasAbiertas(conexion_central, Hipodromo, false))), "2:1@ 5:1@ 7:1@")
        << "without the post time asked for, none is read";
    EXPECT_EQ(S(texto(BotonesCarreras(conexion_central, Hipodromo))), "2 3x 5 7x")
        << "a race closed on any of its rows is a closed button";

    // Nothing open, nothing on the card.
    EXPECT_TRUE(CarrerasAbiertas(conexion_central, 99, true).empty());
    EXPECT_TRUE(BotonesCarreras(conexion_central, 99).empty());
    // Closing every row empties the open list but removes no button: the four races stay, all
    // marked closed.
    exec(QStringLiteral("update carreras set venta = 0 where id_hipodromo = ?"), {Hipodromo});
    EXPECT_TRUE(CarrerasAbiertas(conexion_central, Hipodromo, false).empty());
    EXPECT_EQ(S(texto(BotonesCarreras(conexion_central, Hipodromo))), "2x 3x 5x 7x");
}

TEST_F(ListasCarrerasTest, APickIsFoundAndCheckedByItsOwnFlagColumn)
{
    filas({
        {Hipodromo, 4, 1, "CUATRO"},
        {Hipodromo, 4, 2, "CUATRO B"},
        {Hipodromo, 5, 1, "CINCO"},
        {Otro, 2, 1, "OTRA"},
        {Hipodromo, 3, 1, "AYER", 0, 1, QTime(13, 0), Dia.addDays(-1)},
    });
    // Only race 4 gets the pick 3 flag, on both of its rows, and it must still come back as a
    // single first leg.
    exec(QStringLiteral("update carreras set ventap3 = 1 where id_hipodromo = ? and carrera = 4 and fecha = ?"),
         {Hipodromo, Dia});
    exec(QStringLiteral("update carreras set ventap2 = 1 where id_hipodromo = ?"), {Otro});
    // Open on another day's card only: not open today.
    exec(QStringLiteral("update carreras set ventap4 = 1 where fecha <> ?"), {Dia});

    EXPECT_EQ(PrimeraCarreraPick(conexion_central, Hipodromo, 3), std::optional<int>(4));
    EXPECT_EQ(PrimeraCarreraPick(conexion_central, Otro, 2), std::optional<int>(2));
    // Pick 2 is flagged only at the other racetrack and pick 4 only on the previous day's card; 5
    // and 6 are flagged nowhere by this test.
    for (int piernas : {2, 4, 5, 6})
        EXPECT_FALSE(PrimeraCarreraPick(conexion_central, Hipodromo, piernas)) << "pick " << piernas;

    // The number of legs comes before the race: this asks for pick 3 starting at race 4. Both are
    // plain numbers, so swapping them would still compile.
    EXPECT_TRUE(PickAbierto(conexion_central, Hipodromo, 3, 4));
    EXPECT_FALSE(PickAbierto(conexion_central, Hipodromo, 2, 4)) << "another pick's flag";
    EXPECT_FALSE(PickAbierto(conexion_central, Hipodromo, 3, 5)) << "another race";
    EXPECT_FALSE(PickAbierto(conexion_central, Hipodromo, 3, 9)) << "a race not on the card";
    EXPECT_FALSE(PickAbierto(conexion_central, Otro, 3, 4)) << "another racetrack";
    // Race 3 does carry the pick 4 flag, but on the row dated the day before.
    EXPECT_FALSE(PickAbierto(conexion_central, Hipodromo, 4, 3)) << "open on another day only";
}

TEST_F(ListasCarrerasTest, TheHorsesOfARaceCarryNumberNameScratchAndPostTime)
{
    filas({
        {Hipodromo, 2, 1, "ÁGUILA", 0, 1, QTime(14, 25)},
        {Hipodromo, 2, 3, "BRISA", 1, 1, QTime(14, 25)},
        {Hipodromo, 2, 12, "CÓNDOR", 0, 1, QTime(14, 25)},
        {Hipodromo, 3, 1, "OTRA CARRERA", 0, 1, QTime(15, 0)},
        {Otro, 2, 2, "OTRA PISTA", 0, 1, QTime(14, 25)},
        {Hipodromo, 2, 2, "OTRO DÍA", 0, 1, QTime(14, 25), Dia.addDays(1)},
    });
    const auto conHora = CaballosVenta(conexion_central, 2, Dia, Hipodromo, true);
    // A scratched horse stays in the list with its flag set. Number 2 is absent because its rows
    // belong to another racetrack and to the next day.
    EXPECT_EQ(S(texto(conHora)), "1:ÁGUILA:0@14:25 3:BRISA:1@14:25 12:CÓNDOR:0@14:25");
    for (const CaballoVenta& c : conHora)
        EXPECT_GT(c.id_carrera, 0) << c.nu_caballo;
    EXPECT_EQ(S(texto(CaballosVenta(conexion_central, 2, Dia, Hipodromo, false))),
              "1:ÁGUILA:0@ 3:BRISA:1@ 12:CÓNDOR:0@");
    EXPECT_TRUE(CaballosVenta(conexion_central, 4, Dia, Hipodromo, true).empty()) << "a race not on the card";
    // 0 is what NumeroCarreraCampo gives for text it cannot use, so such an entry must lead to an
    // empty list.
    EXPECT_TRUE(CaballosVenta(conexion_central, 0, Dia, Hipodromo, false).empty());
    EXPECT_TRUE(CaballosVenta(conexion_central, 2, Dia, 0, false).empty()) << "no racetrack chosen";
}

TEST_F(ListasCarrerasTest, TheHorseTypedGivesItsNameScratchAndSaleFlag)
{
    filas({
        {Hipodromo, 2, 1, "ÁGUILA"},
        {Hipodromo, 2, 3, "BRISA", 1},
        {Hipodromo, 6, 4, "CERRADA", 0, 0},
        {Otro, 2, 2, "OTRA PISTA"},
    });
    struct Caso {
        int carrera, numero;
        bool hay;
        const char* caballo;
        int retirado, venta;
    } casos[] = {
        {2, 1, true, "ÁGUILA", 0, 1},
        {2, 3, true, "BRISA", 1, 1},
        {6, 4, true, "CERRADA", 0, 0},
        {2, 2, false, "", 0, 0},  // the number is another racetrack's
        {3, 1, false, "", 0, 0},  // a race not on the card
        {2, 0, false, "", 0, 0},
    };
    // The last argument must not change the answer, so each case runs with both values.
    for (bool ordenado : {false, true})
        for (const Caso& c : casos) {
            const auto h = CaballoDeEntrada(conexion_central, c.carrera, Dia, c.numero, Hipodromo, ordenado);
            // Fatal on a mismatch, so the lines below read the horse only when one was expected
            // and found.
            ASSERT_EQ(h.has_value(), c.hay) << "race " << c.carrera << " horse " << c.numero;
            if (!h)
                continue;
            EXPECT_EQ(S(h->caballo), c.caballo);
            EXPECT_EQ(h->retirado, c.retirado) << c.caballo;
            EXPECT_EQ(h->venta, c.venta) << c.caballo;
        }
    EXPECT_FALSE(CaballoDeEntrada(conexion_central, 2, Dia.addDays(1), 1, Hipodromo, false)) << "another day";
}

TEST_F(ListasCarrerasTest, AFieldNumberBeyondWhatAColumnHoldsNamesNoRace)
{
    // Race 1 must exist for the last check to mean anything: 4294967297 cut to 32 bits is 1 and
    // would list this horse.
    filas({{Hipodromo, 1, 1, "UNO"}});
    // Text that is not wholly a number gives 0 and not its leading digits: "7a" is not race 7, nor
    // "2,5" race 2.
    const struct {
        const char* texto;
        int numero;
    } casos[] = {
        {"1", 1},          {"12", 12},  {"", 0},       {"2,5", 0},  {"7a", 0},
        {"2147483647", 2147483647},     {"2147483648", 0},          // one past the highest INT
        {"4294967297", 0},              // 2^32 + 1: cut to 32 bits it would be race 1
        {"9999999999", 0},
    };
    for (const auto& c : casos)
        EXPECT_EQ(NumeroCarreraCampo(QString::fromLatin1(c.texto)), c.numero) << "'" << c.texto << "'";
    EXPECT_TRUE(CaballosVenta(conexion_central, NumeroCarreraCampo(QStringLiteral("4294967297")), Dia, Hipodromo, true)
                    .empty());
}

}  // namespace
