// Scratching and reinstating horses: refunds, seals and marks of every
// centre's tickets, paid tickets never moved, processed races refused, the
// minimum runners of each game, a bounded number of statements, two
// workstations at once and a link cut at every packet.
#include "RetiroComun.h"
#include "tickets/CambioBoleto.h"
#include "sales_exotic/VentaExotica.h"
#include "support/FaultProxy.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QTest>

#include <chrono>
#include <future>
#include <iostream>
#include <set>
#include <thread>

using namespace control_carreras;
using testing_support::FaultProxy;

namespace {

class RetiroTest : public RetiroFixture {};

TEST_F(RetiroTest, AScratchRefundsSealsAndMarksEveryCentreAndAReinstatementUndoesIt)
{
    caballos(8);
    // Win/place/show on horse 1 at every status, one on horse 2.
    const qlonglong w0a = wps(1, "10", "0", "5", kCentroA);
    const qlonglong w0b = wps(1, "2.5", "1", "0", kCentroB);
    const qlonglong w1 = wps(1, "4", "0", "0", kCentroA, 1);
    const qlonglong w2 = wps(1, "4", "0", "0", kCentroA, 2);
    const qlonglong w3 = wps(1, "4", "0", "0", kCentroB, 3);
    exec(QStringLiteral("update ma_principal set cobrado=8, llave6='P' where numero in (?, ?, ?)"), {w1, w2, w3});
    const qlonglong otro = wps(2, "10", "0", "0", kCentroA);
    // Exactas: straight 1-3, 5 over 1 and 2, straight 2-3, and a paid refund 1-4.
    const qlonglong ex13 = exotica(2, {{1, 3}}, "4", kCentroA);
    const qlonglong ex5 = exotica(2, {{5, 1}, {5, 2}}, "8", kCentroB);
    const qlonglong ex23 = exotica(2, {{2, 3}}, "4", kCentroA);
    const qlonglong ex14 = exotica(2, {{1, 4}}, "4", kCentroB, 3);
    // Trifecta box 1, 2, 3; superfecta straight 1-2-3-4 and box 1-2-3-4 (first rows).
    const qlonglong tf = exotica(3, {{1, 2, 3}, {1, 3, 2}, {2, 1, 3}, {2, 3, 1}, {3, 1, 2}, {3, 2, 1}}, "6",
                                 kCentroA);
    const qlonglong sf = exotica(4, {{2, 3, 1, 4}}, "3", kCentroB);
    const qlonglong sfc = exotica(4, {{1, 2, 3, 4}, {2, 1, 3, 4}, {2, 3, 4, 1}}, "9", kCentroA);

    ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);

    EXPECT_EQ(retirado(1), 1);
    EXPECT_EQ(wpsEs(w0a), "4 30.00 S1-7") << "(10 + 0 + 5) x valor_ganador 2";
    EXPECT_EQ(wpsEs(w0b), "4 7.00 S1-9");
    EXPECT_EQ(wpsEs(w1), "1 8.00 P") << "a winner to pay is no sold ticket";
    EXPECT_EQ(wpsEs(w2), "2 8.00 P");
    EXPECT_EQ(wpsEs(w3), "3 8.00 P");
    EXPECT_EQ(wpsEs(otro), "0 0.00 0");
    EXPECT_EQ(exoticaEs(ex13), "4 4.00 S1-7");
    EXPECT_EQ(marcas(2, ex13), "1-3:10");
    EXPECT_EQ(exoticaEs(ex5), "0 0.00 0") << "two combinations: refunded in part when processed";
    EXPECT_EQ(marcas(2, ex5), "5-1:01|5-2:00");
    EXPECT_EQ(exoticaEs(ex23), "0 0.00 0");
    EXPECT_EQ(exoticaEs(ex14), "3 4.00 0") << "a paid refund never moves";
    EXPECT_EQ(exoticaEs(tf), "0 0.00 0");
    EXPECT_EQ(marcas(3, tf), "1-2-3:100|1-3-2:100|2-1-3:010|2-3-1:001|3-1-2:010|3-2-1:001");
    EXPECT_EQ(exoticaEs(sf), "4 3.00 S1-9") << "a straight superfecta is refunded as the trifecta";
    EXPECT_EQ(marcas(4, sf), "2-3-1-4:0010");
    EXPECT_EQ(exoticaEs(sfc), "0 0.00 0");
    EXPECT_EQ(marcas(4, sfc), "1-2-3-4:1000|2-1-3-4:0100|2-3-4-1:0001");

