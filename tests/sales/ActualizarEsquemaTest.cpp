// A central database made before ticket keys came from a sequence is
// brought up to the schema: the keys go on after the highest in use, and
// running the script again changes nothing.
#include "sales/GuardarBoleto.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

TEST(ActualizarEsquema, TicketKeysGoOnAfterTheHighestInUse)
{
    testing_support::TestDatabase tdb(QStringLiteral("actualizar"));
    const db::ConnectionPtr& c = tdb.conn();
    // The table as an earlier version made it, with tickets sold.
    c->execute(QStringLiteral("DROP TABLE ma_principal"));
    c->execute(QStringLiteral("DROP SEQUENCE seq_ma_principal"));
    c->execute(QStringLiteral("CREATE TABLE ma_principal (numero BIGINT NOT NULL AUTO_INCREMENT PRIMARY KEY, "
                              "carrera INT NOT NULL DEFAULT 0)"));
    c->execute(QStringLiteral("INSERT INTO ma_principal (numero, carrera) VALUES (1, 1), (2, 1), (40, 2)"));

    tdb.runScript(QStringLiteral("db/actualizar.sql"));
    EXPECT_EQ(ProximaClaveBoletoWPS(c), 41);
    tdb.runScript(QStringLiteral("db/actualizar.sql"));
    EXPECT_EQ(ProximaClaveBoletoWPS(c), 42) << "a second run leaves the sequence where it was";
    c->execute(QStringLiteral("INSERT INTO ma_principal (carrera) VALUES (3)"));
    EXPECT_EQ(c->query(QStringLiteral("SELECT MAX(numero) FROM ma_principal"))->field(0).toLongLong(), 43)
        << "an insert without a key takes the next one too";
}

// A sequence of an earlier version steps by 1 with a cache of keys taken
// ahead; brought up to the schema it keeps no cache and goes on from the
// next key it would have given, so keys stay consecutive on one server,
// and a second run changes nothing.
TEST(ActualizarEsquema, CachedSequencesGoOnWithoutAGap)
{
    testing_support::TestDatabase tdb(QStringLiteral("actualizar_seq"));
    const db::ConnectionPtr& c = tdb.conn();
    for (const char* nombre : {"seq_ma_principal", "seq_ma_exoticas"}) {
        SCOPED_TRACE(nombre);
        const QString s = QString::fromLatin1(nombre);
        const auto siguiente = [&] { return c->query(QStringLiteral("SELECT NEXT VALUE FOR %1").arg(s))->field(0).toLongLong(); };
        c->execute(QStringLiteral("ALTER SEQUENCE %1 INCREMENT BY 1 CACHE 1000").arg(s));
        const qlonglong primera = siguiente();
        EXPECT_EQ(siguiente(), primera + 1);

        tdb.runScript(QStringLiteral("db/actualizar.sql"));
        EXPECT_EQ(siguiente(), primera + 2) << "a gap after the upgrade";
        tdb.runScript(QStringLiteral("db/actualizar.sql"));
        EXPECT_EQ(siguiente(), primera + 3) << "a gap after the second run";
        const auto rs = c->query(QStringLiteral("SELECT increment, cache_size FROM %1").arg(s));
        EXPECT_EQ(rs->field(0).toInt(), 0) << "the sequence still steps by a fixed increment";
        EXPECT_EQ(rs->field(1).toInt(), 0) << "the sequence still keeps a cache";
    }
    // A fresh schema's keys are consecutive too.
    testing_support::TestDatabase nueva(QStringLiteral("actualizar_seq2"));
    const qlonglong k = ProximaClaveBoletoWPS(nueva.conn());
    EXPECT_EQ(ProximaClaveBoletoWPS(nueva.conn()), k + 1);
    EXPECT_EQ(ProximaClaveBoletoWPS(nueva.conn()), k + 2);
}

}  // namespace
