// Settling auction races: the house's share by winner, dead heat,
// invalidated winner and pot; the refusals; one centre's settlement on the
// server (what it writes, two settlements at once); the administration's
// settlement of every centre (validation, the centre box, a cut at every
// packet, its bound); the raw printouts byte for byte; the daily report.
#include "RematesComun.h"

#include "auction/ImpresosRemate.h"
#include "auction/LiquidacionCarrera.h"
#include "core/ConfImpresora.h"
#include "support/Concurrencia.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/Files.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <thread>

using namespace remates_prueba;
using testing_support::FaultProxy;

namespace {

// Shorthand for whole currency units, so the expected figures below read as plain numbers while
// the comparisons are still made between Monto values.
Monto U(qlonglong unidades)
{
    return Monto::Unidades(unidades);
}

// The race of every case: horses 1, 2, 3, 5, 6 at 10 %, pot 100; 3
// invalidated, 5 scratched.
using Caballo = CaballoPujas;
const std::vector<Caballo>& kCarrera = kCaballosRemate;

// Builds in memory the same race that Poner stores, so the calculation can be tested without a
// database. Rows keep the order of kCarrera, which is why a test can reach horse 6 as index 4.
std::vector<FilaLiquidacion> Filas(Monto pote = U(100))
{
    std::vector<FilaLiquidacion> v;
    for (const auto& c : kCarrera) {
        FilaLiquidacion f;
        f.nu_caballo = c.nu;
        f.caballo = QStringLiteral("CABALLO %1").arg(c.nu);
        f.tabla1 = U(c.t1);
        f.mesa1 = QString::fromUtf8(c.m1);
        f.tabla2 = U(c.t2);
        f.mesa2 = QString::fromUtf8(c.m2);
        // With 10 % on each row, tanda 1 goes from 2000 to 1800 net and tanda 2 from 1000 to 900.
        f.porcentaje = U(10);
        // The pot is repeated on each row but belongs to the race once: the prize expected below
        // is 2700 + 100, not 2700 + 5 * 100.
        f.pote = pote;
        f.invalidado = c.inv;
        f.retirado = c.ret;
        v.push_back(f);
    }
    return v;
}

// One result and the house share it must give. A zero in win, win2 or segundo means that place is
// not filled. Each tanda carries its own net plus half the pot, so with pot 100 tanda 1 is worth
// 1800 + 50 = 1850 and tanda 2 is worth 900 + 50 = 950; the house collects the part of a tanda
// whose winning horse it bought.
struct CasoCasa {
    const char* que;
    int win, win2, segundo;
    qlonglong pote, casa;
};
// MONTO CASA by winner; the wrong figures the faults gave are in the names.
const CasoCasa kCasos[] = {
    {"6 wins: tanda 1 bought by casa, net 1800 + half the pot (not 0 by position, not 2800)", 6, 0, 0, 100, 1850},
    {"dead heat 2 and 6: half of tanda 1's 1850 (not 700)", 2, 6, 0, 100, 925},
    {"3 invalidated, second 1: tanda 2 bought by Casa, 900 + 50 (not 0)", 3, 0, 1, 100, 950},
    {"6 wins with pot -300: 1800 - 150", 6, 0, 0, -300, 1650},
    {"no result", 0, 0, 0, 100, 0},
    {"2 wins: mesa 4 bought both tandas", 2, 0, 0, 100, 0},
};

TEST(LiquidarRemate, TheHouseShareFollowsTheWinningHorseNumberDeadHeatInvalidationAndPot)
{
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.que);
        const LiquidacionRemate l = LiquidarRemate(Filas(U(c.pote)), {c.win, c.win2, c.segundo});
        ASSERT_TRUE(l.liquidada()) << l.rechazo.toStdString();
        // 2700 is the sum of both nets, 1800 + 900. The prize depends on the pot but not on who
        // won, so it holds even for the case with no result.
        EXPECT_EQ(l.premio, U(2700 + c.pote));
        EXPECT_EQ(l.monto_casa, U(c.casa)) << l.monto_casa.textoNumero().toStdString();
    }
}