    // Scratching it again changes nothing.
    const QString tras = foto();
    EXPECT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::YaEstaba);
    EXPECT_EQ(foto(), tras);

    ASSERT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    EXPECT_EQ(retirado(1), 0);
    EXPECT_EQ(wpsEs(w0a), "0 0.00 0");
    EXPECT_EQ(wpsEs(w0b), "0 0.00 0");
    EXPECT_EQ(wpsEs(w1), "1 8.00 P");
    EXPECT_EQ(wpsEs(w2), "2 8.00 P");
    EXPECT_EQ(wpsEs(w3), "3 8.00 P");
    EXPECT_EQ(exoticaEs(ex13), "0 0.00 0");
    EXPECT_EQ(exoticaEs(ex14), "3 4.00 0");
    EXPECT_EQ(exoticaEs(sf), "0 0.00 0");
    for (const auto& [juego, codigo] : {std::pair{2, ex13}, {2, ex5}, {3, tf}, {4, sf}, {4, sfc}})
        EXPECT_FALSE(marcas(juego, codigo).contains(QRegularExpression(QStringLiteral(":0*1"))))
            << marcas(juego, codigo).toStdString();
}

TEST_F(RetiroTest, AProcessedRaceRefusesScratchAndReinstatementAndChangesNothing)
{
    caballos(6);
    wps(1, "10", "0", "0", kCentroA);
    exotica(2, {{1, 3}}, "4", kCentroA);
    exec(QStringLiteral("update carreras set retirado=1 where id_hipodromo=? and nu_caballo=2"), {kIdNorte});
    for (const char* columna : {"div_win1a", "div_exacta", "div_superfecta"}) {
        SCOPED_TRACE(columna);
        exec(QStringLiteral("update carreras set div_win1a=0, div_exacta=0, div_superfecta=0, %1=3.2 "
                            "where id_hipodromo=?")
                 .arg(QString::fromUtf8(columna)),
             {kIdNorte});
        const QString antes = foto();
        EXPECT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::CarreraProcesada);
        EXPECT_EQ(ReincorporarCaballo(conexion_central, carrera(), 2), ResultadoRetiro::CarreraProcesada);
        EXPECT_EQ(foto(), antes);
    }
    // Results cleared: the scratch goes through.
    exec(QStringLiteral("update carreras set div_win1a=0, div_exacta=0, div_superfecta=0"));
    EXPECT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
}

TEST_F(RetiroTest, AHorseTheRaceDoesNotHaveChangesNothing)
{
    caballos(3);
    exotica(2, {{1, 3}}, "4", kCentroA);
    const QString antes = foto();
    EXPECT_EQ(RetirarCaballo(conexion_central, carrera(), 9), ResultadoRetiro::SinCaballo);
    EXPECT_EQ(ReincorporarCaballo(conexion_central, carrera(), 9), ResultadoRetiro::SinCaballo);
    EXPECT_EQ(RetirarCaballo(conexion_central, carrera(2), 1), ResultadoRetiro::SinCaballo);
    EXPECT_EQ(foto(), antes) << "no minimum-runner refunds for a horse that is not there";
}

// Each game at the edge of its minimum: the runners left after scratching
// horse 1 against the game's cantcab.
struct CasoMinimo {
    int id_juego;
    int corredores;  // horses in the race, all running
    int minimo;
    bool reembolsa;  // every ticket of the game refunded whole
};

class MinimoTest : public RetiroFixture, public ::testing::WithParamInterface<CasoMinimo> {};

