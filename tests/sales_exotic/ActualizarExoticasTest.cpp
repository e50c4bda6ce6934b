// A central database made before the exotic sale gets its ticket tables
// when the schema is loaded on it, and loading it again changes nothing.
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

namespace {

TEST(ActualizarEsquema, TheExoticTablesComeToADatabaseWithoutThem)
{
    testing_support::TestDatabase tdb(QStringLiteral("actualizar_exoticas"));
    const db::ConnectionPtr& c = tdb.conn();
    for (const char* t : {"ma_exoticas", "ma_exactas_det", "ma_trifecta_det", "ma_sf_det"})
        c->execute(QStringLiteral("DROP TABLE %1").arg(QString::fromLatin1(t)));
    c->execute(QStringLiteral("DROP SEQUENCE seq_ma_exoticas"));

    tdb.loadSchema();
    tdb.loadSchema();
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO ma_exoticas (fecha, hora, id_juego) VALUES (CURDATE(), '10:00:00', 2)")),
                 db::DbError)
        << "the key has no default: an insert names it";
    c->execute(QStringLiteral("INSERT INTO ma_exoticas (id_exotica, fecha, hora, id_juego) "
                              "VALUES (NEXT VALUE FOR seq_ma_exoticas, CURDATE(), '10:00:00', 2)"));
    EXPECT_EQ(c->query(QStringLiteral("SELECT id_exotica FROM ma_exoticas"))->field(0).toLongLong(), 1)
        << "the keys come from seq_ma_exoticas, from its start";
    for (const char* t : {"ma_exactas_det", "ma_trifecta_det", "ma_sf_det"})
        EXPECT_EQ(c->query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t)))->field(0).toInt(), 0);
}

}  // namespace
