// Processing against other workstations: a winner paid meanwhile, two
// processings of one race at once, a connection cut after any packet, and
// the statements of a processing and of a reset.
#include "ResultadosComun.h"

#include "support/Concurrencia.h"
#include "tickets/CambioBoleto.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <QElapsedTimer>

#include <chrono>

using namespace resultados;
using testing_support::FaultProxy;
namespace T = TextosResultados;

namespace {

class ConcurrenciaTest : public ResultadosFixture {
protected:
    static db::ConnectionPtr otra()
    {
        const db::ConnectionPtr c = db::Connection::create();
        c->open(tdb->connectionString());
        return c;
    }
    // The race ready to process with this winner and win dividend.
    static ResultadoCarrera preparar(const db::ConnectionPtr& c, const char* ganador, const char* dividendo = "6.40")
    {
        const Preparacion p = PrepararResultado(
            c, casillas({{0, "5"}, {1, ganador}, {2, dividendo}, {3, "0"}, {4, "0"}}), kNorte, QStringLiteral("TODOS"), {});
        EXPECT_FALSE(p.rechazo) << p.rechazo->mensaje.toStdString();
        return p.resultado;
    }
};

TEST_F(ConcurrenciaTest, AWinnerPaidWhileTheRaceIsProcessedIsPaidOnceAndNeverReset)
{
    const qlonglong n = boleto({.id_ch = 1, .caballo = 4, .win = "5"});
    ProcesarResultado(conn(), preparar(conn(), "4"));
    ASSERT_EQ(fila(n).cobrado, M("16"));

    // The window pays it and has not committed yet; the race is processed
    // again with another winner meanwhile.
    const db::ConnectionPtr caja = otra();
    caja->beginTransaction();
    ASSERT_EQ(CambiarBoleto(caja, PrefijoBoleto::Principal, n, PorPagar(),
                            CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              1);
    const db::ConnectionPtr admin = otra();
    const ResultadoCarrera r = preparar(admin, "5");
    std::optional<Procesado> hecho;
    const QString errores =
        testing_support::MientrasBloquea(caja, {[&] { hecho = ProcesarResultado(admin, r); }});
    EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
    ASSERT_TRUE(hecho && !hecho->rechazo);
    EXPECT_EQ(fila(n).estatus, Codigo(EstadoBoleto::GanadorPagado));
    EXPECT_EQ(fila(n).cobrado, M("16"));
    EXPECT_EQ(CambiarBoleto(caja, PrefijoBoleto::Principal, n, PorPagar(),
                            CambioBoleto().estatus(EstadoBoleto::GanadorPagado).fechaCobro(kFecha)),
              0)
        << "never paid twice";
}

TEST_F(ConcurrenciaTest, TwoProcessingsOfOneRaceTakeTurns)
{
    const qlonglong en4 = boleto({.id_ch = 1, .caballo = 4, .win = "5"});
    const qlonglong en5 = boleto({.id_ch = 2, .caballo = 5, .win = "5"});
    const db::ConnectionPtr a = otra(), b = otra(), freno = otra();
    const ResultadoCarrera ra = preparar(a, "4"), rb = preparar(b, "5", "8");
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        // Both wait on a lock of the race's rows, then run at once.
        freno->beginTransaction();
        freno->query(QStringLiteral("select id_carrera from carreras where carrera=? and fecha=? and id_hipodromo=? "
                                    "for update"),
                     {kCarrera, kFecha, kIdNorte});
        const QString errores = testing_support::MientrasBloquea(
            freno, {[&] { ProcesarResultado(a, ra); }, [&] { ProcesarResultado(b, rb); }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        const int ganador = static_cast<int>(count(
            QStringLiteral("select max(llegada1a) from carreras where carrera=? and fecha=? and id_hipodromo=?"),
            {kCarrera, kFecha, kIdNorte}));
        const Fila f4 = fila(en4), f5 = fila(en5);
        EXPECT_NE(f4.estatus == 1, f5.estatus == 1) << "exactly one order's winners are paid";
        EXPECT_EQ(ganador == 4, f4.estatus == 1) << "the tickets paid are the stored order's";
        EXPECT_EQ(f5.estatus == 1 ? f5.cobrado : f4.cobrado, f5.estatus == 1 ? M("20") : M("16"));
    }
}

// Said done, the results and every prize stand; said not done, nothing of
// them (a lost reply to the commit is looked up by the press's mark).
TEST_F(ConcurrenciaTest, ACutAfterAnyPacketLeavesAllOrNothingAndSaysWhich)
{
    for (int i = 0; i < 4; ++i) {
        boleto({.id_ch = 1 + i % 2, .caballo = 4, .win = "5", .place = "1"});
        boleto({.id_ch = 1, .caballo = 1, .win = "5", .estatus = EstadoBoleto::GanadorPorPagar, .cobrado = "9"});
    }
    exec(QStringLiteral("drop table if exists copia_mp, copia_c"));
    exec(QStringLiteral("create table copia_mp as select * from ma_principal"));
    exec(QStringLiteral("create table copia_c as select * from carreras"));
    const auto restaurar = [this] {
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("insert into ma_principal select * from copia_mp"));
        exec(QStringLiteral("delete from carreras"));
        exec(QStringLiteral("insert into carreras select * from copia_c"));
    };
    const QString antes = foto();
    const ResultadoCarrera r = preparar(conn(), "4");

    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 2, 2);
    testing_support::CortarEnCadaPaqueteDiciendo(
        proxy, testing_support::RestaurarPreparando(restaurar, [&] { ProcesarResultado(c, r); }),
        [&] { return ProcesarResultado(c, r).desenlace; }, [&] { return foto(); }, antes);
    exec(QStringLiteral("drop table copia_mp, copia_c"));
}

// "Procesar Div." through a network that loses the reply to its commit:
// looked up by the press's mark, the administrator is told the race was
// processed; with the server silent from then on, that it is not known,
// within the connection's time limit.
TEST_F(ConcurrenciaTest, ALostReplyToTheCommitIsLookedUpOrSaidNotKnown)
{
    boleto({.id_ch = 1, .caballo = 4, .win = "5"});
    boleto({.id_ch = 2, .caballo = 2, .place = "3"});
    exec(QStringLiteral("drop table if exists copia_mp, copia_c"));
    exec(QStringLiteral("create table copia_mp as select * from ma_principal"));
    exec(QStringLiteral("create table copia_c as select * from carreras"));
    const QString antes = foto();
    MarcoResultados& m = abrir();
    teclear(m, llegada());
    constexpr int kLimite = 2;
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), kLimite, kLimite);
    const auto procesar = [&] {
        exec(QStringLiteral("delete from ma_principal"));
        exec(QStringLiteral("insert into ma_principal select * from copia_mp"));
        exec(QStringLiteral("delete from carreras"));
        exec(QStringLiteral("insert into carreras select * from copia_c"));
        d.clear();
        m.Boton_procesar_Click();
    };
    procesar();  // prepares the statements on this connection
    proxy.reset();
    procesar();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    ASSERT_EQ(d.messages()[0].text, T::Procesada);
    const QString despues = foto();
    ASSERT_NE(despues, antes);
    const int paquetes = proxy.packets();
    const int respuestas = proxy.packets(FaultProxy::Direction::ServerToClient);

    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    proxy.reset();
    proxy.cutAfter(paquetes - 1);  // the commit's reply
    procesar();
    proxy.reset();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, T::Procesada) << "stored, and said so";
    EXPECT_EQ(foto(), despues);

    procesar();  // prepares again on the reopened connection
    proxy.reset();
    proxy.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    QElapsedTimer reloj;
    reloj.start();
    procesar();
    const qint64 ms = reloj.elapsed();
    proxy.reset();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, T::SinConfirmar(T::LaCarrera));
    EXPECT_EQ(d.messages()[0].text,
              QStringLiteral("SE PERDIÓ LA CONEXIÓN AL PROCESAR LA CARRERA Y NO SE PUDO CONFIRMAR SI QUEDÓ GUARDADO. "
                             "REVISE LA CARRERA ANTES DE PROCESAR DE NUEVO"));
    EXPECT_EQ(d.messages()[0].title, T::TituloError);
    EXPECT_LT(ms, kLimite * 1000 + 300) << "within the limit, the look-up included";
    EXPECT_EQ(foto(), despues) << "the commit reached the server";
    conexion_central = db::Connection::create();
    exec(QStringLiteral("drop table copia_mp, copia_c"));
}