TEST_P(MinimoTest, TooFewRunnersRefundEveryTicketOfTheGameWithoutMarks)
{
    const CasoMinimo c = GetParam();
    const char* columnas[] = {"", "", "exacta_cantcab", "trifecta_cantcab", "super_cantcab"};
    exec(QStringLiteral("update configuracion set %1=?").arg(QString::fromUtf8(columnas[c.id_juego])), {c.minimo});
    caballos(c.corredores);
    std::vector<int> sin1, con1;
    for (int p = 0; p < c.id_juego; ++p) {
        sin1.push_back(c.corredores - p);
        con1.push_back(p == 0 ? 1 : c.corredores - p + 1);
    }
    const qlonglong ajeno = exotica(c.id_juego, {sin1, {sin1.rbegin(), sin1.rend()}}, "10", kCentroA);
    const qlonglong pagado = exotica(c.id_juego, {sin1}, "5", kCentroB, 2);
    const qlonglong unico = exotica(c.id_juego, {con1}, "5", kCentroB);

    ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    if (c.reembolsa) {
        EXPECT_EQ(exoticaEs(ajeno), "4 10.00 0");
        EXPECT_EQ(exoticaEs(unico), "4 5.00 0");
        EXPECT_FALSE(marcas(c.id_juego, unico).section(QLatin1Char(':'), 1).contains(QLatin1Char('1')))
            << "no marks: " << marcas(c.id_juego, unico).toStdString();
    } else {
        EXPECT_EQ(exoticaEs(ajeno), "0 0.00 0");
        EXPECT_EQ(exoticaEs(unico), "4 5.00 S1-9");
        EXPECT_TRUE(marcas(c.id_juego, unico).section(QLatin1Char(':'), 1).startsWith(QLatin1Char('1')));
    }
    EXPECT_EQ(exoticaEs(pagado), "2 5.00 0");

    // Scratch horse 2 as well, then reinstate horse 1: a game that was short
    // at any point keeps its whole refunds; the single combination holding
    // horse 1 returns to 0 only when its game has its minimum again.
    ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 2), ResultadoRetiro::Hecho);
    const bool cortaTrasDos = c.corredores - 2 < c.minimo;
    ASSERT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    EXPECT_EQ(exoticaEs(ajeno).left(1), cortaTrasDos ? "4" : "0");
    if (c.reembolsa)
        EXPECT_EQ(exoticaEs(unico), "4 5.00 0") << "still short: stays refunded";
    else
        EXPECT_EQ(exoticaEs(unico), "0 0.00 0");
    EXPECT_EQ(exoticaEs(pagado), "2 5.00 0");
}

INSTANTIATE_TEST_SUITE_P(Juegos, MinimoTest,
                         ::testing::Values(CasoMinimo{2, 3, 2, false}, CasoMinimo{2, 3, 3, true},
                                           CasoMinimo{3, 4, 3, false}, CasoMinimo{3, 4, 4, true},
                                           CasoMinimo{4, 5, 4, false}, CasoMinimo{4, 5, 5, true},
                                           CasoMinimo{4, 6, 4, false}));

TEST_F(RetiroTest, TheStatementsDoNotGrowWithTheTickets)
{
    caballos(8);
    for (int id_ch = 1; id_ch <= 5; ++id_ch)
        remate(1, id_ch);
    auto vender = [](int n) {
        exec(QStringLiteral("insert into ma_principal (numero, carrera, caballo, win, place, showj, id_usuario, id_ch, hora, "
                            "fecha, estatus, nu_boleto, llave, id_hipodromo) "
                            "select next value for seq_ma_principal, 1, 1, 2, 0, 0, 1, 1 + seq mod 5, '12:00:00', fecha, 0, 0, '0', ? "
                            "from seq_1_to_1000, configuracion where seq <= ?"),
             {kIdNorte, n});
        for (int k = 0; k < n; ++k) {
            std::vector<int> c = {1, 2, 3, 4};
            c.resize(static_cast<size_t>(2 + k % 3));
            exotica(2 + k % 3, {c}, "2", 1 + k % 5);
        }
    };
    auto medir = [&](int n) {
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("update carreras set retirado=0"));
        vender(n);
        db::resetStatementCount();
        EXPECT_EQ(RetirarCaballo(conexion_central, carrera(), 1, true), ResultadoRetiro::Hecho);
        const qlonglong retiro = db::statementCount();
        db::resetStatementCount();
        EXPECT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
        return std::pair{retiro, db::statementCount()};
    };
    const auto tres = medir(3);
    const auto trescientos = medir(300);
    EXPECT_EQ(tres, trescientos);
    EXPECT_LE(tres.first, 15);
    EXPECT_LE(tres.second, 15);
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal where estatus=0")), 300);
    std::cout << "statements: scratch " << tres.first << ", reinstatement " << tres.second << std::endl;
}

