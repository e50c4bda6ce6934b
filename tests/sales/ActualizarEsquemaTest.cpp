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

}  // namespace