// Follows one settlement through all its figures. Horse 1 went for 1000 and 400, horse 2 for 600
// and 300, and horse 6 for 400 and 300, which gives the totals of 2000 and 1000 before the
// percentage.
TEST(LiquidarRemate, SixWinsGainHouseBuysDebtorsAndBuyerTable)
{
    const LiquidacionRemate l = LiquidarRemate(Filas(), {6, 0, 0});
    EXPECT_EQ(l.t1, U(2000));
    EXPECT_EQ(l.t2, U(1000));
    EXPECT_EQ(l.n1, U(1800));
    EXPECT_EQ(l.n2, U(900));
    EXPECT_EQ(l.premio, U(2800));
    // The gain fits the other figures: 1850 won by the house plus 300 of percentage, less 800 of
    // its own purchases and less the pot of 100.
    EXPECT_EQ(l.ganancia, U(1250));
    // Both spellings of the house count here: casa paid 400 for horse 6 in tanda 1 and Casa paid
    // 400 for horse 1 in tanda 2.
    EXPECT_EQ(l.cab_casa, U(800));
    // What the buyers other than the house owe: 1300 from mesa catorce and 900 from mesa 4, which
    // is also 3000 - 800.
    EXPECT_EQ(l.total_deudores, U(2200));
    EXPECT_EQ(l.ganador, 6);
    // Buyers come in order of first appearance, reading tanda 1 and then tanda 2 of each horse.
    // Spellings are kept apart, so Casa and casa are two entries, and INV and RET stay in the
    // table with an amount of 0.
    const std::vector<std::pair<QString, qlonglong>> esperados = {
        {"mesa catorce", 1300}, {"Casa", 400}, {"mesa 4", 900}, {"INV", 0}, {"RET", 0}, {"casa", 400}};
    ASSERT_EQ(l.compradores.size(), esperados.size());
    for (size_t i = 0; i < esperados.size(); ++i) {
        EXPECT_EQ(l.compradores[i].comprador, esperados[i].first);
        EXPECT_EQ(l.compradores[i].monto, U(esperados[i].second)) << esperados[i].first.toStdString();
    }
    // The number in brackets is the tanda: this buyer took horse 1 in the first for 1000 and horse
    // 6 in the second for 300, hence the 1300 above.
    EXPECT_EQ(l.compradores[0].caballos, QStringLiteral("(1)CABALLO 1 :  (2)CABALLO 6"));
    EXPECT_EQ(l.compradores[3].caballos, QStringLiteral("(1)CABALLO 3 :  (2)CABALLO 3"));
}