TEST_F(RetiroTest, TwoWorkstationsScratchingTheSameHorseRefundEachTicketOnce)
{
    caballos(6);
    const qlonglong t = wps(1, "10", "0", "0", kCentroA);
    const qlonglong e = exotica(2, {{1, 3}}, "4", kCentroB);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        std::vector<db::ConnectionPtr> conexiones;
        for (int k = 0; k < 2; ++k) {
            conexiones.push_back(db::Connection::create());
            conexiones.back()->open(tdb->connectionString());
        }
        auto a = std::async(std::launch::async, [&] { return RetirarCaballo(conexiones[0], carrera(), 1); });
        auto b = std::async(std::launch::async, [&] { return RetirarCaballo(conexiones[1], carrera(), 1); });
        const std::set<ResultadoRetiro> r = {a.get(), b.get()};
        EXPECT_EQ(r, (std::set{ResultadoRetiro::Hecho, ResultadoRetiro::YaEstaba}));
        EXPECT_EQ(wpsEs(t), "4 20.00 S1-7");
        EXPECT_EQ(exoticaEs(e), "4 4.00 S1-9");
        // A scratch against a reinstatement: the end state is one of the two.
        auto c = std::async(std::launch::async, [&] { return ReincorporarCaballo(conexiones[0], carrera(), 1); });
        auto d2 = std::async(std::launch::async, [&] { return RetirarCaballo(conexiones[1], carrera(), 1); });
        c.get();
        d2.get();
        const bool corre = retirado(1) == 0;
        EXPECT_EQ(wpsEs(t), corre ? "0 0.00 0" : "4 20.00 S1-7");
        EXPECT_EQ(exoticaEs(e), corre ? "0 0.00 0" : "4 4.00 S1-9");
        ReincorporarCaballo(conexion_central, carrera(), 1);
    }
}

TEST_F(RetiroTest, AReinstatementAgainstAPaymentNeverUndoesThePayment)
{
    caballos(6);
    const qlonglong t = wps(1, "10", "0", "0", kCentroA);
    ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    // The refund paid at a window, not yet committed, while the
    // administrator reinstates the horse.
    conn()->beginTransaction();
    CambioBoleto pago;
    pago.estatus(EstadoBoleto::ReembolsoPagado).fechaCobro(fecha);
    ASSERT_EQ(CambiarBoleto(conn(), PrefijoBoleto::Principal, t, PorPagar(), pago), 1);
    auto r = std::async(std::launch::async, [&] { return ReincorporarCaballo(conexion_central, carrera(), 1); });
    EXPECT_EQ(r.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout);
    conn()->commit();
    EXPECT_EQ(r.get(), ResultadoRetiro::Hecho);
    EXPECT_EQ(wpsEs(t), "3 20.00 S1-7") << "paid stays paid, with its amount";
    EXPECT_EQ(retirado(1), 0);
}

TEST_F(RetiroTest, ACutAtEveryPacketLeavesAllOrNothing)
{
    caballos(6);
    wps(1, "10", "0", "0", kCentroA);
    wps(1, "3", "0", "0", kCentroB);
    exotica(2, {{1, 3}}, "4", kCentroB);
    exotica(3, {{1, 2, 3}, {1, 3, 2}}, "4", kCentroA);
    exotica(4, {{2, 3, 4, 1}}, "4", kCentroA);
    remate(1, kCentroA);
    remate(1, kCentroB);
    // A reinstatement does not give back the auction bids the scratch
    // wiped: the scratch's starting point is restored by hand.
    const auto pujas = [] {
        exec(QStringLiteral("update carreras_remate set tabla1=150, mesa1='MESA 4', tabla2=90, mesa2='casa', "
                            "tablacasa=30, tablacasa2=20, invalidado=1, invalidado2=1"));
    };
    const QString antes = foto();
    ASSERT_EQ(RetirarCaballo(conexion_central, carrera(), 1, true), ResultadoRetiro::Hecho);
    const QString despues = foto();
    ASSERT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    const QString reincorporado = foto();
    ASSERT_NE(reincorporado, antes);
    pujas();
    ASSERT_EQ(foto(), antes);

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    for (const bool retirar : {true, false}) {
        SCOPED_TRACE(retirar ? "scratch" : "reinstatement");
        const QString desde = retirar ? antes : despues;
        const QString hasta = retirar ? despues : reincorporado;
        // How many packets the action takes.
        proxy.reset();
        retirar ? RetirarCaballo(c, carrera(), 1, true) : ReincorporarCaballo(c, carrera(), 1);
        const int paquetes = proxy.packets();
        ASSERT_EQ(foto(), hasta);
        testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
        int fallos = 0;
        for (int k = 0; k < paquetes; ++k) {
            SCOPED_TRACE(k);
            // Back to the start.
            if (retirar) {
                ReincorporarCaballo(conexion_central, carrera(), 1);
                pujas();
            } else {
                RetirarCaballo(conexion_central, carrera(), 1, true);
            }
            ASSERT_EQ(foto(), desde);
            proxy.reset();
            proxy.cutAfter(k);
            try {
                retirar ? RetirarCaballo(c, carrera(), 1, true) : ReincorporarCaballo(c, carrera(), 1);
            } catch (const std::exception&) {
                ++fallos;
            }
            proxy.reset();
            // The server may still be rolling back the cut transaction.
            QString ahora = foto();
            for (int espera = 0; espera < 50 && ahora != desde && ahora != hasta; ++espera) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
                ahora = foto();
            }
            ASSERT_TRUE(ahora == desde || ahora == hasta) << ahora.toStdString();
        }
        EXPECT_GT(fallos, 0);
        // Leave the state the next round starts from.
        if (foto() != hasta)
            retirar ? RetirarCaballo(conexion_central, carrera(), 1, true) : ReincorporarCaballo(conexion_central, carrera(), 1);
        ASSERT_EQ(foto(), hasta);
    }
}

}  // namespace

