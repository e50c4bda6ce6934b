/*
 * Keeps the one static database pointer that a suite's tests share, and reads single values
 * through its connection.
 */
#include "support/FixtureBase.h"

#include "core/ModuloDatos.h"

namespace testing_support {

void DatabaseFixture::OpenSuiteDatabase(const char* label, bool withDemo)
{
    // Deleting null does nothing, so a first call needs no check; a repeated call replaces the
    // earlier database.
    delete tdb;
    tdb = new TestDatabase(QString::fromLatin1(label), withDemo);
}

void DatabaseFixture::TearDownTestSuite()
{
    delete tdb;
    tdb = nullptr;
    conexion_central = db::Connection::create();
    conexion_local = db::Connection::create();
}

db::Field DatabaseFixture::scalar(const QString& sql, const db::Params& p)
{
    const auto rs = conn()->query(sql, p);
    if (rs->eof() || rs->columnCount() == 0)
        return {};
    return rs->field(0);
}

}  // namespace testing_support