// Each case changes a fresh copy of the rows so that one refusal applies, and looks for a fragment
// of its reason. A pot of -2800 leaves 2700 - 2800 = -100 as prize; a participation of 5 on a
// horse whose bids add up to 0 would be divided by zero.
TEST(LiquidarRemate, DivisionsByZeroAndANegativePrizeAreRefused)
{
    struct {
        const char* que;
        std::function<void(std::vector<FilaLiquidacion>&)> cambiar;
        GanadoresRemate g;
        const char* motivo;
    } casos[] = {
        {"pot more negative than the nets", [](auto& f) { for (auto& x : f) x.pote = U(-2800); }, {6, 0, 0},
         "PREMIO"},
        {"winner without a row", [](auto&) {}, {4, 0, 0}, "NO ESTA EN EL REMATE"},
        {"dead-heat winner without a row", [](auto&) {}, {6, 9, 0}, "NO ESTA EN EL REMATE"},
        {"no bids at all", [](auto& f) { for (auto& x : f) x.tabla1 = x.tabla2 = Monto(); }, {6, 0, 0},
         "NO HAY MONTO"},
        {"participation without bids", [](auto& f) { f[4].tabla1 = f[4].tabla2 = Monto(); f[4].tablacasa = U(5); },
         {6, 0, 0}, "PARTICIPACION"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        // Built anew on each pass, because the change is made in place and would otherwise carry
        // over into the next case.
        auto filas = Filas();
        c.cambiar(filas);
        const LiquidacionRemate l = LiquidarRemate(filas, c.g);
        EXPECT_FALSE(l.liquidada());
        EXPECT_TRUE(l.rechazo.contains(QLatin1String(c.motivo))) << l.rechazo.toStdString();
    }
    // A participation takes its share of the winning horse's parts.
    auto filas = Filas();
    // Index 4 is horse 6, whose bids add up to 400 + 300 = 700. A participation of 175 is a
    // quarter of that, and a quarter of the 2800 prize is the 700 expected here, in place of the
    // 1850 the house gets without a participation.
    filas[4].tablacasa = U(175);   // a quarter of 700
    EXPECT_EQ(LiquidarRemate(filas, {6, 0, 0}).monto_casa, U(700));
}

// ------------------------------------------------------------ on the server

constexpr int kCentroA = 1;
// The second centre holds the same race in many tests, so that a write reaching beyond the
// intended centre shows up in its rows.
constexpr int kCentroB = 2;
constexpr int kOtroHipodromo = 8;

// Fixture for the settlements that run on the server. The database and its two racetracks are made
// once for the suite, while the race rows are emptied before each test, so a test must store its
// own race with Poner and may assume there is no other.
class LiquidacionTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("au_liquidacion", true);
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
        testing_support::insertRacetrack(conn(), kOtroHipodromo, QStringLiteral("OTRO VALLE"));
    }
    void SetUp() override
    {
        exec(QStringLiteral("delete from carreras_remate"));
        tdb->useAsCentral();
    }
    // Stores one row per horse for a centre and race, dated with the business date read through
    // the test connection. The percentage is fixed at 10. The house share is not set here, so
    // tests that need to see whether it was written first put a marker of 77 in it.
    static void Poner(int id_ch, int carrera = 1, qlonglong pote = 100, int win = 0, int win2 = 0, int seg = 0,
                      int hip = kHipodromo, const std::vector<Caballo>& caballos = kCarrera)
    {
        for (const auto& c : caballos)
            exec(QStringLiteral(
                     "insert into carreras_remate (fecha, carrera, nu_caballo, caballo, tabla1, mesa1, tabla2, mesa2, "
                     "pote, invalidado, retirado, id_ch, porcentaje, id_hipodromo, win, win2, segundolugar) "
                     "values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 10, ?, ?, ?, ?)"),
                 {FechaNegocio(conn()), carrera, c.nu, QStringLiteral("CABALLO %1").arg(c.nu), U(c.t1).param(),
                  QString::fromUtf8(c.m1), U(c.t2).param(), QString::fromUtf8(c.m2), U(pote).param(), c.inv ? 1 : 0,
                  c.ret ? 1 : 0, id_ch, hip, win, win2, seg});
    }
    // Condenses a centre's race into share/winner/second place/monto_casa2. Because of the
    // distinct, rows that agree give a single group; if one row differed, a second group would
    // follow after a comma and the comparison would fail. One equality therefore checks all the
    // rows.
    static QString MontoCasa(int id_ch, int carrera = 1)
    {
        return rows(QStringLiteral("select group_concat(distinct concat(monto_casa, '/', win, '/', segundolugar, "
                                   "'/', monto_casa2) order by monto_casa) from carreras_remate where id_ch = ? "
                                   "and carrera = ?"),
                    {id_ch, carrera})
            ->field(0)
            .toString();
    }
    // Opens a separate session on the same test database. Lock tests need this, since a session
    // does not wait for row locks it holds itself.
    static db::ConnectionPtr Otra()
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }
};

TEST_F(LiquidacionTest, EverySettlementWritesTheHouseShareOnEveryRowOfTheCentre)
{
    for (const auto& c : kCasos) {
        SCOPED_TRACE(c.que);
        exec(QStringLiteral("delete from carreras_remate"));
        Poner(kCentroA, 1, c.pote, c.win, c.win2, c.segundo);
        Poner(kCentroB, 1, c.pote, c.win, c.win2, c.segundo);
        // No case expects a share of 77, so a row that still holds it was not written. This
        // matters most where the right share is 0, which could otherwise be mistaken for an
        // untouched row.
        exec(QStringLiteral("update carreras_remate set monto_casa = 77"));
        // Made before the counter is reset, so that nothing it may send to the server is counted
        // as part of the settlement.
        const ClaveCarrera clave = Clave(conn(), 1);
        db::resetStatementCount();
        const LiquidacionCentro r = LiquidarCarreraCentro(conexion_central, clave, kCentroA);
        EXPECT_LE(db::statementCount(), 4) << "start, read, write, commit";
        ASSERT_TRUE(r.escrita) << r.liquidacion.rechazo.toStdString();
        EXPECT_EQ(r.liquidacion.monto_casa, U(c.casa));
        // The share is a figure of the race repeated on its rows, so all five must carry it,
        // including the invalidated and the scratched horse.
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where id_ch = ? and monto_casa = ?"),
                        {kCentroA, U(c.casa).param()}),
                  5);
        EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where id_ch = ? and monto_casa = 77"),
                        {kCentroB}),
                  5)
            << "another centre's rows stay";
    }
}