namespace {

TEST_F(RetiroTest, TheNumberScratchesOnceTheDoubleClickIntervalPassesAndADoubleClickOnlyReinstates)
{
    caballos(4);
    const qlonglong t = wps(2, "10", "0", "0", kCentroA);
    Form_Admin_Win& v = abrir();
    ctl(v).Check_RetRemate->setChecked(false);
    elegir(v, kNorte, QStringLiteral("1"));
    const int k2 = filaDe(v, 2), k3 = filaDe(v, 3);
    ASSERT_GE(k2, 0);

    // A double-click on a running horse: nothing, not even after the interval.
    v.Label_numero_Click(k3);
    v.Label_numero_DblClick(k3);
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(retirado(3), 0);

    v.Label_numero_Click(k2);
    EXPECT_TRUE(v.clicPendiente(k2));
    EXPECT_EQ(retirado(2), 0) << "nothing before the interval passes";
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    EXPECT_EQ(retirado(2), 1) << "the box unticked still scratches the horse on the card";
    EXPECT_EQ(wpsEs(t), "4 20.00 S1-7");
    EXPECT_TRUE(ctl(v).Text_ETI_RET[k2]->isVisibleTo(&v));

    // Processed: the double-click is refused with the message, nothing changes.
    exec(QStringLiteral("update carreras set div_win1a=2 where id_hipodromo=?"), {kIdNorte});
    v.Label_numero_DblClick(k2);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosAdmin::RetiroProcesada);
    EXPECT_EQ(retirado(2), 1);
    EXPECT_EQ(wpsEs(t), "4 20.00 S1-7");
    exec(QStringLiteral("update carreras set div_win1a=0 where id_hipodromo=?"), {kIdNorte});
    v.Label_numero_DblClick(k2);
    EXPECT_EQ(retirado(2), 0);
    EXPECT_EQ(wpsEs(t), "0 0.00 0");
    EXPECT_FALSE(ctl(v).Text_ETI_RET[k2]->isVisibleTo(&v));
}

}  // namespace

namespace {

// An exotic sale holds the race's rows (its share-locking read) while it
// stores its ticket: the scratch waits for it and then refunds that ticket
// too, whatever ran on the connections before.
TEST_F(RetiroTest, AScratchWaitsForAnExoticSaleHoldingTheRaceAndRefundsItsTicket)
{
    caballos(6);
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        SCOPED_TRACE(vuelta);
        const db::ConnectionPtr venta = db::Connection::create();
        venta->open(tdb->connectionString());
        qlonglong codigo = 0;
        std::future<ResultadoRetiro> r;
        {
            db::Transaction tx(venta);
            const exoticas::LecturaServidorExotica l = exoticas::LeerServidorVentaExotica(venta, 1, kIdNorte);
            ASSERT_TRUE(l.carrera.encontrada);
            codigo = exotica(2, {{1, 3}}, "4", kCentroA, 0, 1, venta);
            r = std::async(std::launch::async, [&] { return RetirarCaballo(conexion_central, carrera(), 1); });
            EXPECT_EQ(r.wait_for(std::chrono::milliseconds(400)), std::future_status::timeout)
                << "the scratch must wait for the sale";
            tx.commit();
        }
        EXPECT_EQ(r.get(), ResultadoRetiro::Hecho);
        EXPECT_EQ(exoticaEs(codigo), "4 4.00 S1-7") << "the ticket sold before the scratch is refunded";
        ASSERT_EQ(ReincorporarCaballo(conexion_central, carrera(), 1), ResultadoRetiro::Hecho);
    }
}

}  // namespace
