// The central reference tables as db/central.sql creates them.
#include "core/Claves.h"
#include "support/FixtureBase.h"

#include <QThread>

#include <gtest/gtest.h>

namespace {

// Reads the users and configuration tables back from a real database and checks the promises other
// code leans on: column order, server-side numbering, unique names, hashed passwords and a single
// configuration row. SetUpTestSuite opens the database once, before the first test. The tests then
// query and change it through conn(), so what they check is enforced by the server and not by C++
// code.
class EsquemaTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_esquema", true); }
};

TEST_F(EsquemaTest, UsersColumnsSitWhereThePositionalInsertPutsThem)
{
    auto rs = conn()->query(QStringLiteral(
        "select column_name, ordinal_position from information_schema.columns "
        "where table_schema = database() and table_name = 'usuarios' order by ordinal_position"));
    // The rows come ordered by ordinal_position, which starts at 1, so index 6 in this list is the
    // seventh column.
    QStringList names;
    for (; !rs->eof(); rs->moveNext())
        names << rs->field(QStringLiteral("column_name")).toString();
    // A fatal check, because the indexes below need the entries to exist. Twelve is also the
    // number of values in the positional insert, which names no columns and fails on any other
    // count.
    ASSERT_EQ(names.size(), 12) << names.join(QLatin1Char(',')).toStdString();
    const QStringList fixed = {QStringLiteral("usuario"), QStringLiteral("clave"), QStringLiteral("estatus"),
                               QStringLiteral("id_ch"), QStringLiteral("nombre"), QStringLiteral("nivel")};
    EXPECT_EQ(names.mid(0, 6), fixed);
    EXPECT_EQ(names[6], QStringLiteral("id_usuario"));
    EXPECT_EQ(names[8], QStringLiteral("fecha_ingreso"));

    // The positional insert: 0 at the key's place is numbered by the server.
    for (const char* u : {"pos_uno", "pos_dos"}) {
        // The bound values land in the first, second and ninth columns: usuario, clave and
        // fecha_ingreso. The literal 0 is the seventh value, id_usuario.
        conn()->execute(QStringLiteral("insert into usuarios values (?, ?, 'Activo', 1, 'X', 'Taquilla', 0, '', ?, '', NULL, NULL)"),
                        {QString::fromLatin1(u), HashClave(QStringLiteral("1234")), QDate::currentDate()});
    }
    auto ids = conn()->query(QStringLiteral("select id_usuario from usuarios where usuario like 'pos_%' order by id_usuario"));
    ASSERT_EQ(ids->recordCount(), 2);
    const qlonglong a = ids->field(QStringLiteral("id_usuario")).toLongLong();
    ids->moveNext();
    EXPECT_GT(a, 0);
    // The first id being above 0 and the second above the first shows that both zeros were
    // replaced, each by its own number.
    EXPECT_GT(ids->field(QStringLiteral("id_usuario")).toLongLong(), a);
}

TEST_F(EsquemaTest, UserNameIsUniqueWhateverItsCase)
{
    // This depends on the table already holding that name in some casing. The column's collation
    // then treats the two as equal and the unique key refuses the row.
    EXPECT_THROW(conn()->execute(QStringLiteral("insert into usuarios (usuario, nivel) values (?, 'Taquilla')"),
                                 {QStringLiteral("ADMIN")}),
                 db::DbError);
}

TEST_F(EsquemaTest, DemoPasswordsAreStoredHashed)
{
    auto rs = conn()->query(QStringLiteral("select usuario, clave from usuarios"));
    // Without a minimum count, an empty table would skip the loop and pass.
    ASSERT_GE(rs->recordCount(), 8);
    for (; !rs->eof(); rs->moveNext()) {
        const QString clave = rs->field(QStringLiteral("clave")).toString();
        EXPECT_TRUE(EsHashClave(clave)) << rs->field(QStringLiteral("usuario")).toString().toStdString();
        EXPECT_TRUE(VerificarClave(QStringLiteral("1234"), clave));
        // The wrong password is the right one plus a character, so a comparison that stopped at
        // the shorter length would show up here.
        EXPECT_FALSE(VerificarClave(QStringLiteral("12345"), clave));
    }
}

TEST_F(EsquemaTest, ConfigurationIsOneRowThatUpdatesWholeAndKeepsServerTime)
{
    // The update has no where clause, so a count of 1 also says there is just one row to reach.
    EXPECT_EQ(conn()->execute(QStringLiteral("update configuracion set dias = ?, fecha = ?"), {7, QDate(2026, 12, 24)}), 1);
    auto rs = conn()->query(QStringLiteral("select * from configuracion"));
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("dias")).toInt(), 7);
    EXPECT_EQ(rs->field(QStringLiteral("fecha")).toDate(), QDate(2026, 12, 24));
    // A second row cannot be added.
    EXPECT_THROW(conn()->execute(QStringLiteral("insert into configuracion_datos (fila) values (2)")), db::DbError);

    // hora is the server's clock at every read.
    auto t1 = conn()->query(QStringLiteral("select hora, curtime() as ahora from configuracion"));
    // Both values come from one statement, and MySQL fixes curtime() for a whole statement, so
    // they agree even if the second turns meanwhile.
    EXPECT_EQ(t1->field(QStringLiteral("hora")).toTime(), t1->field(QStringLiteral("ahora")).toTime());
    const QTime first = t1->field(QStringLiteral("hora")).toTime();
    // The clock is read in whole seconds. Waiting 1.1 s guarantees that it has moved on by at
    // least one.
    QThread::msleep(1100);
    auto t2 = conn()->query(QStringLiteral("select hora from configuracion"));
    // Compared for difference and not for order, since the time of day starts again at midnight.
    EXPECT_NE(t2->field(QStringLiteral("hora")).toTime(), first);
}

}  // namespace
