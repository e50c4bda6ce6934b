// A script with procedures: "DELIMITER x" lines change what ends a
// statement, as the mariadb client reads them, so a procedure's body with
// its own ";" stays one statement; the schema's procedures load through it.
#include "platform/db/SqlScript.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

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
    tdb.runScript(QStringLiteral("db/actualizar.sql"));
    tdb.runScript(QStringLiteral("db/actualizar.sql"));
    EXPECT_EQ(c->query(QStringLiteral("CALL pagar_boleto(?, 1, 1, 1, 1, 2, 0, CURDATE(), 1, 1, 0, CURDATE())"),
                       {QStringLiteral("0123456789abcdef0123456789abcdef")})
                  ->field(QStringLiteral("cambiados"))
                  .toInt(),
              0)
        << "no such ticket: nothing paid";
}

}  // namespace