TEST_F(LiquidacionTest, ABlankBidARefusalOrNoRowsWriteNothing)
{
    Poner(kCentroA, 1, 100, 6);
    exec(QStringLiteral("update carreras_remate set monto_casa = 77"));
    // One missing bid on one running horse is enough to stop the settlement; its tanda-2 bid is
    // still there.
    exec(QStringLiteral("update carreras_remate set tabla1 = 0 where nu_caballo = 2"));
    LiquidacionCentro r = LiquidarCarreraCentro(conexion_central, Clave(conn(), 1), kCentroA);
    EXPECT_EQ(r.fila_en_blanco, 1);
    EXPECT_FALSE(r.escrita);
    // Gives horse 2 its bid back, so that the next refusal comes from the prize, 2700 - 5000 =
    // -2300, and not from the blank.
    exec(QStringLiteral("update carreras_remate set tabla1 = 600, pote = -5000 where nu_caballo = 2"));
    exec(QStringLiteral("update carreras_remate set pote = -5000"));
    r = LiquidarCarreraCentro(conexion_central, Clave(conn(), 1), kCentroA);
    EXPECT_FALSE(r.fila_en_blanco);
    EXPECT_FALSE(r.liquidacion.liquidada());
    EXPECT_FALSE(r.escrita);
    // Covers both refusals above: the marker, the winner and the second place are as they were
    // before the two attempts.
    EXPECT_EQ(MontoCasa(kCentroA), QStringLiteral("77.00/6/0/0.00"));
    r = LiquidarCarreraCentro(conexion_central, Clave(conn(), 2), kCentroA);
    EXPECT_TRUE(r.filas.empty());
    EXPECT_FALSE(r.escrita);
}

TEST_F(LiquidacionTest, ASettlementWaitsForABidBeingStoredAndSettlesWithIt)
{
    Poner(kCentroA, 1, 100, 6);
    // Two sessions are needed: one keeps the bid uncommitted and so holds the row's lock, the
    // other settles and has to wait for it.
    const db::ConnectionPtr tablero = Otra(), operador = Otra();
    tablero->beginTransaction();
    // The board raises horse 6's tanda-1 bid, not yet committed.
    tablero->execute(QStringLiteral("update carreras_remate set tabla1 = 1400 where nu_caballo = 6 and id_ch = ?"),
                     {kCentroA});
    LiquidacionCentro r;
    // The settlement runs while the transaction is open, and the commit comes once it is seen
    // waiting. If it read without locking, it would work with the old bid of 400 and give 1850.
    const QString errores = testing_support::MientrasBloquea(
        tablero, {[&] { r = LiquidarCarreraCentro(operador, Clave(conn(), 1), kCentroA); }});
    EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
    // Tanda 1: 3000 less 10 % = 2700, plus half the pot.
    EXPECT_EQ(r.liquidacion.monto_casa, U(2750));
    // The stored share must match the returned one: tanda 1 is now 2000 - 400 + 1400 = 3000.
    EXPECT_EQ(MontoCasa(kCentroA), QStringLiteral("2750.00/6/0/0.00"));
}

// ------------------------------------------------------ the administration

