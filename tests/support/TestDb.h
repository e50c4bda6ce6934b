// A private database for one test suite on the test server that
// scripts/test.sh starts (MORVIK_TEST_DB_PORT, _USER, _PASSWORD): created
// with the schema's files (db/README.md) when made, dropped when destroyed.
//
// Two accounts, as at an installation: the owner (MORVIK_TEST_DB_OWNER,
// _OWNER_PASSWORD) creates and drops the database, loads the schema and is
// the test's own connection; the program's code connects as the
// workstations' account (_USER), which has on the database the rights of an
// installation's central database, table by table (db/permisos.sql, given
// by loadSchema), and those of the local report database on its report
// tables and on the database itself (it stands for both).
#pragma once

#include "platform/db/Database.h"
#include "support/Printers.h"

#include <QString>

namespace testing_support {

// Loopback port of the test server.
int serverPort();
// ODBC connection string of the test server, for a database (or none); port:
// another port to reach it through (a FaultProxy's), 0 for its own.
// As the workstations' account.
QString serverConnectionString(const QString& database = QString(), int port = 0);
// The same as the owner account.
QString ownerConnectionString(const QString& database = QString(), int port = 0);

// Gives the workstations' account `rights` ("SELECT, UPDATE") on a table of
// the test's own, one the schema does not have, in the database `owner` is
// connected to (as the owner).
void grantToWorkstation(db::Connection& owner, const QString& rights, const QString& table);

class TestDatabase {
public:
    // name: a short label; the database is t_<label>_<pid>. port: another
    // server's (a cluster node's), 0 for the test server.
    explicit TestDatabase(const QString& label, bool withDemo = false, int port = 0);
    ~TestDatabase();
    TestDatabase(const TestDatabase&) = delete;
    TestDatabase& operator=(const TestDatabase&) = delete;

    const QString& name() const { return name_; }
    QString connectionString() const { return serverConnectionString(name_, port_); }
    // A connection of the test's own to the database, as the owner.
    const db::ConnectionPtr& conn() const { return conn_; }
    // Runs a script file of the source tree (db/demo.sql, ...).
    void runScript(const QString& relativePath);
    // Loads the schema's files in their order, as the creation and the
    // upgrade of a database do (CargarEsquema).
    void loadSchema();
    // Makes the database again, empty: no table, no schema.
    void makeEmpty();
    // Empties every table and runs db/demo.sql again.
    void reloadDemoRows();
    // Makes conexion_central (and conexion_local) of the program point here.
    void useAsCentral() const;
    void useAsLocal() const;
    // Takes the local report database's rights on the database itself
    // (create, alter, drop) away: the workstations' account then has on it
    // an installation's central database's (and rights on report tables it
    // does not hold).
    void asCentralOnly() const;

private:
    QString name_;
    int port_ = 0;
    db::ConnectionPtr admin_;
    db::ConnectionPtr conn_;
};

}  // namespace testing_support
