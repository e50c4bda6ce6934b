// The scratch and the reinstatement over a network that fails. Cut after
// every packet, each says done (every refund, mark and auction row stands),
// or not done (none of them); a lost reply is settled by the horse's
// scratch state, written in the same transaction. When the server cannot
// be asked again it says not known, within the connection's time limit.
#include "RetiroComun.h"

#include "support/Cortes.h"
#include "support/FaultProxy.h"

#include <QElapsedTimer>

#include <chrono>
#include <functional>
#include <memory>

using namespace control_carreras;
using testing_support::FaultProxy;

namespace {

constexpr int kLimite = 2;  // seconds: the connection's time limit

class RetiroCortesTest : public RetiroFixture {
protected:
    void SetUp() override
    {
        RetiroFixture::SetUp();
        proxy = std::make_unique<FaultProxy>("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                             FaultProxy::Unit::MySqlPacket);
        c = db::Connection::create();
        c->open(testing_support::serverConnectionString(tdb->name(), proxy->port()), kLimite, kLimite);
    }
    void TearDown() override
    {
        proxy->reset();
        c.reset();
        proxy.reset();
        for (const QString& t : kTablas)
            exec(QStringLiteral("drop table if exists copia_%1").arg(t));
        RetiroFixture::TearDown();
    }

    // A race of five horses with tickets of two centres on horse 3: win/
    // place/show, a single-combination exacta and trifecta, a
    // several-combination superfecta, and its auction rows.
    static void carreraConBoletos()
    {
        caballos(5);
        wps(3, "10", "0", "5", kCentroA);
        wps(3, "2", "1", "0", kCentroB);
        wps(3, "4", "0", "0", kCentroA, 2);  // paid: never changes
        exotica(2, {{3, 1}}, "4", kCentroA);
        exotica(3, {{1, 2, 3}}, "6", kCentroB);
        exotica(4, {{1, 2, 3, 4}, {1, 2, 4, 3}}, "8", kCentroA);
        remate(3, kCentroA);
        remate(3, kCentroB);
        copiar();
    }
    // The tables as they are now, put back by restaurar().
    static void copiar()
    {
        for (const QString& t : kTablas) {
            exec(QStringLiteral("drop table if exists copia_%1").arg(t));
            exec(QStringLiteral("create table copia_%1 as select * from %1").arg(t));
        }
    }
    static void restaurar()
    {
        for (const QString& t : kTablas) {
            exec(QStringLiteral("delete from %1").arg(t));
            exec(QStringLiteral("insert into %1 select * from copia_%1").arg(t));
        }
    }
    // What the action said, as the outcome of a verified write.
    static Desenlace dicho(const std::function<ResultadoRetiro()>& accion)
    {
        try {
            const ResultadoRetiro r = accion();
            EXPECT_NE(r, ResultadoRetiro::CarreraProcesada);
            EXPECT_NE(r, ResultadoRetiro::SinCaballo);
            return r == ResultadoRetiro::SinConfirmar ? Desenlace::Desconocido : Desenlace::Hecho;
        } catch (const db::DbError&) {
            return Desenlace::NoHecho;
        }
    }

    static inline const QStringList kTablas = {QStringLiteral("carreras"),        QStringLiteral("ma_principal"),
                                               QStringLiteral("ma_exoticas"),     QStringLiteral("ma_exactas_det"),
                                               QStringLiteral("ma_trifecta_det"), QStringLiteral("ma_sf_det"),
                                               QStringLiteral("carreras_remate")};
    std::unique_ptr<FaultProxy> proxy;
    db::ConnectionPtr c;
};

TEST_F(RetiroCortesTest, AScratchCutAtEveryPacketIsWholeOrAbsentAndSaysWhich)
{
    carreraConBoletos();
    const QString antes = foto();
    const auto retirar = [&] { return RetirarCaballo(c, carrera(), 3, true); };
    testing_support::CortarEnCadaPaqueteDiciendo(
        *proxy, testing_support::RestaurarPreparando(restaurar, [&] { retirar(); }), [&] { return dicho(retirar); },
        [] { return foto(); }, antes);
    restaurar();
    ASSERT_EQ(dicho(retirar), Desenlace::Hecho);
    EXPECT_EQ(retirado(3), 1);
    EXPECT_EQ(remateEs(3, kCentroA).left(1), QStringLiteral("1"));
}

TEST_F(RetiroCortesTest, AReinstatementCutAtEveryPacketIsWholeOrAbsentAndSaysWhich)
{
    carreraConBoletos();
    ASSERT_EQ(RetirarCaballo(conn(), carrera(), 3, true), ResultadoRetiro::Hecho);
    copiar();  // the race with horse 3 scratched
    const QString antes = foto();
    const auto reincorporar = [&] { return ReincorporarCaballo(c, carrera(), 3); };
    testing_support::CortarEnCadaPaqueteDiciendo(
        *proxy, testing_support::RestaurarPreparando(restaurar, [&] { reincorporar(); }),
        [&] { return dicho(reincorporar); }, [] { return foto(); }, antes);
}

// Everything reaches the server, the commit's reply does not, and the
// server answers no new connection either: the scratch stands, the
// administrator is told it is not known, within the time limit.
TEST_F(RetiroCortesTest, ALostCommitReplyWithASilentServerIsNotKnownWithinTheLimit)
{
    carreraConBoletos();
    restaurar();
    RetirarCaballo(c, carrera(), 3, true);  // prepares its statements on this connection
    restaurar();
    proxy->reset();
    ASSERT_EQ(RetirarCaballo(c, carrera(), 3, true), ResultadoRetiro::Hecho);
    const QString despues = foto();
    const int respuestas = proxy->packets(FaultProxy::Direction::ServerToClient);
    restaurar();

    testing_support::CutAllAfter guardia(*proxy, std::chrono::seconds(30));
    proxy->reset();
    proxy->holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    QElapsedTimer reloj;
    reloj.start();
    const ResultadoRetiro r = RetirarCaballo(c, carrera(), 3, true);
    const qint64 ms = reloj.elapsed();
    proxy->reset();
    EXPECT_EQ(r, ResultadoRetiro::SinConfirmar);
    EXPECT_LT(ms, kLimite * 1000 + 300) << "the whole scratch, the look-up included, within the limit";
    EXPECT_EQ(foto(), despues) << "the commit reached the server";
    EXPECT_EQ(MensajeRetiroSinConfirmar(3, true),
              QStringLiteral("SE PERDIÓ LA CONEXIÓN AL RETIRAR EL CABALLO 3 Y NO SE PUDO CONFIRMAR SI QUEDÓ "
                             "RETIRADO. REVISE LA CARRERA ANTES DE RETIRARLO DE NUEVO"));
}

}  // namespace
