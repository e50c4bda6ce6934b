// The base of the fixtures that work on a private database: one database
// per test suite, created in SetUpTestSuite with the schema (db/README.md; with the
// demo rows when asked) and dropped in TearDownTestSuite, which also leaves
// the program's connections closed for the next suite. Statement helpers
// on the test's own connection, and the shared row builders (support/Rows.h).
//
//   class MiTest : public testing_support::DialogFixture {
//   protected:
//       static void SetUpTestSuite() { OpenSuiteDatabase("md_mio", true); }
//       void SetUp() override { tdb->useAsCentral(); }
//   };
//
// A suite that needs more at its end defines its own TearDownTestSuite and
// calls DatabaseFixture::TearDownTestSuite() last. A test that seals adds a
// FixedCipher member (support/FixedCipher.h).
#pragma once

#include "platform/db/Database.h"
#include "support/FixedCipher.h"
#include "support/Printers.h"
#include "support/Rows.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QString>

#include <gtest/gtest.h>

namespace testing_support {

class DatabaseFixture : public ::testing::Test {
protected:
    // Creates the suite's database t_<label>_<pid>.
    static void OpenSuiteDatabase(const char* label, bool withDemo);
    // Drops the suite's database; conexion_central and conexion_local are
    // left as new, unopened connections.
    static void TearDownTestSuite();

    // The test's own connection to the suite's database.
    static const db::ConnectionPtr& conn() { return tdb->conn(); }
    // Runs a statement; returns the rows it changed.
    static qlonglong exec(const QString& sql, const db::Params& p = {}) { return conn()->execute(sql, p); }
    static db::RecordsetPtr rows(const QString& sql, const db::Params& p = {}) { return conn()->query(sql, p); }
    // The first column of the first row (a NULL field when there is none).
    static db::Field scalar(const QString& sql, const db::Params& p = {});
    // The first column of the first row as a whole number ("select count(*) ...").
    static qlonglong count(const QString& sql, const db::Params& p = {}) { return scalar(sql, p).toLongLong(); }

    inline static TestDatabase* tdb = nullptr;
};

// The same with the message and input boxes answered by script for the
// whole test.
class DialogFixture : public DatabaseFixture {
protected:
    ScriptedDialogs d;
};

}  // namespace testing_support