TEST_F(LiquidacionTest, TheAdministrationValidatesTheHorsesBeforeAnyWrite)
{
    Poner(kCentroA, 1, 100, 6);
    Poner(kCentroB, 1, 100, 6);
    exec(QStringLiteral("update carreras_remate set monto_casa = 77"));
    const QString antes = MontoCasa(kCentroA) + MontoCasa(kCentroB);
    // Horse 4 has no row, 5 is scratched and 3 is invalidated. An invalidated winner is acceptable
    // only with a second horse that can take its place, so the last three cases each spoil that
    // second horse in a different way. The last one also names a centre, to show that the check
    // does not depend on settling all of them.
    struct {
        const char* que;
        int ganador, segundo;
        std::optional<int> centro;
    } casos[] = {
        {"no winner", 0, 1, {}},
        {"a horse not in the race", 4, 1, {}},
        {"a scratched horse", 5, 1, {}},
        {"invalidated winner, second place empty", 3, 0, {}},
        {"invalidated winner, second place the same horse", 3, 3, {}},
        {"invalidated winner, second place scratched", 3, 5, kCentroB},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        const auto r = ProcesarRemateCentros(conexion_central, {Clave(conn(), 1), c.ganador, c.segundo, c.centro});
        EXPECT_EQ(r.estado, ResultadoProcesoRemate::Estado::CaballoInvalido);
        // Both centres are compared, so a refusal that came after the first centre had been
        // written would be caught.
        EXPECT_EQ(MontoCasa(kCentroA) + MontoCasa(kCentroB), antes);
    }
    // A race without rows has its own answer, even though horse 6 could not be found in it either.
    const auto r = ProcesarRemateCentros(conexion_central, {Clave(conn(), 2), 6, 1, {}});
    EXPECT_EQ(r.estado, ResultadoProcesoRemate::Estado::SinFilas);
}

TEST_F(LiquidacionTest, TheBoxNamesTheCentreWhoseWinnerChangesWhileEveryCentreIsSettled)
{
    Poner(kCentroA, 1, 100, 2);
    Poner(kCentroB, 1, 100, 2);
    // monto_casa2 starts at 5 so that the 0.00 expected afterwards proves the settlement wrote it.
    exec(QStringLiteral("update carreras_remate set monto_casa = 77, monto_casa2 = 5"));
    // Naming centre A limits whose winner is replaced, not what is settled: the 10 rows written
    // are the five of each centre.
    auto r = ProcesarRemateCentros(conexion_central, {Clave(conn(), 1), 6, 1, kCentroA});
    EXPECT_EQ(r.estado, ResultadoProcesoRemate::Estado::Hecho);
    EXPECT_EQ(r.filas, 10);
    EXPECT_EQ(MontoCasa(kCentroA), QStringLiteral("1850.00/6/1/0.00"));
    // Centre B keeps horse 2, which mesa 4 bought in both tandas, so its share really is 0; that
    // the marker is gone shows the rows were written.
    EXPECT_EQ(MontoCasa(kCentroB), QStringLiteral("0.00/2/0/0.00")) << "its own winner, share 0 and written";

    // An invalidated winner gives its place to the second horse; a centre
    // that cannot be settled is left as it was and named.
    exec(QStringLiteral("update carreras_remate set pote = -9000 where id_ch = ?"), {kCentroB});
    // Horse 3 is invalidated, so horse 1 is stored as winner. Casa bought it in tanda 2, which
    // gives A 900 + 50 = 950. In B the prize would be 2700 - 9000, so it is refused while A goes
    // ahead, and 5 rows are written.
    r = ProcesarRemateCentros(conexion_central, {Clave(conn(), 1), 3, 1, {}});
    EXPECT_EQ(r.filas, 5);
    EXPECT_EQ(MontoCasa(kCentroA), QStringLiteral("950.00/1/1/0.00"));
    // Centre B still shows the result of the first settlement in this test, not the marker.
    EXPECT_EQ(MontoCasa(kCentroB), QStringLiteral("0.00/2/0/0.00"));
    ASSERT_EQ(r.omitidos.size(), 1);
    EXPECT_TRUE(r.omitidos[0].contains(QLatin1String("PREMIO"))) << r.omitidos[0].toStdString();
}

// Settles the race with one centre and then with four and requires the same number of statements,
// which rules out a read or a write per centre.
TEST_F(LiquidacionTest, TheAdministrationsStatementsDoNotGrowWithTheCentres)
{
    qlonglong porCentros[2] = {0, 0};
    for (int k = 0; k < 2; ++k) {
        exec(QStringLiteral("delete from carreras_remate"));
        const int centros = k == 0 ? 1 : 4;
        for (int c = 1; c <= centros; ++c)
            Poner(c, 1, 100, 6);
        const ClaveCarrera clave = Clave(conn(), 1);
        db::resetStatementCount();
        ProcesarRemateCentros(conexion_central, {clave, 6, 1, {}});
        porCentros[k] = db::statementCount();
    }
    EXPECT_EQ(porCentros[0], porCentros[1]);
    EXPECT_LE(porCentros[1], 4) << "start, read, one write, commit";
}

