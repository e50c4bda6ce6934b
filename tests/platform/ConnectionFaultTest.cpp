// Time limits and reconnection of the data layer, against the real server
// behind the fault proxy: a silent link, a cut at every point of a
// transaction, a server that cannot be reached for a while.
#include "platform/db/Database.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>

using db::Connection;
using db::DbError;
using testing_support::FaultProxy;
using testing_support::TestDatabase;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int kLimit = 2;  // seconds: the read and write limit of these tests

class ConnectionFaultTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("platform_faults", false);
        exec(QStringLiteral(
            "CREATE TABLE movimiento (id INT AUTO_INCREMENT PRIMARY KEY, caso VARCHAR(20) NOT NULL, "
            "paso INT NOT NULL, KEY (caso))"));
        // The data layer's own table: the workstations' account writes it.
        testing_support::grantToWorkstation(*tdb->conn(), QStringLiteral("INSERT, UPDATE, DELETE"), QStringLiteral("movimiento"));
        proxy = new FaultProxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                               FaultProxy::Unit::MySqlPacket);
    }
    static void TearDownTestSuite()
    {
        delete proxy;
        proxy = nullptr;
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        proxy->reset();
        conn = Connection::create();
        conn->open(testing_support::serverConnectionString(tdb->name(), proxy->port()), kLimit, kLimit);
    }
    void TearDown() override
    {
        proxy->reset();
        conn.reset();
    }

    // The action of the cut table: two rows and an update of both, in one
    // transaction.
    static void storeCase(Connection& c, const QString& caso)
    {
        db::Transaction tx(c);
        c.execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES (?, 1)"), {caso});
        c.execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES (?, 2)"), {caso});
        c.execute(QStringLiteral("UPDATE movimiento SET paso = paso + 10 WHERE caso = ?"), {caso});
        tx.commit();
    }
    // What the server holds of a case, read past the proxy: "none", "all"
    // (both rows, both updated) or what else it found.
    static std::string storedCase(const QString& caso)
    {
        auto rs = tdb->conn()->query(QStringLiteral(
            "SELECT COUNT(*) AS n, COALESCE(SUM(paso), 0) AS s FROM movimiento WHERE caso = ?"), {caso});
        const int n = rs->field(QStringLiteral("n")).toInt();
        const int s = rs->field(QStringLiteral("s")).toInt();
        if (n == 0)
            return "none";
        if (n == 2 && s == 23)
            return "all";
        return "rows " + std::to_string(n) + " sum " + std::to_string(s);
    }

    static FaultProxy* proxy;
    db::ConnectionPtr conn;
};
FaultProxy* ConnectionFaultTest::proxy = nullptr;

// Runs f and gives the error it raised, if any.
template <class F>
std::optional<DbError> failureOf(F&& f)
{
    try {
        f();
    } catch (const DbError& e) {
        return e;
    }
    return std::nullopt;
}

double secondsSince(Clock::time_point t0)
{
    return std::chrono::duration<double>(Clock::now() - t0).count();
}

TEST_F(ConnectionFaultTest, HeldReplyEndsTheStatementWithinTheLimit)
{
    ASSERT_EQ(conn->query(QStringLiteral("SELECT 1"))->field(0).toInt(), 1);
    proxy->holdReplies();
    const auto t0 = Clock::now();
    std::optional<DbError> err;
    {
        testing_support::CutAllAfter guard(*proxy, 15s);
        err = failureOf([&] { conn->query(QStringLiteral("SELECT 2")); });
    }
    const double took = secondsSince(t0);
    ASSERT_TRUE(err) << "expected the held statement to fail, it succeeded after " << took << " s";
    EXPECT_TRUE(err->connectionLost()) << "expected a lost connection, saw state " << err->sqlState().toStdString()
                                       << " native " << err->nativeError() << ": " << err->message().toStdString();
    // A statement waits part of the limit; the rest is kept for looking up
    // what a write whose reply was lost left.
    const int parte = db::statementTimeoutSeconds(kLimit);
    EXPECT_LT(parte, kLimit);
    EXPECT_GE(took, parte - 0.5) << "expected the failure to come from the time limit";
    EXPECT_LT(took, kLimit) << "expected the statement to end within the " << kLimit << " s limit";
    EXPECT_TRUE(conn->isBroken());

    proxy->reset();
    EXPECT_EQ(conn->query(QStringLiteral("SELECT 3"))->field(0).toInt(), 3);
    EXPECT_FALSE(conn->isBroken());
}

