// A central database made before ticket keys came from a sequence is
// brought up to the schema: the keys go on after the highest in use, and
// running the script again changes nothing.
#include "tickets/GuardarBoleto.h"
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

    tdb.loadSchema();
    EXPECT_EQ(ProximaClaveBoletoWPS(c), 41);
    tdb.loadSchema();
    EXPECT_EQ(ProximaClaveBoletoWPS(c), 42) << "a second run leaves the sequence where it was";
    EXPECT_THROW(c->execute(QStringLiteral("INSERT INTO ma_principal (carrera) VALUES (3)")), db::DbError)
        << "the key keeps no default: an insert names it";
    c->execute(QStringLiteral("INSERT INTO ma_principal (numero, carrera) VALUES (NEXT VALUE FOR seq_ma_principal, 3)"));
    EXPECT_EQ(c->query(QStringLiteral("SELECT MAX(numero) FROM ma_principal"))->field(0).toLongLong(), 43);
}

// The default of a key column of the ticket tables (NULL: none).
db::Field porDefectoDeClave(const db::ConnectionPtr& c, const char* tabla, const char* columna)
{
    const auto rs = c->query(QStringLiteral("SELECT COLUMN_DEFAULT, EXTRA FROM information_schema.COLUMNS "
                                            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND COLUMN_NAME = ?"),
                             {QString::fromLatin1(tabla), QString::fromLatin1(columna)});
    if (rs->eof()) {
        ADD_FAILURE() << "no column " << tabla << "." << columna;
        return db::Field();
    }
    EXPECT_EQ(rs->field(1).toString(), QString()) << "an auto-increment key";
    return rs->field(0);
}

// The ticket tables' keys have no default, in a new schema and in one
// brought up to it from a version whose keys defaulted to the next value of
// their sequence: every insert takes its key from the sequence first and
// names it (the sale knows its ticket before it writes), and MariaDB breaks
// when an insert into a table whose key defaults to a sequence is prepared
// once and executed again by many sessions, so the sale's insert could not
// be kept prepared.
TEST(ActualizarEsquema, TicketKeysHaveNoDefault)
{
    testing_support::TestDatabase tdb(QStringLiteral("actualizar_sin_defecto"));
    const db::ConnectionPtr& c = tdb.conn();
    const struct {
        const char* tabla;
        const char* columna;
        const char* secuencia;
        const char* sinClave;  // an insert of a whole row but its key
    } claves[] = {
        {"ma_principal", "numero", "seq_ma_principal",
         "INSERT INTO ma_principal (carrera, fecha, hora) VALUES (1, CURDATE(), '10:00:00')"},
        {"ma_exoticas", "id_exotica", "seq_ma_exoticas",
         "INSERT INTO ma_exoticas (fecha, hora, id_juego) VALUES (CURDATE(), '10:00:00', 2)"},
    };
    const auto comprobar = [&](const char* cuando) {
        for (const auto& k : claves) {
            SCOPED_TRACE(std::string(k.tabla) + ", " + cuando);
            const db::Field porDefecto = porDefectoDeClave(c, k.tabla, k.columna);
            EXPECT_TRUE(porDefecto.isNull()) << "default: " << porDefecto.toString().toStdString();
            EXPECT_THROW(c->execute(QString::fromLatin1(k.sinClave)), db::DbError) << "an insert without a key went in";
            c->execute(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(k.tabla)));
        }
    };
    comprobar("new schema");
    for (const auto& k : claves)
        c->execute(QStringLiteral("ALTER TABLE %1 MODIFY %2 BIGINT NOT NULL DEFAULT (NEXT VALUE FOR %3)")
                       .arg(QString::fromLatin1(k.tabla), QString::fromLatin1(k.columna), QString::fromLatin1(k.secuencia)));
    tdb.loadSchema();
    comprobar("brought up to the schema");
    tdb.loadSchema();
    comprobar("after a second run");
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

        tdb.loadSchema();
        EXPECT_EQ(siguiente(), primera + 2) << "a gap after the upgrade";
        tdb.loadSchema();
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
