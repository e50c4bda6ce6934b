// The test server's two accounts, as an installation makes them: the
// workstations' account has only the program's own statements; schema
// changes, drops and grants belong to the owner.
#include "support/TestDb.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_support::ownerConnectionString;
using testing_support::serverConnectionString;

// A privilege refusal of the server (database, table, command, routine,
// grant).
bool refused(const db::DbError& e)
{
    static const std::set<int> codes{1044, 1045, 1142, 1143, 1227, 1370, 1410};
    return codes.count(e.nativeError()) == 1;
}

class AccountsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        owner = db::Connection::create();
        owner->open(ownerConnectionString(), 5);
        // The test server holds no central or local database of its own:
        // these stand for an installation's.
        owner->execute(QStringLiteral("DROP DATABASE IF EXISTS morvik"));
        owner->execute(QStringLiteral("DROP DATABASE IF EXISTS bd_morvik"));
        owner->execute(QStringLiteral("CREATE DATABASE morvik"));
        owner->execute(QStringLiteral("CREATE TABLE morvik.boletos (id INT PRIMARY KEY, v INT NOT NULL)"));
        owner->execute(QStringLiteral("CREATE SEQUENCE morvik.seq_boletos INCREMENT BY 0 NOCACHE"));
        estacion = db::Connection::create();
        estacion->open(serverConnectionString(), 5);
    }
    void TearDown() override
    {
        if (owner) {
            owner->execute(QStringLiteral("DROP DATABASE IF EXISTS morvik"));
            owner->execute(QStringLiteral("DROP DATABASE IF EXISTS bd_morvik"));
        }
    }
    db::ConnectionPtr owner, estacion;
};

TEST_F(AccountsTest, TheWorkstationAccountRunsTheProgramsStatementsOnly)
{
    const struct {
        const char* sql;
        bool allowed;
    } cases[] = {
        // The central database: rows only.
        {"INSERT INTO morvik.boletos (id, v) VALUES (1, 1)", true},
        {"UPDATE morvik.boletos SET v = 2 WHERE id = 1", true},
        {"SELECT v FROM morvik.boletos", true},
        {"SELECT NEXT VALUE FOR morvik.seq_boletos", true},
        {"DELETE FROM morvik.boletos WHERE id = 1", true},
        {"CREATE TABLE morvik.otra (x INT)", false},
        {"ALTER TABLE morvik.boletos ADD w INT", false},
        {"CREATE INDEX i_v ON morvik.boletos (v)", false},
        {"TRUNCATE TABLE morvik.boletos", false},
        {"DROP TABLE morvik.boletos", false},
        {"DROP SEQUENCE morvik.seq_boletos", false},
        {"CREATE VIEW morvik.vista AS SELECT 1", false},
        {"CREATE PROCEDURE morvik.p() SELECT 1", false},
        {"CREATE TRIGGER morvik.tr BEFORE INSERT ON morvik.boletos FOR EACH ROW SET NEW.v = 0", false},
        {"DROP DATABASE morvik", false},
        // The local report database, the workstation's own: the program
        // makes it, widens its tables and drops it.
        {"CREATE DATABASE IF NOT EXISTS bd_morvik", true},
        {"CREATE TABLE IF NOT EXISTS bd_morvik.rpt_prueba (x INT)", true},
        {"ALTER TABLE bd_morvik.rpt_prueba ADD y INT NOT NULL DEFAULT 0", true},
        {"INSERT INTO bd_morvik.rpt_prueba (x) VALUES (1)", true},
        {"DELETE FROM bd_morvik.rpt_prueba", true},
        {"DROP TABLE bd_morvik.rpt_prueba", true},
        {"DROP DATABASE bd_morvik", true},
        // Anything else on the server.
        {"CREATE DATABASE otra_base", false},
        {"SELECT COUNT(*) FROM mysql.user", false},
        {"CREATE USER 'intruso'@'%' IDENTIFIED BY 'x'", false},
        {"GRANT SELECT ON morvik.* TO 'morvik'@'127.0.0.1'", false},
        {"GRANT ALL PRIVILEGES ON *.* TO 'morvik'@'127.0.0.1'", false},
        {"SET GLOBAL max_connections = 5", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sql);
        try {
            estacion->query(QString::fromLatin1(c.sql));
            EXPECT_TRUE(c.allowed) << "the workstation account ran it";
        } catch (const db::DbError& e) {
            EXPECT_FALSE(c.allowed) << e.message().toStdString();
            EXPECT_TRUE(refused(e)) << "not a privilege refusal: " << e.nativeError() << " " << e.message().toStdString();
        }
    }
    EXPECT_EQ(owner->query(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = "
                                          "'morvik' AND table_name IN ('boletos', 'seq_boletos')"))
                  ->field(0)
                  .toInt(),
              2)
        << "the central schema changed";
}

}  // namespace
