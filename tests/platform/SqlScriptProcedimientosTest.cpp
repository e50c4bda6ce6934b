// A script with procedures: "DELIMITER x" lines change what ends a
// statement, as the mariadb client reads them, so a procedure's body with
// its own ";" stays one statement; the schema's procedures load through it.
#include "platform/db/SqlScript.h"
#include "support/FaultProxy.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

TEST(SqlScriptProcedimientos, DelimiterLinesKeepAProceduresBodyWhole)
{
    const QStringList st = db::splitSqlScript(QStringLiteral(
        "CREATE TABLE a (x TEXT);\n"
        "DELIMITER //\n"
        "-- a comment; inside\n"
        "CREATE PROCEDURE p(v TEXT)\nBEGIN\n  INSERT INTO a VALUES (v);\n  SELECT 'x//;';\nEND//\n"
        "CREATE PROCEDURE q() BEGIN SELECT 1; END//\n"
        "DELIMITER ;\n"
        "INSERT INTO a VALUES ('DELIMITER //');\nSELECT 2"));
    ASSERT_EQ(st.size(), 5) << st.join(QStringLiteral("\n|\n")).toStdString();
    EXPECT_EQ(st[0], QStringLiteral("CREATE TABLE a (x TEXT)"));
    EXPECT_TRUE(st[1].startsWith(QStringLiteral("CREATE PROCEDURE p(v TEXT)")));
    EXPECT_TRUE(st[1].endsWith(QStringLiteral("SELECT 'x//;';\nEND"))) << st[1].toStdString();
    EXPECT_EQ(st[2], QStringLiteral("CREATE PROCEDURE q() BEGIN SELECT 1; END"));
    EXPECT_EQ(st[3], QStringLiteral("INSERT INTO a VALUES ('DELIMITER //')"));
    EXPECT_EQ(st[4], QStringLiteral("SELECT 2"));
    EXPECT_THROW(db::splitSqlScript(QStringLiteral("DELIMITER \nSELECT 1")), db::DbError);
}

TEST(SqlScriptProcedimientos, TheSchemasProceduresLoadAndRun)
{
    testing_support::TestDatabase tdb(QStringLiteral("procedimientos"));
    const db::ConnectionPtr& c = tdb.conn();
    const db::RecordsetPtr r = c->query(QStringLiteral(
        "SELECT COUNT(*) FROM information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() AND ROUTINE_NAME IN "
        "('leer_venta_exotica', 'abrir_venta_exotica', 'guardar_boleto_exotico', 'pagar_boleto', 'anular_boleto', "
        "'venta_de_carrera', 'carrera_con_resultado')"));
    EXPECT_EQ(r->field(0).toInt(), 7);
    // A second run of the upgrade script replaces them.
    tdb.loadSchema();
    tdb.loadSchema();
    EXPECT_EQ(c->query(QStringLiteral("CALL pagar_boleto(?, 1, 1, 1, 1, 2, 0, CURDATE(), 1, 1, 0, CURDATE())"),
                       {QStringLiteral("0123456789abcdef0123456789abcdef")})
                  ->field(QStringLiteral("cambiados"))
                  .toInt(),
              0)
        << "no such ticket: nothing paid";
}

// A call of a procedure with values, counted on the wire once every packet
// of it has passed (the server's answers and anything the client sends
// after them), then cut at its last packet: the call may fail or not, but
// the connection never stays dead unseen: the next statement works.
TEST(SqlScriptProcedimientos, AProceduresCallCutAtItsLastPacketLeavesTheNextStatementWorking)
{
    testing_support::TestDatabase tdb(QStringLiteral("procedimientos_corte"));
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()),
                                      testing_support::FaultProxy::Unit::MySqlPacket);
    const db::ConnectionPtr c = db::Connection::create();
    c->open(testing_support::serverConnectionString(tdb.name(), proxy.port()), 2, 2);
    const auto pagar = [&] {
        return c->query(QStringLiteral("CALL pagar_boleto(?, 1, 1, 1, 1, 2, 0, CURDATE(), 1, 1, 0, CURDATE())"),
                        {QStringLiteral("0123456789abcdef0123456789abcdef")});
    };
    ASSERT_EQ(pagar()->field(QStringLiteral("cambiados")).toInt(), 0);
    proxy.reset();
    ASSERT_EQ(pagar()->field(QStringLiteral("cambiados")).toInt(), 0);
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    const int paquetes = proxy.packets();
    ASSERT_GT(paquetes, 2);

    testing_support::CutAllAfter guardia(proxy, std::chrono::seconds(60));
    proxy.reset();
    proxy.cutAfter(paquetes - 1);
    bool perdida = false;
    try {
        pagar();
    } catch (const db::DbError& e) {
        perdida = e.connectionLost();
        EXPECT_TRUE(perdida) << e.message().toStdString();
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(proxy.faultsFired(), 1) << "the cut at packet " << paquetes - 1;
    proxy.reset();
    try {
        EXPECT_EQ(c->query(QStringLiteral("SELECT 7"))->field(0).toInt(), 7);
    } catch (const db::DbError& e) {
        ADD_FAILURE() << "the next statement failed (the call " << (perdida ? "told" : "did not tell")
                      << " of the lost link): " << e.message().toStdString();
    }
}

}  // namespace
