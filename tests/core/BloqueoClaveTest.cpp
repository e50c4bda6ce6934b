// The guessing guard on the central database: three wrong answers block for
// five minutes, a right one starts the count again; the block outlives the
// object and the connection that made it (a restart); two workstations that
// fail at once both count; a database that fails while counting or reading
// leaves the guard shut.
#include "core/BloqueoClave.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/sys/System.h"
#include "support/Concurrencia.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

namespace {

using testing_support::FaultProxy;

class BloqueoClaveTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_bloqueo", false); }
    void SetUp() override
    {
        tdb->useAsCentral();
        exec(QStringLiteral("DELETE FROM bloqueos_clave"));
    }

    // A new connection as a workstation's (the workstations' account).
    static db::ConnectionPtr Estacion(int puerto = 0, int limite = 0)
    {
        db::ConnectionPtr c = db::Connection::create();
        if (limite > 0)
            c->open(testing_support::serverConnectionString(tdb->name(), puerto), limite, limite);
        else
            c->open(testing_support::serverConnectionString(tdb->name(), puerto));
        return c;
    }
    // A guard of key `clave` on connection `c`, whose warnings are kept.
    BloqueoClave Guardia(const QString& clave, db::ConnectionPtr c)
    {
        return BloqueoClave([clave] { return clave; }, [c] { return c; },
                            [this](const QString& t) { avisos << t; });
    }
    static qlonglong Fallos(const QString& clave)
    {
        return count(QStringLiteral("SELECT fallos FROM bloqueos_clave WHERE objeto = ?"), {clave});
    }

    const QDateTime t0 = QDateTime(QDate(2026, 3, 1), QTime(10, 0), Qt::UTC);
    QStringList avisos;
};

// The count and the block, step by step on one key: wrong, right, wrong...
// and the minutes left as the clock runs.
TEST_F(BloqueoClaveTest, ThreeWrongAnswersBlockFiveMinutesAndARightOneStartsAgain)
{
    const db::ConnectionPtr c = Estacion();
    BloqueoClave g = Guardia(QStringLiteral("prueba/uno"), c);
    enum Paso { Mal, Bien, Mirar };
    const struct {
        int segundos;  // on the clock, from t0
        Paso paso;
        bool empieza;  // a wrong answer that starts the block
        qint64 minutos;  // left after the step
        qlonglong fallos;
    } pasos[] = {
        {0, Mal, false, 0, 1},   {5, Mal, false, 0, 2},      {6, Bien, false, 0, 0},  {7, Mal, false, 0, 1},
        {8, Mal, false, 0, 2},   {60, Mal, true, 5, 0},      {61, Mirar, false, 5, 0}, {60 + 4 * 60 + 1, Mirar, false, 1, 0},
        {60 + 5 * 60 - 1, Mirar, false, 1, 0}, {60 + 5 * 60, Mirar, false, 0, 0}, {60 + 5 * 60 + 1, Mal, false, 0, 1},
    };
    for (const auto& p : pasos) {
        SCOPED_TRACE(p.segundos);
        const QDateTime ahora = t0.addSecs(p.segundos);
        if (p.paso == Mal)
            EXPECT_EQ(g.registrarFallo(c, ahora), p.empieza);
        else if (p.paso == Bien)
            g.registrarAcierto(c);
        EXPECT_EQ(g.consultar(c, ahora), p.minutos);
        EXPECT_EQ(g.minutosRestantes(ahora), p.minutos);
        EXPECT_EQ(Fallos(QStringLiteral("prueba/uno")), p.fallos);
    }
    // The row holds the end of the block in UTC.
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATE_FORMAT(hasta, '%Y-%m-%d %H:%i:%s') FROM bloqueos_clave "
                                    "WHERE objeto = 'prueba/uno'"))
                  .toString(),
              QStringLiteral("2026-03-01 10:06:00"));
    EXPECT_TRUE(avisos.isEmpty()) << avisos.join(QLatin1Char('|')).toStdString();
    // Another key is its own.
    EXPECT_EQ(Guardia(QStringLiteral("prueba/dos"), c).consultar(c, t0.addSecs(61)), 0);
    // A clock given in another zone is the same instant: the row is in UTC.
    exec(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos) VALUES ('prueba/zona', 2)"));
    BloqueoClave zona = Guardia(QStringLiteral("prueba/zona"), c);
    EXPECT_TRUE(zona.registrarFallo(c, t0.toOffsetFromUtc(-4 * 3600)));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DATE_FORMAT(hasta, '%Y-%m-%d %H:%i:%s') FROM bloqueos_clave "
                                    "WHERE objeto = 'prueba/zona'"))
                  .toString(),
              QStringLiteral("2026-03-01 10:05:00"));
    EXPECT_EQ(zona.consultar(c, t0.toOffsetFromUtc(3600)), 5);
}

