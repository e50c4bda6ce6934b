// The guessing guard measured on the server's clock, and a wrong answer
// whose count lost its reply told as it stands.
#include "core/BloqueoClave.h"
#include "support/Cortes.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

using testing_support::FaultProxy;

class BloqueoServidorTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_bloqueo_servidor", false); }
    void SetUp() override { exec(QStringLiteral("DELETE FROM bloqueos_clave")); }

    static db::ConnectionPtr Estacion(int puerto = 0)
    {
        db::ConnectionPtr c = db::Connection::create();
        c->open(testing_support::serverConnectionString(tdb->name(), puerto), 2, 2);
        return c;
    }
    BloqueoClave Guardia(const QString& clave, db::ConnectionPtr c)
    {
        return BloqueoClave([clave] { return clave; }, [c] { return c; },
                            [this](const QString& t) { avisos << t; });
    }
    QStringList avisos;
};

// The workstation's clock an hour behind or ahead of the server's: the
// block still lasts five minutes on the server's clock, from the statement
// that starts it to the one that reads it.
TEST_F(BloqueoServidorTest, TheBlockIsMeasuredOnTheServersClock)
{
    for (const int desfase : {3600, -3600, 0}) {
        SCOPED_TRACE(desfase);
        exec(QStringLiteral("DELETE FROM bloqueos_clave"));
        const db::ConnectionPtr c = Estacion();
        // The server's clock for this session, against this workstation's.
        c->execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP() + ?"), {desfase});
        BloqueoClave g = Guardia(QStringLiteral("prueba/reloj"), c);
        EXPECT_FALSE(g.fallo(RelojServidor()));
        EXPECT_FALSE(g.fallo(RelojServidor()));
        EXPECT_TRUE(g.fallo(RelojServidor()));
        EXPECT_EQ(g.minutosRestantes(RelojServidor()), BloqueoClave::Minutos);
        EXPECT_EQ(c->query(QStringLiteral("SELECT TIMESTAMPDIFF(SECOND, UTC_TIMESTAMP(), hasta) FROM bloqueos_clave "
                                          "WHERE objeto = 'prueba/reloj'"))
                      ->field(0)
                      .toLongLong(),
                  BloqueoClave::Minutos * 60);
        // Four minutes and 59 seconds on, on the server: one minute left;
        // five minutes on, the block is over.
        c->execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP() + ?"), {BloqueoClave::Minutos * 60 - 1});
        EXPECT_EQ(g.minutosRestantes(RelojServidor()), 1);
        c->execute(QStringLiteral("SET timestamp = UNIX_TIMESTAMP() + 1"));
        EXPECT_EQ(g.minutosRestantes(RelojServidor()), 0);
        EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
    }
}

// The third wrong answer cut at every packet: the count and the block are
// in the database whole or not at all, and the guard says which. A reply
// lost after the commit is looked up: the block stands and the window is
// told so, never "NO PUDO REGISTRARSE".
TEST_F(BloqueoServidorTest, AThirdWrongAnswerCutAtEveryPacketIsToldAsItStands)
{
    const QString clave = QStringLiteral("prueba/corte_tercera");
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = Estacion(proxy.port());
    const auto poner = [&] {
        exec(QStringLiteral("DELETE FROM bloqueos_clave"));
        exec(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos) VALUES (?, 2)"), {clave});
    };
    const auto foto = [&] {
        return scalar(QStringLiteral("SELECT CONCAT(fallos, '/', IFNULL(hasta > UTC_TIMESTAMP(), 0)) "
                                     "FROM bloqueos_clave WHERE objeto = ?"),
                      {clave})
            .toString();
    };
    poner();
    const QString antes = foto();
    ASSERT_EQ(antes, QStringLiteral("2/0"));
    // A counted third wrong answer starts the block.
    const auto accion = [&] {
        BloqueoClave g = Guardia(clave, c);
        const BloqueoClave::FalloContado r = g.contarFallo(c, RelojServidor());
        EXPECT_EQ(r.empieza, r.escritura.desenlace == Desenlace::Hecho);
        return r.escritura.desenlace;
    };
    const auto volver = testing_support::RestaurarPreparando(poner, accion);
    const testing_support::DesenlacesCortados r =
        testing_support::CortarEnCadaPaqueteDiciendo(proxy, volver, accion, foto, antes);
    EXPECT_GT(r.hechos, 0);

    // The window's message after each kind of cut: a count that stands is
    // the block's message, whatever the link did.
    poner();
    proxy.reset();
    BloqueoClave g = Guardia(clave, c);
    avisos.clear();
    EXPECT_TRUE(g.fallo(RelojServidor()));
    EXPECT_TRUE(avisos.isEmpty());

    // The reply held and the server not reachable again: not known, told
    // so, and this workstation stays shut.
    avisos.clear();
    poner();
    const Desenlace dicho = testing_support::SinPoderComprobar(proxy, poner, accion);
    EXPECT_EQ(dicho, Desenlace::Desconocido);
    EXPECT_EQ(foto(), QStringLiteral("0/1")) << "the count reached the server";
    // Once to reopen the connection the cut left broken, once to count.
    proxy.reset();
    poner();
    accion();
    poner();
    proxy.reset();
    accion();
    const int respuestas = proxy.packets(FaultProxy::Direction::ServerToClient);
    poner();
    avisos.clear();
    proxy.reset();
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    proxy.holdAfter(respuestas - 1, FaultProxy::Direction::ServerToClient);
    BloqueoClave v = Guardia(clave, c);
    EXPECT_FALSE(v.fallo(RelojServidor()));
    proxy.reset();
    EXPECT_EQ(avisos, QStringList{TextosBloqueo::FalloSinConfirmar.arg(BloqueoClave::Minutos)});
    EXPECT_EQ(v.minutosRestantes(RelojServidor()), BloqueoClave::Minutos) << "shut here either way";
}

}  // namespace
