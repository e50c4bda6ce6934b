// The ticket search on the shared ticket day: which tickets each bar lists,
// newest first, and the four totals worked out by hand from the day's table
// (tests/support/DiaBoletos.h); the messages; the page left as it was when a
// search ends early; the statements a search sends.
#include "BusquedaComun.h"

#include "support/FaultProxy.h"

#include <chrono>

namespace busqueda_test {
namespace {

// Runs the administrator's ticket search through its own widgets: barra() sets the filters, the
// click handler searches, and pagina() takes a snapshot of grids, boxes and count to compare with
// tables of expected values. Messages come from d and statements from the difference of two
// db::statementCount() readings, so both are marked after the bar is set and before the click
// under test. The cases of a test share one window, so each sets the whole bar again. The last
// test cuts the connection through a proxy.
class BusquedaBoletosTest : public BusquedaFixture {};

const QString N = QStringLiteral("DB NORTE");
const QString S = QStringLiteral("DB SUR");

TEST_F(BusquedaBoletosTest, EveryListingFindsItsTicketsAndTotals)
{
    const struct {
        const char* nombre;
        const char* juego;
        QString centro;
        const char* taquilla;
        const char* carrera;
        const char* estado;
        const char* caballo;
        int diasAntes;
        QStringList lista, lista2;  // labels, newest first
        qlonglong venta, pagado, porPagar;  // cents
    } casos[] = {
        {"wps, no filter", "WPS", "", "", "", "", "", 0, {"W6", "W5", "W4", "W3", "W2", "W1"}, {}, 4750, 2720, 2100},
        {"wps, TODOS everywhere", "WPS", "TODOS", "TODOS", "TODAS", "TODOS", "TODOS", 0,
         {"W6", "W5", "W4", "W3", "W2", "W1"}, {}, 4750, 2720, 2100},
        {"wps, to pay: prizes under POR PAGAR", "WPS", "", "", "", "POR PAGAR", "", 0, {"W2"}, {}, 1000, 0, 1850},
        {"wps, paid", "WPS", "", "", "", "PAGADOS", "", 0, {"W3"}, {}, 400, 720, 0},
        {"wps, refund to pay", "WPS", "", "", "", "RET. POR PAGAR", "", 0, {"W5"}, {}, 250, 0, 250},
        {"wps, refund paid", "WPS", "", "", "", "RET. PAGADOS", "", 0, {"W4"}, {}, 2000, 2000, 0},
        {"wps, no winners", "WPS", "", "", "", "NO GANADORES", "", 0, {"W6", "W1"}, {}, 1100, 0, 0},
        {"wps, PEGADOS: the winners", "WPS", "", "", "", "PEGADOS", "", 0, {"W3", "W2"}, {}, 1400, 720, 1850},
        {"wps, centre and race 01", "WPS", N, "", "01", "", "", 0, {"W3", "W1"}, {}, 1400, 720, 0},
        {"wps, race 10", "WPS", "", "", "10", "", "", 0, {"W6"}, {}, 100, 0, 0},
        {"wps, window, horse, status", "WPS", N, "DBa1", "", "NO GANADORES", "05", 0, {"W1"}, {}, 1000, 0, 0},
        {"wps, horse in every race", "WPS", "", "", "", "", "05", 0, {"W5", "W3", "W1"}, {}, 1650, 720, 250},
        {"wps, the day before", "WPS", "", "", "", "", "", 1, {"V1"}, {}, 5000, 0, 9000},
        {"exacta", "EXACTA", "", "", "", "", "", 0, {"E3", "E2", "E1"}, {}, 1200, 1200, 3000},
        {"exacta ignores the horse", "EXACTA", "", "", "", "", "09", 0, {"E3", "E2", "E1"}, {}, 1200, 1200, 3000},
        {"superfecta of a centre", "SUPERFECTA", S, "", "", "", "", 0, {"S2"}, {}, 2400, 2400, 0},
        {"superfecta, window TODOS", "SUPERFECTA", N, "TODOS", "", "", "", 0, {"S3", "S1"}, {}, 1300, 0, 1200},
        {"pick 3", "PICK3", "", "", "", "", "", 0, {"P4", "P3", "P2", "P1"}, {}, 1700, 1000, 4500},
        {"pick 3 PEGADOS", "PICK3", "", "", "", "PEGADOS", "", 0, {"P4", "P2", "P1"}, {}, 1500, 1000, 4500},
        {"pick 3 PEGADOS of a centre", "PICK3", N, "", "", "PEGADOS", "", 0, {"P4", "P1"}, {}, 1200, 1000, 0},
        {"pick 3 PEGADOS of a window", "PICK3", S, "DBb1", "01", "PEGADOS", "", 0, {"P2"}, {}, 300, 0, 4500},
        {"pick 3 PEGADOS the day before", "PICK3", "", "", "", "PEGADOS", "", 1, {"V2"}, {}, 500, 0, 0},
        {"TODOS with a horse", "TODOS", "", "", "", "", "05", 0, {"W5", "W3", "W1"},
         {"P3", "P1", "S3", "S1", "E2"}, 4550, 720, 4450},
        {"TODOS of a window", "TODOS", S, "DBb1", "", "", "", 0, {"W5", "W4"}, {"P2", "S2", "E2"},
         2250 + 3300, 2000 + 2400, 250 + 3000 + 4500},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // Set in every case, so that a row with diasAntes 1 does not pass its date on to the next
        // one.
        testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(dia->fecha.addDays(-c.diasAntes));
        barra(QString::fromUtf8(c.juego), c.centro, QString::fromUtf8(c.taquilla), QString::fromUtf8(c.carrera),
              QString::fromUtf8(c.estado), QString::fromUtf8(c.caballo));
        d.clear();
        s->BtonBuscarBOletos_Click();
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        const Pagina p = pagina();
        EXPECT_EQ(p.claves, clavesDe(c.lista));
        EXPECT_EQ(p.claves2, clavesDe(c.lista2));
        const Monto venta = Monto::Centimos(c.venta), pagado = Monto::Centimos(c.pagado),
                    porPagar = Monto::Centimos(c.porPagar);
        // The third box is derived here, not listed in the table: stakes less what was paid and
        // what is still to pay. It can go below zero: with no filter it is 4750 - 2720 - 2100 =
        // -70 cents.
        EXPECT_EQ(p.cajas, (QStringList{venta.formato(), pagado.formato(), (venta - pagado - porPagar).formato(),
                                        porPagar.formato()}));
        EXPECT_EQ(p.cuenta, QStringLiteral("BOLETOS: %1").arg(c.lista.size() + c.lista2.size()));
        EXPECT_FALSE(s->BtonImprimirBoletos->isHidden());
    }
}

TEST_F(BusquedaBoletosTest, TextsThatNameNothingFindNothing)
{
    const struct {
        const char* nombre;
        const char* juego;
        const char* centro;
        const char* carrera;
        const char* estado;
        const char* caballo;
    } casos[] = {
        {"race TODOS is no race", "WPS", "", "TODOS", "", ""},
        {"race that is no number", "TODOS", "", "1a", "", ""},
        {"a centre that is none", "WPS", "NO EXISTE", "", "", ""},
        {"a centre in lower case", "EXACTA", "db norte", "", "", ""},
        {"game in lower case", "wps", "", "", "", ""},
        {"no game", "", "", "", "", ""},
        {"a typed status", "WPS", "", "", "GANADOR", ""},
        {"a horse that is no number", "WPS", "", "", "", "X"},
        {"no pick 2 sold", "PICK2", "", "", "", ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // A search that found tickets first: nothing of it may stay.
        barra(QStringLiteral("TODOS"), QString(), QString(), QString(), QString(), QString());
        s->BtonBuscarBOletos_Click();
        ASSERT_FALSE(pagina().claves.isEmpty());
        barra(QString::fromUtf8(c.juego), QString::fromUtf8(c.centro), QString(), QString::fromUtf8(c.carrera),
              QString::fromUtf8(c.estado), QString::fromUtf8(c.caballo));
        d.clear();
        s->BtonBuscarBOletos_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, BusquedaBoletos::MensajeSinRegistros);
        EXPECT_EQ(d.messages()[0].title, BusquedaBoletos::TituloSinRegistros);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
        const Pagina p = pagina();
        EXPECT_TRUE(p.claves.isEmpty());
        EXPECT_TRUE(p.claves2.isEmpty());
        EXPECT_EQ(p.cajas, QStringList(4, Monto().formato()));
        EXPECT_TRUE(s->BtonImprimirBoletos->isHidden());
    }
}

TEST_F(BusquedaBoletosTest, AWindowOutsideTheCentreIsSaidAndThePageStays)
{
    const struct {
        const char* nombre;
        QString centro;
        const char* taquilla;
        qlonglong sentencias;  // configuration and the user lookup, or the configuration alone
    } casos[] = {
        {"window of another centre", N, "DBb1", 2},
        {"window without a centre", "", "DBa1", 1},
        {"window with centre TODOS", "TODOS", "DBa1", 1},
        {"window with a centre that is none", "NINGUNO", "DBa1", 1},
        {"hidden administrator is no window of the list, nor a user of another centre", S, "DBoc", 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        barra(QStringLiteral("WPS"), QString(), QString(), QString(), QString(), QString());
        s->BtonBuscarBOletos_Click();
        const Pagina antes = pagina();
        ASSERT_FALSE(antes.claves.isEmpty());
        barra(QStringLiteral("TODOS"), c.centro, QString::fromUtf8(c.taquilla), QString(), QString(), QString());
        d.clear();
        const qlonglong n0 = db::statementCount();
        s->BtonBuscarBOletos_Click();
        EXPECT_EQ(db::statementCount() - n0, c.sentencias);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, BusquedaBoletos::MensajeSinTaquilla);
        EXPECT_EQ(d.messages()[0].title, BusquedaBoletos::TituloSinTaquilla);
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(pagina(), antes);
        // pagina() gives no second keys for a hidden grid nor for one shown empty, so the
        // comparison above cannot tell these apart and this check does.
        EXPECT_TRUE(s->DataGrid_Tickets2->isHidden());
    }
}

TEST_F(BusquedaBoletosTest, ASearchSendsAtMostFourStatements)
{
    const struct {
        const char* juego;
        QString centro;
        const char* taquilla;
        qlonglong sentencias;
    } casos[] = {
        {"WPS", "", "", 2},
        {"PICK3", N, "DBa1", 3},
        {"TODOS", S, "DBb1", 4},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.juego);
        barra(QString::fromUtf8(c.juego), c.centro, QString::fromUtf8(c.taquilla), QString(), QString(), QString());
        const qlonglong n0 = db::statementCount();
        s->BtonBuscarBOletos_Click();
        EXPECT_EQ(db::statementCount() - n0, c.sentencias);
        EXPECT_FALSE(pagina().claves.isEmpty());
    }
}

// Every statement of a search broken by the network in turn: the failure is
// said in a critical box and the page keeps the previous search; a search
// that got all its replies shows its result whole.
TEST_F(BusquedaBoletosTest, ASearchCutAtEveryPacketIsSaidAndLeavesThePage)
{
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(serverPort()), FaultProxy::Unit::MySqlPacket);
    // The central connection is opened again on the proxy's port, so the statements of the
    // searches below pass through it.
    conexion_central->open(serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    CutAllAfter guardia(proxy, std::chrono::seconds(240));
    const auto anterior = [&] {
        barra(QStringLiteral("WPS"), QString(), QString(), QStringLiteral("02"), QString(), QString());
        s->BtonBuscarBOletos_Click();
        barra(QStringLiteral("TODOS"), S, QStringLiteral("DBb1"), QString(), QString(), QString());
        d.clear();
    };
    anterior();
    const Pagina antes = pagina();
    // Reset right before the click, so that packets() below covers this one search and not those
    // made by anterior().
    proxy.reset();
    s->BtonBuscarBOletos_Click();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    const Pagina despues = pagina();
    ASSERT_EQ(despues.claves2, clavesDe({"P2", "S2", "E2"}));
    // Were the two pages equal, the loop could not tell whether a cut search had kept the old page
    // or shown the new one.
    ASSERT_NE(antes, despues);
    const int paquetes = proxy.packets();
    // A search that went round the proxy would count no packets, and the loop below would prove
    // nothing.
    ASSERT_GT(paquetes, 8);

    int fallidos = 0;
    // Each round lists the starting page with no cut set and cuts just the search after it, from k
    // = 0 to one packet short of the full count.
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE("cut after packet " + std::to_string(k));
        proxy.reset();
        anterior();
        ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
        proxy.reset();
        proxy.cutAfter(k);
        s->BtonBuscarBOletos_Click();
        proxy.reset();
        // Silence is accepted with the complete new page and a message with the complete old one,
        // so a mixture of the two fails in either branch.
        if (d.messages().empty()) {
            EXPECT_EQ(pagina(), despues);
            continue;
        }
        ++fallidos;
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_TRUE(d.messages()[0].text.startsWith(BusquedaBoletos::MensajeFallo)) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        EXPECT_EQ(pagina(), antes);
        EXPECT_TRUE(s->DataGrid_Tickets2->isHidden());
    }
    // Without this the test would pass even if no cut had ever reached the failure branch.
    EXPECT_GT(fallidos, 0);
}

}  // namespace
}  // namespace busqueda_test