// The administration's settlement cut after every packet: done when both
// centres hold the winner, second horse and share, not done when neither
// does; a reply lost after the commit is found by the rows. With no way to
// ask the server again it says it does not know.
TEST_F(LiquidacionTest, ACutAtEveryPacketLeavesBothCentresAllOrNothingAndSaysWhich)
{
    Poner(kCentroA, 1, 100, 2);
    Poner(kCentroB, 1, 100, 2);
    // Does not go through the connection that is being cut, so it shows what the server really
    // holds after each cut.
    const auto foto = [] { return MontoCasa(kCentroA) + QStringLiteral("|") + MontoCasa(kCentroB); };
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    // This connection reaches the server through the proxy, so the cuts fall on its traffic alone;
    // the data is restored and looked at outside it.
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    // Puts back the winner, the second place and the share, the columns whose values the
    // settlement changes here. All three differ from the settled ones, so a settled race cannot be
    // taken for an untouched one.
    const auto datos = [&] {
        exec(QStringLiteral("update carreras_remate set win = 2, segundolugar = 0, monto_casa = 77"));
    };
    datos();
    const QString antes = foto();
    const auto accion = [&] { return ProcesarRemateCentros(c, {Clave(conn(), 1), 6, 1, {}}).escritura.desenlace; };
    // The same settlement once before each cut run: a connection reopened
    // after a cut prepares its statements again there, so every cut falls
    // on the packets counted.
    const auto volver = testing_support::RestaurarPreparando(datos, accion);
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, foto, antes);
    // Both outcomes must turn up: cuts before the commit took effect leave the old rows, and later
    // ones leave the new. If one count were 0, the run would not have covered both sides of the
    // commit.
    EXPECT_GT(r.noHechos, 0);
    EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the rows";
    EXPECT_EQ(foto(), QStringLiteral("1850.00/6/1/0.00|1850.00/6/1/0.00"));
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, volver, accion), Desenlace::Desconocido);
    EXPECT_EQ(foto(), QStringLiteral("1850.00/6/1/0.00|1850.00/6/1/0.00")) << "the commit reached the server";
}

// The auction window's settlement cut after every packet: the same three
// answers, on its centre's rows.
TEST_F(LiquidacionTest, TheWindowsSettlementCutAtEveryPacketSaysWhatStands)
{
    Poner(kCentroA, 1, 100, 6);
    Poner(kCentroB, 1, 100, 6);
    const auto foto = [] { return MontoCasa(kCentroA) + QStringLiteral("|") + MontoCasa(kCentroB); };
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    const auto datos = [&] { exec(QStringLiteral("update carreras_remate set monto_casa = 77")); };
    datos();
    const QString antes = foto();
    const auto accion = [&] {
        const LiquidacionCentro l = LiquidarCarreraCentro(c, Clave(conn(), 1), kCentroA);
        // Checked after each cut: the flag the window relies on must say written exactly when the
        // outcome is known to be done, and so not when it is unknown.
        EXPECT_EQ(l.escrita, l.escritura.desenlace == Desenlace::Hecho);
        return l.escritura.desenlace;
    };
    // The same settlement once before each cut run (see above).
    const auto volver = testing_support::RestaurarPreparando(datos, [&] { LiquidarCarreraCentro(c, Clave(conn(), 1), kCentroA); });
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, foto, antes);
    EXPECT_GT(r.noHechos, 0);
    EXPECT_GT(r.hechos, 0) << "a reply lost after the commit is found by the rows";
    EXPECT_EQ(testing_support::SinPoderComprobar(proxy, volver, accion), Desenlace::Desconocido);
    // Centre A keeps its stored winner 6 and second place 0, as this settlement takes them from
    // the rows and does not choose them. Centre B keeps its marker throughout.
    EXPECT_EQ(foto(), QStringLiteral("1850.00/6/0/0.00|77.00/6/0/0.00"));
}