// A restart: a new object on a new connection (as a program started again)
// finds the block, and the count, the old one left.
TEST_F(BloqueoClaveTest, TheBlockAndTheCountOutliveTheObjectAndItsConnection)
{
    const QString clave = QStringLiteral("prueba/reinicio");
    {
        const db::ConnectionPtr c = Estacion();
        BloqueoClave g = Guardia(clave, c);
        g.registrarFallo(c, t0);
        g.registrarFallo(c, t0);
        c->close();
    }
    {
        const db::ConnectionPtr c = Estacion();
        BloqueoClave g = Guardia(clave, c);
        EXPECT_EQ(g.consultar(c, t0), 0);
        EXPECT_TRUE(g.registrarFallo(c, t0.addSecs(10))) << "the two wrong answers before the restart counted";
    }
    const db::ConnectionPtr c = Estacion();
    EXPECT_EQ(Guardia(clave, c).consultar(c, t0.addSecs(20)), 5);
    EXPECT_EQ(Guardia(clave, c).minutosRestantes(t0.addSecs(20)), 5);
}

// The keys the program uses: this workstation's (computer name) and the
// session's centre's.
TEST_F(BloqueoClaveTest, KeysNameTheWorkstationOrTheCentre)
{
    sys::setComputerNameOverride(QStringLiteral("CAJA-7"));
    const int centro = id_ch_actual;
    id_ch_actual = 12;
    EXPECT_EQ(BloqueoClave::DeEstaEstacion(QStringLiteral("anulacion_forzada"))(),
              QStringLiteral("anulacion_forzada/estacion CAJA-7"));
    EXPECT_EQ(BloqueoClave::DelCentro(QStringLiteral("porcentaje_remate"))(),
              QStringLiteral("porcentaje_remate/centro 12"));
    // The default connection is the run's central one.
    BloqueoClave g(BloqueoClave::DelCentro(QStringLiteral("porcentaje_remate")));
    g.fallo(t0);
    EXPECT_EQ(Fallos(QStringLiteral("porcentaje_remate/centro 12")), 1);
    id_ch_actual = 13;
    g.fallo(t0);
    EXPECT_EQ(Fallos(QStringLiteral("porcentaje_remate/centro 13")), 1) << "the key is made when asked";
    id_ch_actual = centro;
    sys::setComputerNameOverride(std::nullopt);
}

// Two workstations answer wrong at the same moment, on one key: both count.
// Held at the row's lock by a third connection, both wait and go on one
// after the other; with one wrong answer before them, exactly one of the
// two starts the block.
TEST_F(BloqueoClaveTest, TwoWorkstationsFailingAtOnceBothCount)
{
    const QString clave = QStringLiteral("prueba/a_la_vez");
    const struct {
        int antes;          // wrong answers counted before
        int empiezan;       // how many of the two start the block
        qlonglong fallos;   // count left
        qint64 minutos;     // block left
    } casos[] = {{0, 0, 2, 0}, {1, 1, 0, 5}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.antes);
        exec(QStringLiteral("DELETE FROM bloqueos_clave"));
        exec(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos) VALUES (?, ?)"), {clave, caso.antes});
        const db::ConnectionPtr a = Estacion(), b = Estacion(), dueno = Estacion();
        BloqueoClave ga = Guardia(clave, a), gb = Guardia(clave, b);
        ga.consultar(a, t0);  // both connections warm
        gb.consultar(b, t0);
        dueno->beginTransaction();
        dueno->query(QStringLiteral("SELECT fallos FROM bloqueos_clave WHERE objeto = ? FOR UPDATE"), {clave});
        std::atomic<int> empiezan{0};
        const QString errores = testing_support::MientrasBloquea(
            dueno, {[&] { empiezan += ga.registrarFallo(a, t0) ? 1 : 0; },
                    [&] { empiezan += gb.registrarFallo(b, t0) ? 1 : 0; }});
        EXPECT_TRUE(errores.isEmpty()) << errores.toStdString();
        EXPECT_EQ(empiezan.load(), caso.empiezan);
        EXPECT_EQ(Fallos(clave), caso.fallos);
        EXPECT_EQ(ga.consultar(a, t0), caso.minutos);
    }
}

