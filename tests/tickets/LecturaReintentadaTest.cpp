// A sale's first read sent once more when it met a connection the network
// had already closed (found out at once), and never repeated for any other
// failure, nor for a lost connection found out only after waiting.
#include "tickets/LecturaReintentada.h"

#include "support/FaultProxy.h"
#include "support/TestDb.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

using testing_support::FaultProxy;

class LecturaReintentadaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        c->open(testing_support::serverConnectionString(QString(), proxy.port()), 2, 2);
        ASSERT_EQ(leer(), 7) << "the connection works before the cut";
    }
    // The read: one statement, counted.
    int leer()
    {
        ++intentos;
        return c->query(QStringLiteral("SELECT 7 AS n"))->field(QStringLiteral("n")).toInt();
    }

    FaultProxy proxy{"127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort())};
    db::ConnectionPtr c = db::Connection::create();
    int intentos = 0;
    int antes = 0;
    const std::function<void()> contarAntes = [this] { ++antes; };
};

TEST_F(LecturaReintentadaTest, ALinkFoundClosedAtOnceIsReadOnceMoreOnANewConnection)
{
    proxy.cutAll();  // the network closed the link while the window stood idle
    intentos = 0;
    EXPECT_EQ(LeerReintentando([this] { return leer(); }, contarAntes), 7);
    EXPECT_EQ(intentos, 2) << "the read was not sent once more";
    EXPECT_EQ(antes, 1) << "what comes before the second attempt did not run once";

    // A link that works is read once.
    intentos = 0;
    EXPECT_EQ(LeerReintentando([this] { return leer(); }, contarAntes), 7);
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(antes, 1);
}

TEST_F(LecturaReintentadaTest, NoOtherFailureAndNoLateOneIsRepeated)
{
    // A statement the server refuses: the connection holds, nothing repeated.
    intentos = 0;
    EXPECT_THROW(LeerReintentando(
                     [this] {
                         ++intentos;
                         return c->query(QStringLiteral("SELECT no_hay_tal_columna"))->eof();
                     },
                     contarAntes),
                 db::DbError);
    EXPECT_EQ(intentos, 1);
    EXPECT_EQ(antes, 0);

    // A lost connection found out only after the limit (a read that
    // waited): told as it came.
    proxy.cutAll();
    intentos = 0;
    EXPECT_THROW(LeerReintentando(
                     [this] {
                         if (intentos == 0)
                             QThread::msleep(ReintentoLecturaMs + 200);
                         return leer();
                     },
                     contarAntes),
                 db::DbError);
    EXPECT_EQ(intentos, 1) << "a read that failed after the limit was sent again";
    EXPECT_EQ(antes, 0);
}

}  // namespace
