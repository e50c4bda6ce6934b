#include "support/TestDb.h"

#include "core/BDLocal.h"
#include "core/EsquemaCentral.h"
#include "core/ModuloDatos.h"
#include "platform/db/SqlScript.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>

namespace testing_support {

int serverPort()
{
    return qEnvironmentVariable("MORVIK_TEST_DB_PORT", QStringLiteral("3398")).toInt();
}

namespace {

QString connectionString(const QString& user, const QString& pwd, const QString& database, int port)
{
    QString s = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=%1;UID=%2;PWD=%3;")
                    .arg(QString::number(port ? port : serverPort()), user, pwd);
    if (!database.isEmpty())
        s += QStringLiteral("DATABASE=%1;").arg(database);
    return s;
}

QString workstationUser() { return qEnvironmentVariable("MORVIK_TEST_DB_USER", QStringLiteral("morvik")); }

// A database's name in a grant on the whole database, where "_" would be a
// wildcard: taken literally, it is a grant the owner may give, and it stands
// before the test server's "t_*" one.
QString literalDatabase(const QString& name)
{
    return QString(name).replace(QLatin1Char('_'), QStringLiteral("\\_"));
}

// The hosts scripts/servidor.sh makes the accounts at.
const char* const kHosts[] = {"127.0.0.1", "localhost"};

// db/permisos.sql for the database, as an installation gives it on its
// central database: the grant on the whole database names it exactly, so it
// stands before the test server's "t_*" one (scripts/servidor.sh).
void grantWorkstationRights(db::Connection& admin, const QString& name)
{
    QFile f(QStringLiteral(MORVIK_SOURCE_DIR "/db/permisos.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw db::DbError(QStringLiteral("cannot read %1").arg(f.fileName()));
    const QStringList grants = db::splitSqlScript(QString::fromUtf8(f.readAll()));
    for (const char* host : kHosts) {
        for (QString g : grants) {
            g.replace(QStringLiteral("`morvik`.*"), QStringLiteral("`%1`.*").arg(literalDatabase(name)));
            g.replace(QStringLiteral("`morvik`."), QStringLiteral("`%1`.").arg(name));
            g.replace(QStringLiteral("'morvik'@'%'"), QStringLiteral("'%1'@'%2'").arg(workstationUser(), QLatin1String(host)));
            admin.execute(g);
        }
        // A test database stands for the workstation's local report
        // database too (Crear_BDLocal makes its tables in it): that
        // database's rights on the report tables, and on the database
        // itself, which the program creates and drops.
        const QString cuenta = QStringLiteral("'%1'@'%2'").arg(workstationUser(), QLatin1String(host));
        admin.execute(QStringLiteral("GRANT CREATE, ALTER, DROP ON `%1`.* TO %2").arg(literalDatabase(name), cuenta));
        for (const QString& tabla : NombresTablasRpt())
            admin.execute(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP ON `%1`.`%2` TO %3")
                              .arg(name, tabla, cuenta));
    }
}

}  // namespace

QString serverConnectionString(const QString& database, int port)
{
    return connectionString(workstationUser(), qEnvironmentVariable("MORVIK_TEST_DB_PASSWORD", QStringLiteral("morvik")),
                            database, port);
}

void grantToWorkstation(db::Connection& owner, const QString& rights, const QString& table)
{
    for (const char* host : kHosts)
        owner.execute(QStringLiteral("GRANT %1 ON `%2` TO '%3'@'%4'").arg(rights, table, workstationUser(), QLatin1String(host)));
}

QString ownerConnectionString(const QString& database, int port)
{
    return connectionString(qEnvironmentVariable("MORVIK_TEST_DB_OWNER", QStringLiteral("morvik_dueno")),
                            qEnvironmentVariable("MORVIK_TEST_DB_OWNER_PASSWORD", QStringLiteral("morvik_dueno")),
                            database, port);
}

TestDatabase::TestDatabase(const QString& label, bool withDemo, int port)
    : name_(QStringLiteral("t_%1_%2").arg(label).arg(QCoreApplication::applicationPid())), port_(port)
{
    // Without its database no test of the program can run: stop it with the
    // reason rather than letting every test trip over a missing fixture.
    try {
        admin_ = db::Connection::create();
        admin_->open(ownerConnectionString(QString(), port_), 5);
        admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        admin_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name_));
        conn_ = db::Connection::create();
        conn_->open(ownerConnectionString(name_, port_), 5);
        loadSchema();
        if (withDemo)
            runScript(QStringLiteral("db/demo.sql"));
    } catch (const db::DbError& e) {
        std::fprintf(stderr, "cannot create the test database %s (are the tests run through scripts/test.sh?): %s\n",
                     qPrintable(name_), qPrintable(e.message()));
        std::fflush(stderr);
        std::exit(2);
    }
}

TestDatabase::~TestDatabase()
{
    try {
        conn_->close();
        admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    } catch (...) {
    }
}

void TestDatabase::runScript(const QString& relativePath)
{
    db::runSqlScriptFile(*conn_, QStringLiteral(MORVIK_SOURCE_DIR "/") + relativePath);
}

void TestDatabase::loadSchema()
{
    CargarEsquema(*conn_, QStringLiteral(MORVIK_SOURCE_DIR));
    grantWorkstationRights(*admin_, name_);
}

void TestDatabase::asCentralOnly() const
{
    for (const char* host : kHosts)
        admin_->execute(QStringLiteral("REVOKE CREATE, ALTER, DROP ON `%1`.* FROM '%2'@'%3'")
                            .arg(literalDatabase(name_), workstationUser(), QLatin1String(host)));
}

void TestDatabase::makeEmpty()
{
    admin_->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    admin_->execute(QStringLiteral("CREATE DATABASE `%1` CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_ci").arg(name_));
    conn_->execute(QStringLiteral("USE `%1`").arg(name_));
}

void TestDatabase::reloadDemoRows()
{
    const auto tables = conn_->query(QStringLiteral("select table_name from information_schema.tables "
                                                    "where table_schema = database() and table_type = 'BASE TABLE'"));
    for (tables->moveFirst(); !tables->eof(); tables->moveNext())
        conn_->execute(QStringLiteral("delete from `%1`").arg(tables->field(0).toString()));
    runScript(QStringLiteral("db/demo.sql"));
}

void TestDatabase::useAsCentral() const
{
    conexion_central = db::Connection::create();
    conexion_central->open(connectionString(), 5);
}

void TestDatabase::useAsLocal() const
{
    conexion_local = db::Connection::create();
    conexion_local->open(connectionString(), 5);
}

}  // namespace testing_support