TEST_F(ConnectionFaultTest, CutStatementFailsAndTheNextReopensTheSameConnection)
{
    conn->query(QStringLiteral("SELECT 1"));
    const int accepted = proxy->connectionsAccepted();
    db::resetStatementCount();

    proxy->cutAfter(0, FaultProxy::Direction::ClientToServer);
    const auto err = failureOf([&] { conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('cortado', 1)")); });
    ASSERT_TRUE(err) << "expected the cut statement to fail";
    EXPECT_TRUE(err->connectionLost()) << "saw state " << err->sqlState().toStdString() << " native " << err->nativeError();

    EXPECT_EQ(conn->query(QStringLiteral("SELECT 7"))->field(0).toInt(), 7);
    EXPECT_EQ(proxy->connectionsAccepted(), accepted + 1) << "expected one reopening";
    // The failed statement and the one after it; the reopening sends none.
    EXPECT_EQ(db::statementCount(), 2);
    EXPECT_EQ(storedCase(QStringLiteral("cortado")), "none");
}

TEST_F(ConnectionFaultTest, RefusedStatementKeepsTheConnection)
{
    conn->execute(QStringLiteral("SET @marca = 41"));
    const int accepted = proxy->connectionsAccepted();
    const auto err = failureOf([&] { conn->query(QStringLiteral("SELECT * FROM no_existe")); });
    ASSERT_TRUE(err);
    EXPECT_FALSE(err->connectionLost()) << "a refused statement is no lost connection: " << err->message().toStdString();
    EXPECT_NE(err->nativeError(), 0);
    EXPECT_EQ(conn->query(QStringLiteral("SELECT @marca"))->field(0).toInt(), 41) << "the session was replaced";
    EXPECT_EQ(proxy->connectionsAccepted(), accepted);
}

TEST_F(ConnectionFaultTest, EveryCutPointOfATransactionLeavesAllOrNothing)
{
    // How many protocol packets the action takes, both ways, on a
    // connection that has prepared its statements (as every cut run below
    // does: the action after a cut prepares them on the reopened one).
    storeCase(*conn, QStringLiteral("preparada"));
    proxy->reset();
    storeCase(*conn, QStringLiteral("cuenta"));
    const int packets = proxy->packets();
    ASSERT_GE(packets, 10) << "five statements, a question and an answer each at least";

    int kept = 0, firstKept = -1, lastDropped = -1;
    for (int k = 0; k < packets; ++k) {
        SCOPED_TRACE("cut after " + std::to_string(k) + " of " + std::to_string(packets) + " packets");
        const QString caso = QStringLiteral("corte%1").arg(k);
        proxy->reset();
        proxy->cutAfter(k);
        const auto err = failureOf([&] { storeCase(*conn, caso); });
        EXPECT_EQ(proxy->faultsFired(), 1) << "the cut point was not reached";
        ASSERT_TRUE(err) << "expected the cut action to fail";
        EXPECT_TRUE(err->connectionLost()) << "saw state " << err->sqlState().toStdString() << ": " << err->message().toStdString();
        const std::string held = storedCase(caso);
        EXPECT_TRUE(held == "none" || held == "all") << "expected all or nothing, the server holds " << held;
        if (held == "all") {
            ++kept;
            if (firstKept < 0)
                firstKept = k;
        } else {
            lastDropped = k;
        }

        // The same connection object serves the next action.
        const QString despues = QStringLiteral("despues%1").arg(k);
        EXPECT_FALSE(failureOf([&] { storeCase(*conn, despues); })) << "the next action failed";
        EXPECT_EQ(storedCase(despues), "all");
    }
    // Cuts once the commit has reached the server store the case whole with
    // its reply lost; every earlier cut stores nothing.
    EXPECT_GE(kept, 1) << "no cut fell after the commit reached the server";
    EXPECT_GT(firstKept, lastDropped) << "a cut before the commit stored the case";
}

TEST_F(ConnectionFaultTest, TransactionCutBeforeCommitLeavesNothing)
{
    auto err = failureOf([&] {
        db::Transaction tx(conn);
        conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('sin_commit', 1)"));
        proxy->cutAfter(0, FaultProxy::Direction::ClientToServer);
        tx.commit();
    });
    ASSERT_TRUE(err) << "expected the commit to fail";
    EXPECT_TRUE(err->connectionLost());
    EXPECT_FALSE(conn->inTransaction());
    EXPECT_EQ(storedCase(QStringLiteral("sin_commit")), "none");
}

TEST_F(ConnectionFaultTest, StatementsAfterALostOneInTheSameTransactionAreNotSent)
{
    const int accepted = proxy->connectionsAccepted();
    bool thirdFailed = false;
    auto err = failureOf([&] {
        db::Transaction tx(conn);
        conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('perdida', 1)"));
        proxy->cutAfter(0, FaultProxy::Direction::ClientToServer);
        try {
            conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('perdida', 2)"));
        } catch (const DbError&) {
            // A careless caller goes on inside its transaction.
        }
        thirdFailed = failureOf([&] {
            conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('perdida', 3)"));
        }).has_value();
        tx.commit();
    });
    EXPECT_TRUE(thirdFailed) << "a statement of the lost transaction ran on a reopened connection";
    ASSERT_TRUE(err) << "expected the commit of a lost transaction to fail";
    EXPECT_EQ(storedCase(QStringLiteral("perdida")), "none");
    EXPECT_EQ(proxy->connectionsAccepted(), accepted) << "nothing of the lost transaction may reopen the connection";

    storeCase(*conn, QStringLiteral("luego"));
    EXPECT_EQ(storedCase(QStringLiteral("luego")), "all");
}

TEST_F(ConnectionFaultTest, UnreachableServerIsTriedAgainByEachAction)
{
    proxy->cutAfter(0, FaultProxy::Direction::ClientToServer);
    EXPECT_TRUE(failureOf([&] { conn->query(QStringLiteral("SELECT 1")); }));

    // The server stays silent: the reopening fails within its limit and the
    // connection stays broken.
    proxy->holdReplies();
    const auto t0 = Clock::now();
    std::optional<DbError> err;
    {
        testing_support::CutAllAfter guard(*proxy, 15s);
        err = failureOf([&] { db::Transaction tx(conn); });
    }
    ASSERT_TRUE(err) << "expected the action to fail while the server is silent";
    EXPECT_TRUE(err->connectionLost()) << "saw state " << err->sqlState().toStdString() << " native " << err->nativeError()
                                       << ": " << err->message().toStdString();
    EXPECT_LT(secondsSince(t0), kLimit + 2.0);
    EXPECT_TRUE(conn->isBroken());

    proxy->reset();
    storeCase(*conn, QStringLiteral("vuelve"));
    EXPECT_EQ(storedCase(QStringLiteral("vuelve")), "all");
}

TEST_F(ConnectionFaultTest, ExplicitReconnectGivesAFreshSession)
{
    conn->execute(QStringLiteral("SET @marca = 5"));
    const int accepted = proxy->connectionsAccepted();
    conn->reconnect();
    EXPECT_EQ(proxy->connectionsAccepted(), accepted + 1);
    EXPECT_TRUE(conn->query(QStringLiteral("SELECT @marca"))->field(0).isNull());
}

TEST_F(ConnectionFaultTest, DelayedLinkAddsTheDelayEachWay)
{
    conn->query(QStringLiteral("SELECT 0"));
    proxy->reset();
    proxy->setDelay(100ms);
    const auto t0 = Clock::now();
    conn->query(QStringLiteral("SELECT 1"));
    const double took = secondsSince(t0);
    EXPECT_GE(took, 0.2) << "one round trip behind 100 ms each way";
    EXPECT_GE(proxy->packets(FaultProxy::Direction::ServerToClient), 1);
}

TEST(ConnectionString, TimeLimitsAreAddedWhenMissing)
{
    struct Case {
        const char* in;
        int limit;
        const char* out;
    } cases[] = {
        {"DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;", 20,
         "DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;READ_TIMEOUT=20;WRITE_TIMEOUT=20;"},
        {"DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;read_timeout=7;", 20,
         "DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;read_timeout=7;WRITE_TIMEOUT=20;"},
        {"DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;", 0, "DRIVER={X};OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::normalizeConnectionString(QString::fromUtf8(c.in), 5, c.limit), QString::fromUtf8(c.out)) << c.in;
}

}  // namespace

namespace {

// A result with many described columns, and a value bound into it.
const QString kResultadoAncho = QStringLiteral(
    "SELECT ? AS a, 2 AS b, 3 AS c, 4 AS d, 5 AS e, 6 AS f, 7 AS g, 8 AS h, 9 AS i, 10 AS j, "
    "11 AS k, 12 AS l, 13 AS m, 14 AS n, 15 AS o, 16 AS p, 17 AS q, 18 AS r, 19 AS s, 20 AS t");

TEST_F(ConnectionFaultTest, ACutWhileAResultIsDescribedFailsTheStatementWithoutCrashing)
{
    // The first execution on a connection prepares the statement: its
    // columns are described then, and cut at every point of that too.
    proxy->reset();
    ASSERT_EQ(conn->query(kResultadoAncho, {1})->field(QStringLiteral("t")).toInt(), 20);
    const int frio = proxy->packets();
    proxy->reset();
    ASSERT_EQ(conn->query(kResultadoAncho, {2})->field(QStringLiteral("a")).toInt(), 2);
    const int caliente = proxy->packets();
    EXPECT_LE(caliente, frio);

    for (int k = 0; k < frio; ++k) {
        SCOPED_TRACE("cut after " + std::to_string(k) + " of " + std::to_string(frio) + " packets");
        conn->reconnect();  // a fresh connection: the statement is prepared again
        proxy->reset();
        proxy->cutAfter(k);
        const auto err = failureOf([&] { conn->query(kResultadoAncho, {k}); });
        if (proxy->faultsFired() == 1) {
            ASSERT_TRUE(err) << "a cut statement reported no failure";
            EXPECT_TRUE(err->connectionLost()) << err->message().toStdString();
        }
        proxy->reset();
        const db::RecordsetPtr rs = conn->query(kResultadoAncho, {k + 100});
        EXPECT_EQ(rs->field(QStringLiteral("a")).toInt(), k + 100) << "the next statement on the same object";
        EXPECT_EQ(rs->field(QStringLiteral("t")).toInt(), 20);
    }
}

TEST_F(ConnectionFaultTest, AStatementThatReturnsRowsIsPreparedOncePerConnection)
{
    db::resetStatementCount();
    for (int v : {5, 6, 7})
        EXPECT_EQ(conn->query(kResultadoAncho, {v})->field(QStringLiteral("a")).toInt(), v);
    EXPECT_EQ(db::prepareCount(), 1);
    EXPECT_EQ(db::statementCount(), 3);
    EXPECT_EQ(db::roundTripCount(), 4);
    // A statement without values goes directly.
    conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('directa', 1)"));
    EXPECT_EQ(db::prepareCount(), 1);
    // A new connection prepares again.
    conn->reconnect();
    EXPECT_EQ(conn->query(kResultadoAncho, {8})->field(QStringLiteral("a")).toInt(), 8);
    EXPECT_EQ(db::prepareCount(), 2);
    // A statement the server refuses is prepared anew the next time and
    // reported as refused, not lost.
    const auto err = failureOf([&] { conn->query(QStringLiteral("SELECT * FROM no_existe_aun WHERE x = ?"), {1}); });
    ASSERT_TRUE(err);
    EXPECT_FALSE(err->connectionLost());
    conn->execute(QStringLiteral("CREATE TABLE no_existe_aun (x INT)"));
    EXPECT_TRUE(conn->query(QStringLiteral("SELECT * FROM no_existe_aun WHERE x = ?"), {1})->eof());
    conn->execute(QStringLiteral("DROP TABLE no_existe_aun"));
    EXPECT_TRUE(db::returnsRows(QStringLiteral("  select 1")));
    EXPECT_TRUE(db::returnsRows(QStringLiteral("(SELECT 1) UNION (SELECT 2)")));
    EXPECT_TRUE(db::returnsRows(QStringLiteral("SHOW TABLES")));
    EXPECT_FALSE(db::returnsRows(QStringLiteral("INSERT INTO t SELECT 1")));
    EXPECT_FALSE(db::returnsRows(QStringLiteral("UPDATE t SET a = (SELECT 1)")));
    EXPECT_TRUE(db::returnsRows(QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR SELECT 1")));
    EXPECT_FALSE(db::returnsRows(QStringLiteral("SET STATEMENT max_statement_time = 1 FOR UPDATE t SET a = 1")));
    EXPECT_FALSE(db::returnsRows(QStringLiteral("SET SESSION wsrep_sync_wait = 1")));
    // Prepared like any read, its rows come back.
    EXPECT_EQ(conn->query(QStringLiteral("SET STATEMENT wsrep_sync_wait = 1 FOR SELECT ?"), {7})->field(0).toInt(), 7);
}

}  // namespace

namespace {

// After a lost reply the look-up waits for the lost session to end on the
// server: alive, the wait runs out; closed, it returns at once.
TEST_F(ConnectionFaultTest, CausalReadsAreASettingOfTheSessionItsReadsKeep)
{
    // A single server takes the setting (its reads see every commit
    // anyway); prepared reads then run and return their rows as before.
    const auto ajuste = [&] {
        return conn->query(QStringLiteral("SELECT @@SESSION.wsrep_sync_wait"))->field(0).toInt();
    };
    ASSERT_EQ(conn->query(kResultadoAncho, {3})->field(QStringLiteral("a")).toInt(), 3);
    conn->setCausalReads(true);
    EXPECT_EQ(ajuste(), 1);
    for (int v : {4, 5}) {
        const db::RecordsetPtr rs = conn->query(kResultadoAncho, {v});
        EXPECT_EQ(rs->field(QStringLiteral("a")).toInt(), v);
        EXPECT_EQ(rs->field(QStringLiteral("t")).toInt(), 20);
    }
    EXPECT_EQ(conn->query(QStringLiteral("SELECT COUNT(*) FROM movimiento WHERE caso = ?"), {QStringLiteral("nada")})
                  ->field(0)
                  .toInt(),
              0);
    conn->setCausalReads(false);
    EXPECT_EQ(ajuste(), 0);
    // A reopened session starts without.
    conn->setCausalReads(true);
    conn->reconnect();
    EXPECT_EQ(ajuste(), 0);
}

TEST_F(ConnectionFaultTest, WaitingForAnotherSessionToEnd)
{
    const db::ConnectionPtr otra = Connection::create();
    otra->open(tdb->connectionString(), 5);
    const qlonglong id = otra->serverId();
    ASSERT_GT(id, 0);
    EXPECT_NE(id, conn->serverId());
    db::resetStatementCount();
    EXPECT_FALSE(conn->waitForSessionEnd(id, 200)) << "the other session is alive";
    otra->close();
    EXPECT_TRUE(conn->waitForSessionEnd(id, 5000)) << "the other session ended";
    EXPECT_TRUE(conn->waitForSessionEnd(0, 0)) << "an unknown session is not waited for";

    // Reopening keeps the number of the session before.
    const qlonglong antes = conn->serverId();
    conn->reconnect();
    EXPECT_EQ(conn->previousServerId(), antes);
    EXPECT_NE(conn->serverId(), antes);
}

}  // namespace

namespace {

// The server's own count of a command on this connection's session
// ("COM_STMT_PREPARE", "COM_STMT_CLOSE").
qlonglong sessionStatus(Connection& c, const char* name)
{
    return c.query(QStringLiteral("SELECT variable_value FROM information_schema.session_status WHERE variable_name = ?"),
                   {QString::fromLatin1(name)})
        ->field(0)
        .toLongLong();
}

const QString kInsercion = QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES (?, ?)");

// A write with values goes to the server as a prepare the first time on a
// connection and as one execute after that: counted on the wire by the
// proxy and by the server itself.
TEST_F(ConnectionFaultTest, AWriteWithValuesIsPreparedOncePerConnectionAndThenOnlyExecuted)
{
    sessionStatus(*conn, "COM_STMT_PREPARE");  // prepares the status read itself
    const qlonglong preparadas = sessionStatus(*conn, "COM_STMT_PREPARE");
    const qlonglong cerradas = sessionStatus(*conn, "COM_STMT_CLOSE");

    db::resetStatementCount();
    proxy->reset();
    EXPECT_EQ(conn->execute(kInsercion, {QStringLiteral("cache"), 1}), 1);
    EXPECT_EQ(proxy->packets(FaultProxy::Direction::ClientToServer), 2) << "a prepare and an execute";
    EXPECT_EQ(db::prepareCount(), 1);
    EXPECT_EQ(db::roundTripCount(), 2);
    for (int paso = 2; paso <= 4; ++paso) {
        SCOPED_TRACE(paso);
        db::resetStatementCount();
        proxy->reset();
        EXPECT_EQ(conn->execute(kInsercion, {QStringLiteral("cache"), paso}), 1);
        EXPECT_EQ(proxy->packets(FaultProxy::Direction::ClientToServer), 1) << "one execute: no prepare, no close";
        EXPECT_EQ(db::prepareCount(), 0);
        EXPECT_EQ(db::roundTripCount(), 1);
    }
    EXPECT_EQ(sessionStatus(*conn, "COM_STMT_PREPARE") - preparadas, 1) << "the server prepared the write once";
    EXPECT_EQ(sessionStatus(*conn, "COM_STMT_CLOSE") - cerradas, 0) << "and never closed it in between";
    EXPECT_EQ(tdb->conn()->query(QStringLiteral("SELECT COUNT(*), SUM(paso) FROM movimiento WHERE caso = 'cache'"))
                  ->field(1)
                  .toInt(),
              1 + 2 + 3 + 4)
        << "every execution stored its own values";

    // A reopened connection has nothing prepared: it prepares again.
    conn->reconnect();
    db::resetStatementCount();
    proxy->reset();
    EXPECT_EQ(conn->execute(kInsercion, {QStringLiteral("cache"), 5}), 1);
    EXPECT_EQ(db::prepareCount(), 1);
    EXPECT_EQ(proxy->packets(FaultProxy::Direction::ClientToServer), 2);
}

// An insert into a ticket table is kept prepared as any other write: the
// sale's insert into ma_principal is prepared once per connection and then
// only executed, whatever its shape (counted on the wire by the proxy and
// by the server itself).
TEST_F(ConnectionFaultTest, AnInsertIntoATicketTableIsKeptPreparedAsAnyWrite)
{
    // The ticket table as the schema makes it (only the columns used here:
    // the suite's database has no schema): its key has no default.
    exec(QStringLiteral("CREATE SEQUENCE IF NOT EXISTS seq_ma_principal START WITH 1 INCREMENT BY 0 NOCACHE"));
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS ma_principal (numero BIGINT NOT NULL PRIMARY KEY, "
                        "hora TIME NOT NULL, fecha DATE NOT NULL)"));
    exec(QStringLiteral("DELETE FROM ma_principal"));
    sessionStatus(*conn, "COM_STMT_PREPARE");  // prepares the status read itself
    const char* casos[] = {
        "INSERT INTO ma_principal (numero, hora, fecha) VALUES (?, '12:00', CURDATE())",
        "insert into `ma_principal`(numero, hora, fecha) values (?, '12:00', CURDATE())",
        "INSERT IGNORE INTO ma_principal (numero, hora, fecha) SELECT ?, '12:00', CURDATE() FROM DUAL",
        "REPLACE INTO ma_principal (numero, hora, fecha) VALUES (?, '12:00', CURDATE())",
        "UPDATE ma_principal SET hora = '13:00' WHERE numero = ?",
    };
    qlonglong numero = 0;
    for (const char* caso : casos) {
        SCOPED_TRACE(caso);
        const qlonglong preparadas = sessionStatus(*conn, "COM_STMT_PREPARE");
        for (int vez = 0; vez < 3; ++vez) {
            db::resetStatementCount();
            proxy->reset();
            const QString sql = QString::fromLatin1(caso);
            const qlonglong valor = sql.startsWith(QStringLiteral("UPDATE")) ? vez + 1 : ++numero;
            EXPECT_EQ(conn->execute(sql, {valor}), 1);
            EXPECT_EQ(proxy->packets(FaultProxy::Direction::ClientToServer), vez == 0 ? 2 : 1)
                << "prepared the first time, then only executed";
            EXPECT_EQ(db::prepareCount(), vez == 0 ? 1 : 0);
        }
        EXPECT_EQ(sessionStatus(*conn, "COM_STMT_PREPARE") - preparadas, 1);
    }
    EXPECT_EQ(tdb->conn()->query(QStringLiteral("SELECT COUNT(*) FROM ma_principal"))->field(0).toInt(), 12);
}

// What the counters say is what goes to the server: every round trip is one
// request of the client (no close, no reset between executions).
TEST_F(ConnectionFaultTest, TheRoundTripCounterEqualsTheRequestsOnTheWire)
{
    db::resetStatementCount();
    proxy->reset();
    conn->query(kResultadoAncho, {1});                                         // prepare, execute
    conn->query(kResultadoAncho, {2});                                         // execute
    conn->execute(QStringLiteral("INSERT INTO movimiento (caso, paso) VALUES ('contada', 0)"));  // directly
    storeCase(*conn, QStringLiteral("contada"));  // START, 3 x (prepare, execute), COMMIT
    storeCase(*conn, QStringLiteral("contada"));  // START, 3 executes, COMMIT
    conn->query(QStringLiteral("SELECT COUNT(*) FROM movimiento WHERE caso = ?"), {QStringLiteral("contada")});
    const int pedidos = proxy->packets(FaultProxy::Direction::ClientToServer);
    EXPECT_EQ(db::roundTripCount(), pedidos);
    EXPECT_EQ(db::roundTripCount(), 3 + 1 + 8 + 5 + 2);
    EXPECT_EQ(db::prepareCount(), 1 + 3 + 1);
}

// A statement that fails on the server as it runs (a duplicate key) leaves
// its connection's prepared statements usable: the same write runs again
// with other values, and the others are not prepared again.
TEST_F(ConnectionFaultTest, AStatementRefusedAtExecuteLeavesThePreparedStatementsUsable)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS unico (k INT PRIMARY KEY)"));
    testing_support::grantToWorkstation(*tdb->conn(), QStringLiteral("INSERT, UPDATE, DELETE"), QStringLiteral("unico"));
    exec(QStringLiteral("DELETE FROM unico"));
    const QString insercion = QStringLiteral("INSERT INTO unico (k) VALUES (?)");
    const QString lectura = QStringLiteral("SELECT COUNT(*) FROM unico WHERE k >= ?");
    conn->execute(insercion, {1});
    conn->query(lectura, {0});
    const int accepted = proxy->connectionsAccepted();

    db::resetStatementCount();
    const auto err = failureOf([&] { conn->execute(insercion, {1}); });
    ASSERT_TRUE(err) << "expected the duplicate key to be refused";
    EXPECT_EQ(err->nativeError(), 1062) << err->message().toStdString();
    EXPECT_FALSE(err->connectionLost());
    EXPECT_EQ(conn->execute(insercion, {2}), 1) << "the refused write runs again with other values";
    EXPECT_EQ(conn->query(lectura, {0})->field(0).toInt(), 2);
    EXPECT_LE(db::prepareCount(), 1) << "only the refused statement may be prepared again";
    EXPECT_EQ(proxy->connectionsAccepted(), accepted);

    // Inside a transaction: the guard rolls it back, the next one works.
    EXPECT_TRUE(failureOf([&] {
        db::Transaction tx(conn);
        conn->execute(insercion, {3});
        conn->execute(insercion, {2});
        tx.commit();
    }));
    {
        db::Transaction tx(conn);
        conn->execute(insercion, {3});
        tx.commit();
    }
    EXPECT_EQ(conn->query(lectura, {0})->field(0).toInt(), 3);
    exec(QStringLiteral("DROP TABLE unico"));
}

// Statements sent once (texts that vary) do not pile up: a connection keeps
// at most its bound of prepared statements, closing on the server the least
// recently used.
TEST_F(ConnectionFaultTest, TheStatementsKeptPerConnectionAreBounded)
{
    const int bound = Connection::maxPreparedStatements;
    const auto texto = [](int i) { return QStringLiteral("SELECT ? + %1").arg(i); };
    const qlonglong cerradas = sessionStatus(*conn, "COM_STMT_CLOSE");
    for (int i = 0; i < bound + 10; ++i)
        ASSERT_EQ(conn->query(texto(i), {1})->field(0).toInt(), i + 1);
    EXPECT_EQ(conn->preparedStatementCount(), bound);
    EXPECT_GE(sessionStatus(*conn, "COM_STMT_CLOSE") - cerradas, 10) << "the ones let go were closed on the server";

    db::resetStatementCount();
    conn->query(texto(bound + 9), {1});
    EXPECT_EQ(db::prepareCount(), 0) << "the most recent one is still prepared";
    conn->query(texto(0), {1});
    EXPECT_EQ(db::prepareCount(), 1) << "the oldest one was let go";
    EXPECT_EQ(conn->preparedStatementCount(), bound);
}

}  // namespace