// The link is cut after every packet of a wrong answer's counting: the
// count is in the database whole, or the object that could not count is
// blocked for five minutes itself; never a try that counts for nothing.
TEST_F(BloqueoClaveTest, ALinkCutWhileCountingNeverLeavesTheGuardOpen)
{
    const QString clave = QStringLiteral("prueba/corte");
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                     FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = Estacion(proxy.port(), 2);
    const db::ConnectionPtr sana = conn();
    // The row as each run finds it: one wrong answer counted.
    const auto poner = [&] {
        exec(QStringLiteral("DELETE FROM bloqueos_clave"));
        exec(QStringLiteral("INSERT INTO bloqueos_clave (objeto, fallos) VALUES (?, 1)"), {clave});
    };
    // Counted once to prepare the statements (after a cut, on the reopened
    // connection), then once more to count its packets.
    const auto preparar = [&] {
        poner();
        Guardia(clave, c).registrarFallo(c, t0);
        poner();
    };
    preparar();
    proxy.reset();
    Guardia(clave, c).registrarFallo(c, t0);
    const int paquetes = proxy.packets();
    ASSERT_GE(paquetes, 4);
    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(120));
    int cortados = 0;
    for (int k = 0; k < paquetes; ++k) {
        SCOPED_TRACE(k);
        proxy.reset();
        preparar();
        BloqueoClave g = Guardia(clave, c);
        proxy.reset();
        proxy.cutAfter(k);
        bool cortado = false;
        try {
            g.registrarFallo(c, t0);
        } catch (const db::DbError&) {
            cortado = true;
        }
        proxy.reset();
        const qlonglong fallos = Fallos(clave);
        if (cortado) {
            ++cortados;
            EXPECT_TRUE(fallos == 1 || fallos == 2) << fallos;
            EXPECT_EQ(g.consultar(sana, t0), 5) << "a wrong answer not counted leaves this object open";
            EXPECT_EQ(g.consultar(sana, t0.addSecs(5 * 60)), 0);
        } else {
            EXPECT_EQ(fallos, 2);
            EXPECT_EQ(g.consultar(sana, t0), 0);
        }
    }
    EXPECT_GT(cortados, 0);

    // The window's call: told through the warning, and still shut.
    proxy.reset();
    proxy.cutAfter(0);
    BloqueoClave v = Guardia(clave, c);
    EXPECT_FALSE(v.fallo(t0));
    proxy.reset();
    EXPECT_EQ(avisos, QStringList{TextosBloqueo::FalloSinRegistrar.arg(5)});
    EXPECT_EQ(v.consultar(sana, t0.addSecs(60)), 4);
    EXPECT_EQ(v.minutosRestantes(t0.addSecs(60)), 4);
}

// A database that cannot be read answers "blocked", with its warning; the
// default warning is a critical box titled "Seguridad del Sistema".
TEST_F(BloqueoClaveTest, AnUnreadableGuardIsShut)
{
    const QString clave = QStringLiteral("prueba/sin_base");
    FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    const db::ConnectionPtr c = Estacion(proxy.port(), 2);
    BloqueoClave g = Guardia(clave, c);
    EXPECT_EQ(g.minutosRestantes(t0), 0);
    proxy.holdReplies();
    EXPECT_GE(g.minutosRestantes(t0), 1);
    EXPECT_EQ(avisos, QStringList{TextosBloqueo::SinBase});
    g.acierto();  // a right answer not recorded: the count stays, nothing shown
    EXPECT_EQ(avisos.size(), 1);
    proxy.reset();
    proxy.cutAll();

    BloqueoClave porDefecto([clave] { return clave; }, [c] { return c; });
    proxy.holdReplies();
    d.clear();
    EXPECT_GE(porDefecto.minutosRestantes(t0), 1);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, TextosBloqueo::SinBase);
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Seguridad del Sistema"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    proxy.reset();
    proxy.cutAll();
    EXPECT_EQ(g.minutosRestantes(t0), 0) << "back to the database's answer once it answers";
}

}  // namespace