// The administration settles the race while the auction window settles its
// centre: they meet at the rows' lock, and whichever goes second reads
// what the first stored, so the centre ends with the administration's
// winner and its share.
TEST_F(LiquidacionTest, TheAdministrationAndTheWindowSettlingAtOnceEndOnTheAdministrationsWinner)
{
    // Which of the two gets the lock first is not fixed, so the race is repeated and the checks
    // accept either order.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        exec(QStringLiteral("delete from carreras_remate"));
        Poner(kCentroA, 1, 100, 2);
        const db::ConnectionPtr bloqueo = Otra(), admin = Otra(), ventana = Otra();
        bloqueo->beginTransaction();
        // Locks the centre's rows without changing them, so both settlements can be made to wait
        // at the same point before either has read anything.
        bloqueo->query(QStringLiteral("select id_carrera from carreras_remate where id_ch = ? for update"),
                       {kCentroA});
        const ClaveCarrera clave = Clave(conn(), 1);
        ResultadoProcesoRemate a;
        LiquidacionCentro v;
        const QString errores = testing_support::MientrasBloquea(
            bloqueo, {[&] { a = ProcesarRemateCentros(admin, {clave, 6, 1, {}}); },
                      [&] { v = LiquidarCarreraCentro(ventana, clave, kCentroA); }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        EXPECT_EQ(a.escritura.desenlace, Desenlace::Hecho) << a.escritura.error.toStdString();
        EXPECT_EQ(v.escritura.desenlace, Desenlace::Hecho) << v.escritura.error.toStdString();
        // The window went first (winner 2, share 0) or second (winner 6).
        EXPECT_TRUE(v.ganadores.win == 2 || v.ganadores.win == 6) << v.ganadores.win;
        // If the window goes first it stores share 0 for winner 2, and the administration then
        // overwrites it. If it goes second it reads winner 6 under the lock and works out the same
        // 1850.
        EXPECT_EQ(MontoCasa(kCentroA), QStringLiteral("1850.00/6/1/0.00")) << "the administration's settlement stands";
    }
}

// ------------------------------------------------------------ the printouts

QByteArray Golden(const char* nombre)
{
    return testing_support::readFile(QStringLiteral(MORVIK_SOURCE_DIR "/tests/auction/golden/") +
                                     QLatin1String(nombre));
}

// Catches what would go to the printer by pointing the global port name at a file in a temporary
// folder. It needs no database. The port is global state, so it is saved before each test and
// restored after it.
class ImpresosRemateTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        puerto_anterior_ = puerto_impresion;
        ASSERT_TRUE(dir_.isValid());
    }
    void TearDown() override { puerto_impresion = puerto_anterior_; }
    QByteArray Salida(const std::function<bool()>& imprimir)
    {
        puerto_impresion = dir_.filePath(QStringLiteral("salida.prn"));
        // Removes the output of an earlier call, so the bytes read back can only come from this
        // printout.
        QFile::remove(puerto_impresion);
        EXPECT_TRUE(imprimir());
        return testing_support::readFile(puerto_impresion);
    }
    QTemporaryDir dir_;
    QString puerto_anterior_;
};

// The accented letter takes two bytes in UTF-8 but must reach the printer as one, which is what
// the check for the byte cd relies on.
const QString kCentroLargo = QStringLiteral("HÍPICO EL TREBOL");

TEST_F(ImpresosRemateTest, TheBoardsRaceReportIsByteExact)
{
    DatosReporteRemate d;
    d.nombre_ch = kCentroLargo;
    // Date and time are fixed because they are printed, and the comparison is byte for byte. The
    // one-digit month, minute and second also exercise how such values are padded.
    d.fecha = QDate(2024, 5, 17);
    d.hora = QTime(14, 5, 9);
    d.carrera = 3;
    d.filas = Filas();
    d.liquidacion = LiquidarRemate(d.filas, {6, 0, 0});
    const QByteArray visto = Salida([&] { return ImprimirReporteRemate(ImpresoReporteRemate(d)); });
    const QByteArray esperado = Golden("reporte_remate.prn");
    EXPECT_EQ(visto, esperado) << "\nexpected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                               << visto.toHex(' ').toStdString();
    EXPECT_TRUE(visto.contains(QByteArray("\xcd", 1))) << "Í is one byte";
    EXPECT_TRUE(visto.contains(QByteArray("mesa catorce\r\n" + QByteArray(10, ' ') + " Debe ")))
        << "a long name moves \" Debe \" to column 11 of a new line";
    // The race report ends with a feed followed by the 1b 6d sequence, the same one that the buyer
    // tickets must not contain.
    EXPECT_TRUE(visto.endsWith(QByteArray("\x1b\x64\x01\r\n\x1b\x6d\r\n")));
}

