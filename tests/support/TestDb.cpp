#include "support/TestDb.h"

#include "core/EsquemaCentral.h"
#include "core/ModuloDatos.h"
#include "platform/db/SqlScript.h"

#include <QCoreApplication>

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

}  // namespace

QString serverConnectionString(const QString& database, int port)
{
    return connectionString(qEnvironmentVariable("MORVIK_TEST_DB_USER", QStringLiteral("morvik")),
                            qEnvironmentVariable("MORVIK_TEST_DB_PASSWORD", QStringLiteral("morvik")), database, port);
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