TEST_F(ConcurrenciaTest, StatementsDoNotGrowWithTheWinners)
{
    MarcoResultados& m = abrir();
    teclear(m, llegada());
    const auto medir = [&](auto accion) {
        db::resetStatementCount();
        accion();
        return std::pair{db::statementCount(), db::roundTripCount()};
    };
    boleto({.id_ch = 1, .caballo = 4, .win = "5"});
    m.Boton_procesar_Click();  // the connection's statements prepared
    d.answer(ui::Answer::Yes);
    const auto uno = medir([&] { m.Boton_procesar_Click(); });
    for (int i = 0; i < 299; ++i)
        boleto({.id_ch = 1 + i % 2, .caballo = i % 2 ? 4 : 7, .win = "5"});
    d.answer(ui::Answer::Yes);
    const auto trescientos = medir([&] { m.Boton_procesar_Click(); });
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal where estatus=1")), 300);
    EXPECT_EQ(uno, trescientos);
    EXPECT_LE(uno.second, 14) << "statements " << uno.first;
    // A reset and the processing again first: the reset's statements
    // prepared on the connection.
    d.answer(ui::Answer::Yes);
    m.BtnLimpiar_Click();
    d.answer(ui::Answer::Yes);
    m.Boton_procesar_Click();
    ASSERT_EQ(count(QStringLiteral("select count(*) from ma_principal where estatus=1")), 300);
    d.answer(ui::Answer::Yes);
    const auto limpieza = medir([&] { m.BtnLimpiar_Click(); });
    EXPECT_EQ(d.messages().back().text, T::Limpiada);
    // The reset also reads the games with results for its question and
    // clears the exotic games' marks and tickets.
    EXPECT_LE(limpieza.second, 11) << "statements " << limpieza.first;
    EXPECT_EQ(count(QStringLiteral("select count(*) from ma_principal where estatus=1")), 0);
    std::cout << "processing: " << uno.first << " statements, " << uno.second << " round trips; reset: "
              << limpieza.first << " statements, " << limpieza.second << " round trips\n";
}

}  // namespace