TEST_F(ImpresosRemateTest, TheBuyerTicketsAreByteExactAndNeverCut)
{
    DatosBoletosRemate d;
    d.nombre_ch = kCentroLargo;
    d.fecha = QDate(2024, 5, 17);
    d.hora = QTime(14, 5, 9);
    d.carrera = 3;
    d.compradores = TablaCompradores(Filas());
    const QByteArray visto = Salida([&] { return ImprimirBoletosRemate(ImpresosBoletosRemate(d)); });
    const QByteArray esperado = Golden("boletos_remate.prn");
    EXPECT_EQ(visto, esperado) << "\nexpected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                               << visto.toHex(' ').toStdString();
    EXPECT_FALSE(visto.contains(QByteArray("\x1b\x6d", 2)));
    // Six tickets for the six entries of the buyer table, so INV, RET and the two spellings of the
    // house each get one.
    EXPECT_EQ(visto.count(QByteArray("\x1b\x64\x01\r\n", 5)), 6) << "one feed per ticket";
}

// ------------------------------------------------------- the daily report

TEST_F(LiquidacionTest, TheDailyReportGroupsTwoRacetracksInTwoStatements)
{
    // A race whose horses have no bids at all: it has to appear in the data read but not in the
    // printed report.
    const std::vector<Caballo> sinPujas = {{1, 0, "", 0, ""}, {2, 0, "", 0, ""}};
    Poner(kCentroA, 1, 100, 6);
    Poner(kCentroA, 2, 0, 0, 0, 0, kHipodromo, sinPujas);
    Poner(kCentroA, 4, 100, 6);
    Poner(kCentroA, 1, 50, 2, 0, 0, kOtroHipodromo);
    Poner(kCentroB, 3, 100, 6);
    // Of the races stored, just this one is settled. The others are left without a share, to show
    // that the report does not work one out for them.
    LiquidarCarreraCentro(conexion_central, Clave(conn(), 1), kCentroA);
    const QDate fecha = FechaNegocio(conn());
    db::resetStatementCount();
    const ReporteDiario r = LeerReporteDiario(conexion_central, fecha, kCentroA);
    EXPECT_LE(db::statementCount(), 2);
    ASSERT_EQ(r.hipodromos.size(), 2u);
    const HipodromoDiario& h = r.hipodromos[0];
    EXPECT_EQ(h.hipodromo, kNombreHipodromo);
    // Races 1, 2 and 4 of this centre. Race 3 belongs to centre B, and the other racetrack's race
    // 1 is in its own group in spite of having the same number.
    ASSERT_EQ(h.carreras.size(), 3u);
    const CarreraDiaria& c1 = h.carreras[0];
    EXPECT_EQ(c1.venta, U(3000));
    EXPECT_EQ(c1.porcentaje, U(300));
    EXPECT_EQ(c1.casa_jugado, U(800)) << "casa and Casa, compared exactly";
    EXPECT_EQ(c1.casa_ganado, U(1850));
    EXPECT_EQ(c1.premios(), U(2800));
    // 1850 won plus 300 of percentage, less the 800 the house bid and the pot of 100: the same
    // gain that the settlement itself gives for this race.
    EXPECT_EQ(c1.ganancia(), U(1250));
    EXPECT_EQ(h.carreras[2].casa_ganado, Monto()) << "race 4 never settled";

    // The printout takes one racetrack at a time, so the totals checked below cover this one and
    // leave the other out.
    DatosReporteDiario d{QStringLiteral("CENTRO"), QDate(2024, 5, 17), QTime(9, 0, 0), h, r.hora};
    const QStringList l = ImpresoReporteDiario(d).lineas_crudo;
    EXPECT_EQ(l.filter(QRegularExpression(QStringLiteral("^Carrera"))),
              QStringList({QStringLiteral("Carrera1"), QStringLiteral("Carrera4")}))
        << "race 2 had no bids";
    // 3000 from race 1 and 3000 from race 4. An unsettled race still counts as sold, while race 2
    // adds nothing.
    EXPECT_TRUE(l.contains(QStringLiteral("Venta Final: 6000")));
    EXPECT_TRUE(l.contains(QStringLiteral("Tablazo: ")));
    EXPECT_EQ(l.first(), QStringLiteral("            RPT REMATE FINAL"));
}

}  // namespace
