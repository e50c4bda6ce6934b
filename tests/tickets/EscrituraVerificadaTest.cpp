// A write chosen as a deadlock's victim: the server rolled its whole
// transaction back, and the write runs once more from its start instead of
// telling the user a false failure.
// The look-up after a lost reply reads causally, and only it.
#include "core/EscrituraVerificada.h"
#include "support/Concurrencia.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

namespace {

class EscrituraVerificadaTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("escritura", false); }
    void SetUp() override
    {
        exec(QStringLiteral("create table if not exists filas_prueba (id int primary key, v int not null)"));
        // The test's own table: the write under test runs as the workstations' account.
        testing_support::grantToWorkstation(*conn(), QStringLiteral("INSERT, UPDATE"), QStringLiteral("filas_prueba"));
        exec(QStringLiteral("delete from filas_prueba"));
        for (int i = 1; i <= 12; ++i)
            exec(QStringLiteral("insert into filas_prueba values (?, 0)"), {i});
    }
    static int valor(int id)
    {
        return rows(QStringLiteral("select v from filas_prueba where id = ?"), {id})->field("v").toInt();
    }
};

// The other transaction holds row 1 and has changed many rows (so the
// server takes the write, which has changed one, as the victim); the write
// holds row 2 and waits for row 1; the other then asks for row 2.
TEST_F(EscrituraVerificadaTest, ADeadlocksVictimRunsOnceMoreAndIsDone)
{
    const db::ConnectionPtr escritor = db::Connection::create();
    escritor->open(tdb->connectionString());

    db::Transaction otra(conn());
    exec(QStringLiteral("update filas_prueba set v = v + 10 where id = 1 or id >= 3"));

    int intentos = 0;
    ResultadoEscritura r;
    std::thread t([&] {
        r = EscribirVerificando(
            escritor,
            [&] {
                ++intentos;
                db::Transaction tx(escritor);
                escritor->execute(QStringLiteral("update filas_prueba set v = v + 1 where id = 2"));
                escritor->execute(QStringLiteral("update filas_prueba set v = v + 1 where id = 1"));
                tx.commit();
            },
            [] { return false; });
    });
    testing_support::EsperarBloqueados(conn(), 1);
    // Closes the circle: the server rolls the write back at once.
    exec(QStringLiteral("update filas_prueba set v = v + 10 where id = 2"));
    otra.commit();
    t.join();

    EXPECT_EQ(r.desenlace, Desenlace::Hecho) << r.error.toStdString();
    EXPECT_EQ(intentos, 2) << "the victim ran once more";
    EXPECT_EQ(valor(1), 11) << "both transactions stand whole";
    EXPECT_EQ(valor(2), 11);
}

// Any other refusal is told as it is, never run again.
TEST_F(EscrituraVerificadaTest, ARefusalIsNotRunAgain)
{
    int intentos = 0;
    const ResultadoEscritura r = EscribirVerificando(
        conn(),
        [&] {
            ++intentos;
            exec(QStringLiteral("insert into filas_prueba values (1, 0)"));
        },
        [] { return false; });
    EXPECT_EQ(r.desenlace, Desenlace::NoHecho);
    EXPECT_EQ(intentos, 1);
}

// After a lost reply the look-up reads causally (on a cluster, once the
// node has applied every commit made before it), and the session reads
// plainly again afterwards, whatever the look-up gave.
TEST_F(EscrituraVerificadaTest, TheLookUpAfterALostReplyReadsCausallyAndThenPlainlyAgain)
{
    const db::ConnectionPtr escritor = db::Connection::create();
    escritor->open(tdb->connectionString());
    const auto espera = [&] {
        return escritor->query(QStringLiteral("SELECT @@SESSION.wsrep_sync_wait"))->field(0).toInt();
    };
    // The session ends on the server: the next request's reply is lost.
    const auto perderRespuesta = [&] {
        try {
            escritor->execute(QStringLiteral("KILL CONNECTION_ID()"));
        } catch (const db::DbError&) {
        }
        escritor->execute(QStringLiteral("UPDATE filas_prueba SET v = 1 WHERE id = 1"));
    };
    for (const bool falla : {false, true}) {
        SCOPED_TRACE(falla ? "the look-up fails" : "the look-up answers");
        int durante = -1;
        const ResultadoEscritura r = EscribirVerificando(escritor, perderRespuesta, [&] {
            durante = espera();
            if (falla)
                throw db::DbError(QStringLiteral("la consulta falló"));
            return true;
        });
        EXPECT_EQ(r.desenlace, falla ? Desenlace::Desconocido : Desenlace::Hecho) << r.error.toStdString();
        EXPECT_EQ(durante, 1) << "the look-up read causally";
        EXPECT_EQ(espera(), 0) << "the next action reads plainly";
    }
}

// The look-up of a sale still pending, asked again later on the window's
// connection: inside a transaction of that connection it would read the
// transaction's own uncommitted rows (a row the write being settled never
// stored) as the write standing. It sends nothing there and answers "not
// known yet"; once the transaction is over it answers.
TEST_F(EscrituraVerificadaTest, TheLookUpOfAPendingWriteSendsNothingInsideAnOpenTransaction)
{
    const db::ConnectionPtr ventana = db::Connection::create();
    ventana->open(tdb->connectionString());
    // The lost session, ended on the server: nothing to wait for.
    const db::ConnectionPtr perdida = db::Connection::create();
    perdida->open(tdb->connectionString());
    const db::Connection::Session sesion = perdida->session();
    perdida->close();
    ASSERT_TRUE(conn()->waitForSessionEnd(sesion.id, 10000));
    int consultas = 0;
    const auto escrita = [&] {
        ++consultas;
        return ventana->query(QStringLiteral("select count(*) from filas_prueba where id = 100"))->field(0).toInt() == 1;
    };

    ventana->beginTransaction();
    ventana->execute(QStringLiteral("insert into filas_prueba values (100, 7)"));
    db::resetStatementCount();
    const std::optional<bool> dentro = ComprobarEscritura(ventana, sesion, escrita, 0);
    EXPECT_FALSE(dentro.has_value()) << "looked up inside the transaction, answered " << (dentro && *dentro);
    EXPECT_EQ(consultas, 0);
    EXPECT_EQ(db::statementCount(), 0) << "a statement was sent inside the transaction";
    EXPECT_TRUE(ventana->inTransaction()) << "the transaction was ended by the look-up";
    EXPECT_EQ(ventana->query(QStringLiteral("select count(*) from filas_prueba where id = 100"))->field(0).toInt(), 1)
        << "the transaction lost its row";

    ventana->rollback();
    const std::optional<bool> fuera = ComprobarEscritura(ventana, sesion, escrita, 0);
    ASSERT_TRUE(fuera.has_value());
    EXPECT_FALSE(*fuera) << "the row was never committed";
    EXPECT_EQ(consultas, 1);
}

}  // namespace

