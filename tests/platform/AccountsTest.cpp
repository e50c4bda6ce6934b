// The test server's two accounts, as an installation makes them: the
// workstations' account has only the program's own statements (on the
// central database, db/permisos.sql's, table by table); schema changes,
// drops and grants belong to the owner.
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_support::ownerConnectionString;
using testing_support::serverConnectionString;
using testing_support::TestDatabase;

// A privilege refusal of the server (database, table, command, routine,
// grant).
bool refused(const db::DbError& e)
{
    static const std::set<int> codes{1044, 1045, 1142, 1143, 1227, 1370, 1410};
    return codes.count(e.nativeError()) == 1;
}

struct Case {
    const char* sql;
    bool allowed;
};

template <size_t N>
void expectRights(db::Connection& estacion, const Case (&cases)[N])
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            estacion.query(QString::fromLatin1(c.sql));
            EXPECT_TRUE(c.allowed) << "the workstation account ran it";
        } catch (const db::DbError& e) {
            EXPECT_FALSE(c.allowed) << e.message().toStdString();
            EXPECT_TRUE(refused(e)) << "not a privilege refusal: " << e.nativeError() << " " << e.message().toStdString();
        }
    }
}

// The central database, with the rights an installation gives
// (db/permisos.sql). Every statement changes no row (WHERE 1 = 0): the
// server checks the right before it looks for rows.
TEST(AccountsTest, OnTheCentralDatabaseTheWorkstationAccountWritesOnlyWhatTheProgramWrites)
{
    TestDatabase tdb(QStringLiteral("cuentas"));
    tdb.asCentralOnly();
    const db::ConnectionPtr estacion = db::Connection::create();
    estacion->open(tdb.connectionString(), 5);
    const Case cases[] = {
        // What the program does.
        {"SELECT COUNT(*) FROM usuarios", true},
        {"SELECT NEXT VALUE FOR seq_ma_principal", true},
        {"UPDATE ma_principal SET estatus = estatus WHERE 1 = 0", true},
        {"DELETE FROM ma_exoticas WHERE 1 = 0", true},
        {"INSERT INTO cobros_boleto SELECT * FROM cobros_boleto WHERE 1 = 0", true},
        {"UPDATE configuracion SET mensaje = mensaje WHERE 1 = 0", true},
        // Rights the program needs that reach further than a clerk's
        // windows (docs/cuentas.md): a user's level, the log's purge, the
        // guard's count and block.
        {"UPDATE usuarios SET nivel = nivel WHERE 1 = 0", true},
        {"DELETE FROM bitacora WHERE 1 = 0", true},
        {"UPDATE bloqueos_clave SET hasta = hasta WHERE 1 = 0", true},
        // What it never does: change or delete a log row, delete a
        // guard's row, write the games or the configuration's table itself.
        {"UPDATE bitacora SET fecha = fecha WHERE 1 = 0", false},
        {"DELETE FROM bitacora_exoticas WHERE 1 = 0", false},
        {"UPDATE cobros_boleto SET estatus = estatus WHERE 1 = 0", false},
        {"DELETE FROM cobros_boleto WHERE 1 = 0", false},
        {"DELETE FROM ventas_auditoria WHERE 1 = 0", false},
        {"DELETE FROM marcas_escritura WHERE 1 = 0", false},
        {"DELETE FROM confirmaciones_piks WHERE 1 = 0", false},
        {"DELETE FROM ma_exactas_det WHERE 1 = 0", false},
        {"DELETE FROM ventas_general WHERE 1 = 0", false},
        {"DELETE FROM bloqueos_clave WHERE 1 = 0", false},
        {"UPDATE juegos SET juego = juego WHERE 1 = 0", false},
        {"UPDATE configuracion_datos SET fecha = fecha WHERE 1 = 0", false},
        // Its schema: nothing (the other test databases stand for a local
        // report database too, whose tables the account makes and drops).
        {"CREATE TABLE otra (x INT)", false},
        {"ALTER TABLE usuarios ADD w INT", false},
        {"CREATE INDEX i_v ON usuarios (nivel)", false},
        {"TRUNCATE TABLE bitacora", false},
        {"DROP TABLE bitacora", false},
        {"DROP SEQUENCE seq_ma_principal", false},
        {"CREATE VIEW vista AS SELECT 1", false},
        {"CREATE PROCEDURE p() SELECT 1", false},
        {"CREATE TRIGGER tr BEFORE DELETE ON bitacora FOR EACH ROW SET @x = 1", false},
    };
    expectRights(*estacion, cases);
    EXPECT_EQ(tdb.conn()
                  ->query(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                         "DATABASE() AND table_name IN ('bitacora', 'otra')"))
                  ->field(0)
                  .toInt(),
              1)
        << "the central schema changed";
}

// The local report database, the workstation's own: the program makes it,
// widens its tables and drops it. Nothing else on the server.
class LocalDatabaseTest : public ::testing::Test {
protected:
    // The test server holds no local database of its own: this stands for
    // an installation's.
    void SetUp() override
    {
        owner = db::Connection::create();
        owner->open(ownerConnectionString(), 5);
        owner->execute(QStringLiteral("DROP DATABASE IF EXISTS bd_morvik"));
        estacion = db::Connection::create();
        estacion->open(serverConnectionString(), 5);
    }
    void TearDown() override
    {
        if (owner)
            owner->execute(QStringLiteral("DROP DATABASE IF EXISTS bd_morvik"));
    }
    db::ConnectionPtr owner, estacion;
};

TEST_F(LocalDatabaseTest, TheWorkstationAccountOwnsItsLocalReportDatabaseAndNothingElse)
{
    const Case cases[] = {
        {"CREATE DATABASE IF NOT EXISTS bd_morvik", true},
        {"CREATE TABLE IF NOT EXISTS bd_morvik.rpt_prueba (x INT)", true},
        {"ALTER TABLE bd_morvik.rpt_prueba ADD y INT NOT NULL DEFAULT 0", true},
        {"INSERT INTO bd_morvik.rpt_prueba (x) VALUES (1)", true},
        {"DELETE FROM bd_morvik.rpt_prueba", true},
        {"DROP TABLE bd_morvik.rpt_prueba", true},
        {"DROP DATABASE bd_morvik", true},
        // Anything else on the server.
        {"CREATE DATABASE otra_base", false},
        {"CREATE DATABASE morvik", false},
        {"SELECT COUNT(*) FROM mysql.user", false},
        {"CREATE USER 'intruso'@'%' IDENTIFIED BY 'x'", false},
        {"GRANT SELECT ON bd_morvik.* TO 'morvik'@'localhost'", false},
        {"GRANT ALL PRIVILEGES ON *.* TO 'morvik'@'127.0.0.1'", false},
        {"SET GLOBAL max_connections = 5", false},
    };
    expectRights(*estacion, cases);
}

}  // namespace
