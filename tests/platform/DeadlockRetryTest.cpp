// db::transact after deadlocks in a row: a transaction the server rolled
// back as a deadlock's victim runs once more from its start; a second
// deadlock goes to the caller, so no caller retries without end.
#include "platform/db/Database.h"
#include "support/FixtureBase.h"
#include "support/Interbloqueos.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

class DeadlockRetryTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("platform_deadlock", false); }
};

TEST_F(DeadlockRetryTest, ASecondDeadlockInARowGoesToTheCallerAndNothingOfTheTransactionStands)
{
    struct Case {
        int deadlocks;  // deadlocks in a row the transaction would lose
        int attempts;   // attempts it makes
        bool done;      // transact returns (else it throws the deadlock)
    };
    const Case cases[] = {
        {0, 1, true},
        {1, 2, true},
        {2, 2, false},
        {5, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.deadlocks) + " deadlocks in a row");
        const db::ConnectionPtr writer = db::Connection::create();
        writer->open(tdb->connectionString());
        testing_support::Interbloqueos cycles(conn(), tdb->connectionString(), c.deadlocks);

        std::optional<int> returned;
        bool threwDeadlock = false;
        try {
            returned = db::transact(writer, [&] {
                cycles.intento(*writer);
                return cycles.intentos();
            });
        } catch (const db::DbError& e) {
            threwDeadlock = e.deadlock();
            if (!e.deadlock())
                ADD_FAILURE() << "another error than the deadlock: " << e.what();
        }

        EXPECT_EQ(cycles.intentos(), c.attempts) << "attempts made";
        EXPECT_EQ(returned.has_value(), c.done) << "transact returned (true) or threw (false)";
        EXPECT_EQ(threwDeadlock, !c.done) << "the caller gets the deadlock itself";
        if (returned) {
            EXPECT_EQ(*returned, c.attempts) << "the value of the attempt that was committed";
        }
        EXPECT_EQ(cycles.perdidos(), c.done ? c.attempts - 1 : c.attempts) << "deadlocks really lost";
        EXPECT_EQ(cycles.cerrados(), cycles.perdidos());
        // The other side's changes stand whole; this transaction's once, or
        // not at all, and the connection is left outside a transaction.
        const int own = c.done ? 1 : 0;
        EXPECT_EQ(cycles.valor(1), 10 * cycles.cerrados() + own);
        EXPECT_EQ(cycles.valor(2), 10 * cycles.cerrados() + own);
        EXPECT_FALSE(writer->inTransaction());
    }
}

}  // namespace
