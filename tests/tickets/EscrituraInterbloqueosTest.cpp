// A verified write that loses deadlocks in a row: the first one is run
// once more from its start, a second goes to the caller as not done, and
// nothing of the write stands then.
#include "core/EscrituraVerificada.h"
#include "support/FixtureBase.h"
#include "support/Interbloqueos.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class EscrituraInterbloqueosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("escritura_ciclos", false); }
};

const char* nombre(Desenlace d)
{
    switch (d) {
    case Desenlace::Hecho:
        return "done";
    case Desenlace::NoHecho:
        return "not done";
    case Desenlace::Desconocido:
        return "not known";
    }
    return "?";
}

TEST_F(EscrituraInterbloqueosTest, ASecondDeadlockInARowIsToldNotDoneAndNothingOfTheWriteStands)
{
    struct Caso {
        int interbloqueos;  // deadlocks in a row the write would lose
        int intentos;       // attempts it makes
        Desenlace desenlace;
    };
    const Caso casos[] = {
        {0, 1, Desenlace::Hecho},
        {1, 2, Desenlace::Hecho},
        {2, 2, Desenlace::NoHecho},
        {5, 2, Desenlace::NoHecho},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.interbloqueos) + " deadlocks in a row");
        const db::ConnectionPtr escritor = db::Connection::create();
        escritor->open(tdb->connectionString());
        testing_support::Interbloqueos ciclos(conn(), tdb->connectionString(), c.interbloqueos);

        const ResultadoEscritura r = EscribirVerificando(
            escritor,
            [&] {
                db::Transaction tx(escritor);
                ciclos.intento(*escritor);
                tx.commit();
            },
            [] { return false; });

        EXPECT_EQ(ciclos.intentos(), c.intentos) << "attempts made";
        EXPECT_STREQ(nombre(r.desenlace), nombre(c.desenlace)) << r.error.toStdString();
        // Every attempt but a successful last one lost a real deadlock.
        EXPECT_EQ(ciclos.perdidos(), c.desenlace == Desenlace::Hecho ? c.intentos - 1 : c.intentos);
        EXPECT_EQ(ciclos.cerrados(), ciclos.perdidos());
        // The other side's changes stand whole; the write's once, or not at all.
        const int propio = c.desenlace == Desenlace::Hecho ? 1 : 0;
        EXPECT_EQ(ciclos.valor(1), 10 * ciclos.cerrados() + propio);
        EXPECT_EQ(ciclos.valor(2), 10 * ciclos.cerrados() + propio);
        if (c.desenlace == Desenlace::NoHecho) {
            EXPECT_FALSE(r.error.isEmpty()) << "the caller is told why";
        }
    }
}

}  // namespace
