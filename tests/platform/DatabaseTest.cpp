// The data access layer against the real test server.
#include "platform/db/Database.h"
#include "platform/db/SqlScript.h"
#include "support/Concurrencia.h"
#include "support/FixtureBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

using db::Connection;
using db::DbError;
using db::Recordset;
using testing_support::TestDatabase;

namespace {

// The tests share one suite database and one table, `prueba`, made once for all of them. Each test
// starts with that table empty, so none depends on what another one stored or on the order they
// run in.
class DatabaseTest : public testing_support::DatabaseFixture {
protected:
    // The order matters: the database is opened before anything uses `conn()`, and the table
    // exists before the grant names it.
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("platform_db", false);
        exec(QStringLiteral("CREATE TABLE prueba (id INT AUTO_INCREMENT PRIMARY KEY, texto VARCHAR(100), "
                            "datos VARBINARY(300), monto DECIMAL(12,2), dia DATE, hora TIME)"));
        // The data layer's own table: the workstations' account writes it.
        testing_support::grantToWorkstation(*conn(), QStringLiteral("INSERT, UPDATE, DELETE"), QStringLiteral("prueba"));
    }
    // DELETE empties the table but leaves its AUTO_INCREMENT counter where it was, so ids go on
    // growing from test to test. A test must ask for the id it got, or insert one of its own,
    // rather than expect 1.
    void SetUp() override { exec(QStringLiteral("DELETE FROM prueba")); }
};

TEST_F(DatabaseTest, TextAndBytesRoundTripExactly)
{
    const QString text = QStringLiteral("O'Brien ÚÙÛØ Ñandú í ñ €");
    // Every byte value once, 0 to 255, so NUL, quotes and the backslash are among them. The 256
    // bytes fit in `datos`, which takes 300.
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto, datos) VALUES (?, ?)"), {text, all});

    // The values are read back twice: as they are, and as hexadecimal worked out by the server. A
    // wrong conversion done the same way in both directions would cancel itself out in the first
    // reading and show only in the second.
    auto rs = conn()->query(QStringLiteral("SELECT texto, datos, HEX(texto) AS ht, HEX(datos) AS hd FROM prueba"));
    ASSERT_FALSE(rs->eof());
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), text);
    EXPECT_EQ(rs->field(QStringLiteral("datos")).toBytes(), all);
    // What the server holds, byte for byte.
    EXPECT_EQ(rs->field(QStringLiteral("ht")).toString(), QString::fromLatin1(text.toUtf8().toHex().toUpper()));
    EXPECT_EQ(rs->field(QStringLiteral("hd")).toString(), QString::fromLatin1(all.toHex().toUpper()));
}

TEST_F(DatabaseTest, NumbersDatesTimesAndNullAreBound)
{
    // An empty QVariant is bound as NULL. The other three go as a number, a date and a time, with
    // no text format chosen here.
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto, monto, dia, hora) VALUES (?, ?, ?, ?)"),
                    {QVariant(), 1234.5, QDate(2026, 2, 28), QTime(23, 5, 9)});
    auto rs = conn()->query(QStringLiteral("SELECT * FROM prueba"));
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_TRUE(rs->field(QStringLiteral("texto")).isNull());
    EXPECT_FALSE(rs->field(QStringLiteral("monto")).isNull());
    // The column keeps two decimals, so 1234.5 comes back as the text "1234.50"; as a double it is
    // still 1234.5.
    EXPECT_EQ(rs->field(QStringLiteral("monto")).toString(), QStringLiteral("1234.50"));
    EXPECT_DOUBLE_EQ(rs->field(QStringLiteral("monto")).toDouble(), 1234.5);
    EXPECT_EQ(rs->field(QStringLiteral("dia")).toDate(), QDate(2026, 2, 28));
    EXPECT_EQ(rs->field(QStringLiteral("hora")).toTime(), QTime(23, 5, 9));
    // A value is never spliced into the text: a quote in a bound value is data.
    const QString hostile = QStringLiteral("x'); DROP TABLE prueba; --");
    // The one row has a NULL `texto`, which equals nothing, and the bound text is not empty, so
    // neither condition holds and the count is 0. The query also needs `prueba` to be still there.
    auto r2 = conn()->query(QStringLiteral("SELECT COUNT(*) AS n FROM prueba WHERE texto = ? OR ? = ''"), {hostile, hostile});
    EXPECT_EQ(r2->field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(DatabaseTest, ResultIsWalkedBothWaysByName)
{
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('a'), ('b'), ('c')"));
    auto rs = conn()->query(QStringLiteral("SELECT texto FROM prueba ORDER BY texto"));
    EXPECT_EQ(rs->recordCount(), 3);
    // A new result already stands on its first row, with no moveFirst() needed, and the column is
    // found though its name is written in capitals.
    EXPECT_EQ(rs->field(QStringLiteral("TEXTO")).toString(), QStringLiteral("a"));
    rs->moveLast();
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), QStringLiteral("c"));
    rs->movePrevious();
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), QStringLiteral("b"));
    // From "b" the first step reaches "c" and the second goes past the last row. There is no
    // current row there, so reading a field throws until moveFirst() goes back to a real one.
    rs->moveNext();
    rs->moveNext();
    EXPECT_TRUE(rs->eof());
    EXPECT_THROW(rs->field(QStringLiteral("texto")), DbError);
    rs->moveFirst();
    EXPECT_FALSE(rs->eof());
    // Here there is a current row again, so what throws is the unknown column name alone.
    EXPECT_THROW(rs->field(QStringLiteral("no_existe")), DbError);
}

TEST_F(DatabaseTest, QueryWithoutRowsIsAtEndOfRows)
{
    auto rs = conn()->query(QStringLiteral("SELECT * FROM prueba WHERE id = ?"), {-1});
    // A SELECT that finds nothing still gives an open result, at its end from the start. That
    // tells it apart from a statement that returns no rows by nature, whose result is closed.
    EXPECT_TRUE(rs->isOpen());
    EXPECT_TRUE(rs->eof());
    EXPECT_EQ(rs->recordCount(), 0);
    EXPECT_THROW(rs->field(QStringLiteral("texto")), DbError);
}

TEST_F(DatabaseTest, StatementWithoutRowsGivesClosedResultWithRowCount)
{
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('a'), ('b')"));
    auto rs = conn()->query(QStringLiteral("UPDATE prueba SET texto = 'z'"));
    EXPECT_FALSE(rs->isOpen());
    // With no rows to walk, the closed result still carries the number of rows the UPDATE touched.
    EXPECT_EQ(rs->rowsAffected(), 2);
    EXPECT_THROW(rs->field(QStringLiteral("texto")), DbError);
    // Found rows: a row that matches but keeps its values still counts.
    EXPECT_EQ(conn()->execute(QStringLiteral("UPDATE prueba SET texto = 'z' WHERE texto = 'z'")), 2);
}

// A result is read whole into the recordset: values longer than what the
// driver hands over at a time (text whose characters straddle the pieces,
// every byte value), NULL told apart from the empty text, many rows, and a
// field that outlives its result.
TEST_F(DatabaseTest, LongValuesManyRowsAndNullComeBackWhole)
{
    // The repeated piece has 7 characters and takes 11 bytes in UTF-8, with characters of one, two
    // and three bytes. As 11 is odd, cuts at a power of two keep falling at different places in
    // it, some of them inside a character. The loop stops at 30002 characters.
    QString largo;
    for (int i = 0; largo.size() < 30000; ++i)
        largo += QStringLiteral("ñandú%1€").arg(i % 10);
    // 7 and 256 share no factor, so each run of 256 bytes holds every value once, in an order that
    // is not simply rising.
    QByteArray bytes;
    for (int i = 0; i < 30000; ++i)
        bytes.append(static_cast<char>((i * 7) % 256));
    // Declared outside the block so that it is still there once the recordset it was read from has
    // been destroyed.
    db::Field lejos;
    {
        // The last parameter is a default QByteArray, which Qt itself calls null. It must reach
        // the server as empty bytes and not as NULL, which the checks on `vb` tell apart.
        auto rs = conn()->query(QStringLiteral("SELECT ? AS t, ? AS b, NULL AS n, '' AS v, CAST(? AS BINARY) AS vb"),
                                {largo, bytes, QByteArray()});
        ASSERT_EQ(rs->recordCount(), 1);
        EXPECT_EQ(rs->field(QStringLiteral("t")).toString(), largo);
        EXPECT_EQ(rs->field(QStringLiteral("b")).toBytes(), bytes);
        EXPECT_TRUE(rs->field(QStringLiteral("n")).isNull());
        EXPECT_EQ(rs->field(QStringLiteral("n")).toString(), QString());
        EXPECT_FALSE(rs->field(QStringLiteral("v")).isNull());
        EXPECT_TRUE(rs->field(QStringLiteral("v")).toString().isEmpty());
        EXPECT_FALSE(rs->field(QStringLiteral("vb")).isNull());
        EXPECT_TRUE(rs->field(QStringLiteral("vb")).toBytes().isEmpty());
        EXPECT_EQ(rs->field(QStringLiteral("T")).toString(), largo) << "columns are found whatever the case";
        lejos = rs->field(QStringLiteral("b"));
    }
    EXPECT_EQ(lejos.toBytes(), bytes) << "a field read from a result that is gone";

    // `seq_1_to_5000` is a virtual table of MariaDB's sequence engine, so thousands of rows need
    // no inserts. Multiples of 3 give a NULL text.
    auto rs = conn()->query(QStringLiteral("SELECT seq AS n, IF(seq % 3 = 0, NULL, CONCAT('fila ', seq)) AS t, "
                                           "seq * 1.5 AS d FROM seq_1_to_5000"));
    ASSERT_EQ(rs->recordCount(), 5000);
    qlonglong suma = 0;
    int nulos = 0;
    for (; !rs->eof(); rs->moveNext()) {
        const qlonglong n = rs->field(QStringLiteral("n")).toLongLong();
        suma += n;
        const db::Field t = rs->field(QStringLiteral("t"));
        if (t.isNull())
            ++nulos;
        else
            ASSERT_EQ(t.toString(), QStringLiteral("fila %1").arg(n));
        ASSERT_DOUBLE_EQ(rs->field(QStringLiteral("d")).toDouble(), n * 1.5);
    }
    // The sum shows that no row was lost or read twice, which the row count alone would not. The
    // NULLs are the multiples of 3 up to 5000: 1666, by whole division.
    EXPECT_EQ(suma, 5000LL * 5001 / 2);
    EXPECT_EQ(nulos, 5000 / 3);
    rs->moveLast();
    // Fields can be read by position too, counting from 0. The last row has n = 5000, and the one
    // before it is 4999, no multiple of 3, so it has a text. `at(1, 1)` is the second row's second
    // column, hence "fila 2".
    EXPECT_EQ(rs->field(0).toInt(), 5000);
    rs->movePrevious();
    EXPECT_EQ(rs->field(1).toString(), QStringLiteral("fila 4999"));
    EXPECT_EQ(rs->at(1, 1).toString(), QStringLiteral("fila 2"));
}

// A long result is read by blocks of rows: every value of every type comes
// back as a short result (read value by value) gives it, across the blocks'
// edges; a long result with a long text column is read whole; the same kept
// statement reads a long result, a short one and a long one again.
TEST_F(DatabaseTest, LongResultsHoldEveryValueAsShortOnesDo)
{
    exec(QStringLiteral("CREATE TABLE IF NOT EXISTS tipos (id INT PRIMARY KEY, e BIGINT, u BIGINT UNSIGNED, p TINYINT, "
                        "d DECIMAL(14,2), f DOUBLE, dia DATE, h TIME, m DATETIME(3), c CHAR(3), v VARCHAR(20), "
                        "b VARBINARY(16), t TEXT) CHARACTER SET utf8mb4"));
    // The table may be left from an earlier run, since it is made only if missing; it is emptied
    // so that the ids 1 to 3000 can go in again.
    exec(QStringLiteral("DELETE FROM tipos"));
    constexpr int filas = 3000;
    // Each column reaches its edges: `u` the largest unsigned 64-bit value, `p` all of -128 to
    // 127, `f` the largest double, `h` nearly the limits of TIME. `v` fills its 20 characters with
    // four-byte ones in every fourth row. NULLs and empty values fall at different intervals, so
    // they mix along the rows. The sequence is cast to signed because `seq - 1500` is negative in
    // the first half, which unsigned arithmetic refuses.
    exec(QStringLiteral(
        "INSERT INTO tipos SELECT s.seq, IF(s.seq % 7 = 0, NULL, (s.seq - 1500) * 1000000007), "
        "IF(s.seq = 1, 18446744073709551615, s.seq), s.seq % 256 - 128, IF(s.seq % 11 = 0, NULL, (s.seq - 1500) * 1234.57), "
        "CASE s.seq WHEN 2 THEN 1.7976931348623157e308 WHEN 3 THEN -2.2250738585072014e-308 ELSE s.seq / 7e0 END, DATE '2026-01-01' + INTERVAL s.seq DAY, SEC_TO_TIME((s.seq - 1500) * 2000), "
        "TIMESTAMP '2026-01-01 00:00:00.123' + INTERVAL s.seq * 37 SECOND, IF(s.seq % 5 = 0, '', LPAD(s.seq % 1000, 3, '0')), "
        "CASE s.seq % 4 WHEN 0 THEN REPEAT(?, 20) WHEN 1 THEN REPEAT(?, 20) WHEN 2 THEN NULL ELSE CONCAT('fila ', s.seq) END, "
        "IF(s.seq % 6 = 0, '', UNHEX(MD5(s.seq))), IF(s.seq % 100 = 0, REPEAT('x', 20000), 'corto') "
        "FROM (SELECT CAST(seq AS SIGNED) AS seq FROM seq_1_to_3000) s"),
         {QStringLiteral("\U0001F600"), QStringLiteral("ñ")});
    const QString columnas = QStringLiteral("id, e, u, p, d, f, dia, h, m, c, v, b");
    // The column `t` is left out on purpose: with a long text column the result would be read in
    // another way, which is tried further down.
    const db::RecordsetPtr todo = rows(QStringLiteral("SELECT %1 FROM tipos ORDER BY id").arg(columnas));
    ASSERT_EQ(todo->recordCount(), filas);
    int nulos = 0;
    // The same rows are read again in 60 short results of 50. Ids start at 1 and rows at 0, so row
    // r of a part is row desde - 1 + r of the whole: with desde = 51, its first row is the whole's
    // row 50, id 51.
    for (int desde = 1; desde <= filas; desde += 50) {
        const db::RecordsetPtr parte =
            rows(QStringLiteral("SELECT %1 FROM tipos WHERE id BETWEEN ? AND ? ORDER BY id").arg(columnas), {desde, desde + 49});
        ASSERT_EQ(parte->recordCount(), 50);
        for (int r = 0; r < 50; ++r) {
            for (int c = 0; c < todo->columnCount(); ++c) {
                const db::Field esperado = parte->at(r, c), leido = todo->at(desde - 1 + r, c);
                ASSERT_EQ(leido.isNull(), esperado.isNull()) << "row " << desde + r << " column " << c;
                // Compared as bytes, so that a difference in any type shows, even one that a
                // conversion to number or date would hide.
                ASSERT_EQ(leido.toBytes(), esperado.toBytes()) << "row " << desde + r << " column " << c;
                nulos += leido.isNull() ? 1 : 0;
            }
        }
    }
    // Three columns hold NULLs: `e` in multiples of 7 (428), `d` in multiples of 11 (272) and `v`
    // in one row of every four (750), 1450 in all. Without this count the comparison would also
    // pass if both readings missed the NULLs.
    EXPECT_EQ(nulos, filas / 7 + filas / 11 + filas / 4);
    // From here on the values are checked against constants, since an error common to the long and
    // the short reading would pass the comparison above. Columns follow the order of `columnas`: 2
    // is `u`, 7 is `h`, 9 is `c`, 10 is `v` and 11 is `b`.
    EXPECT_EQ(todo->at(0, 2).toString(), QStringLiteral("18446744073709551615"));
    EXPECT_EQ(todo->at(3, 10).toString(), QStringLiteral("\U0001F600").repeated(20)) << "twenty characters of four bytes";
    EXPECT_EQ(todo->at(0, 10).toString(), QStringLiteral("ñ").repeated(20));
    // Row 1 holds (1 - 1500) * 2000 = -2998000 seconds, which is -832:46:40. A TIME goes beyond 24
    // hours and below zero, so it is compared as text; a QTime could not hold it.
    EXPECT_EQ(todo->at(0, 7).toString(), QStringLiteral("-832:46:40"));
    EXPECT_EQ(todo->at(filas - 1, 7).toString(), QStringLiteral("833:20:00"));
    EXPECT_EQ(todo->at(4, 9).toString(), QString()) << "an empty text is no NULL";
    EXPECT_FALSE(todo->at(4, 9).isNull());
    EXPECT_EQ(todo->at(5, 11).toBytes(), QByteArray()) << "empty bytes";
    EXPECT_FALSE(todo->at(5, 11).isNull());
    EXPECT_EQ(todo->at(6, 11).toBytes(), QByteArray::fromHex(QByteArray("8f14e45fceea167a5a36dedd4bea2543"))) << "MD5 of 7";

    // With a long text column.
    const db::RecordsetPtr largos = rows(QStringLiteral("SELECT id, t, v FROM tipos ORDER BY id"));
    ASSERT_EQ(largos->recordCount(), filas);
    for (int r = 0; r < filas; ++r)
        ASSERT_EQ(largos->at(r, 1).toString().size(), (r + 1) % 100 == 0 ? 20000 : 5) << "row " << r + 1;
    EXPECT_EQ(largos->at(filas - 1, 2).toString(), QStringLiteral("\U0001F600").repeated(20));

    // One kept statement: long, short, long.
    const QString hasta = QStringLiteral("SELECT id, v FROM tipos WHERE id <= ? ORDER BY id");
    // The sizes go up and down so that anything left over from the previous run, such as a row
    // count or a value's length, would show in the next one. The last row's text is compared with
    // the first reading, at 70 rows a NULL and at 2000 the widest text.
    for (const int n : {filas, 1, 3, 2000, 70, 1}) {
        const db::RecordsetPtr rs = rows(hasta, {n});
        ASSERT_EQ(rs->recordCount(), n);
        for (int r = 0; r < n; ++r)
            ASSERT_EQ(rs->at(r, 0).toInt(), r + 1) << "a result of " << n << " rows";
        EXPECT_EQ(rs->at(n - 1, 1).toBytes(), todo->at(n - 1, 10).toBytes()) << "a result of " << n << " rows";
    }
}

TEST_F(DatabaseTest, TransactionThatFailsHalfWayLeavesNothing)
{
    // The transaction lives inside the try, so it is destroyed without a commit before the handler
    // runs, and that undoes the first insert.
    try {
        db::Transaction tx(conn());
        conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('uno')"));
        conn()->execute(QStringLiteral("INSERT INTO tabla_que_no_existe VALUES (1)"));
        tx.commit();
        FAIL() << "the second statement should have failed";
    } catch (const DbError&) {
    }
    EXPECT_FALSE(conn()->inTransaction());
    // Asked on the same connection, which would see its own uncommitted row: a 0 means the row was
    // rolled back and is not merely unseen.
    auto rs = conn()->query(QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
    EXPECT_EQ(rs->field(QStringLiteral("n")).toInt(), 0);

    {
        db::Transaction tx(conn());
        conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('dos')"));
        conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('tres')"));
        tx.commit();
    }
    rs = conn()->query(QStringLiteral("SELECT COUNT(*) AS n FROM prueba"));
    EXPECT_EQ(rs->field(QStringLiteral("n")).toInt(), 2);
}

TEST_F(DatabaseTest, LastInsertIdIsThisConnectionsOwn)
{
    auto other = Connection::create();
    other->open(tdb->connectionString(), 5);
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('mio')"));
    const qlonglong mine = conn()->lastInsertId();
    // The other connection inserts later and gets a higher id. Taking the table's highest id would
    // now give its row, while lastInsertId() must still give ours.
    other->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('ajeno')"));
    EXPECT_EQ(conn()->lastInsertId(), mine);
    auto rs = conn()->query(QStringLiteral("SELECT texto FROM prueba WHERE id = ?"), {mine});
    EXPECT_EQ(rs->field(QStringLiteral("texto")).toString(), QStringLiteral("mio"));
}

TEST_F(DatabaseTest, StatementCounterCountsRoundTrips)
{
    // The counter is shared by the whole program, so it is put to zero to leave out what SetUp()
    // ran. It is not reset again below: the transaction's three statements add to the first two.
    db::resetStatementCount();
    conn()->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES ('a')"));
    conn()->query(QStringLiteral("SELECT * FROM prueba"));
    EXPECT_EQ(db::statementCount(), 2);
    {
        db::Transaction tx(conn());
        conn()->execute(QStringLiteral("DELETE FROM prueba"));
        tx.commit();
    }
    EXPECT_EQ(db::statementCount(), 5);  // START TRANSACTION, DELETE, COMMIT
}

TEST_F(DatabaseTest, EveryConnectionSetsAStrictSqlModeWhenItOpensAndReopens)
{
    const QString modo = QString::fromLatin1(db::sessionSqlMode);
    // The server's own default differs, so the mode read below is the
    // connection's doing.
    ASSERT_NE(conn()->query(QStringLiteral("SELECT @@GLOBAL.sql_mode"))->field(0).toString(), modo);
    // The string may or may not end in a semicolon; one is needed before another key is added.
    QString cadena = tdb->connectionString();
    if (!cadena.endsWith(QLatin1Char(';')))
        cadena += QLatin1Char(';');
    struct Caso {
        const char* nombre;
        QString cadena;
    } casos[] = {
        {"plain string", cadena},
        {"a string with its own initial statement", cadena + QStringLiteral("INITSTMT={SET @propia = 7};")},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        auto cx = Connection::create();
        db::resetStatementCount();
        cx->open(c.cadena);
        // Part of opening: no statement counted.
        EXPECT_EQ(db::roundTripCount(), 0);
        EXPECT_EQ(cx->query(QStringLiteral("SELECT @@SESSION.sql_mode"))->field(0).toString(), modo);
        // Bytes that are not UTF-8 in a text column are refused, not altered.
        try {
            // 0xC1 never appears in valid UTF-8. Bound as bytes, the pair reaches the server
            // without Qt converting it to text first.
            cx->execute(QStringLiteral("INSERT INTO prueba (texto) VALUES (?)"),
                        {QVariant(testing_support::Bytes({0xC1, 0x8D}))});
            ADD_FAILURE() << "stored";
        } catch (const DbError& e) {
            EXPECT_EQ(e.sqlState(), QStringLiteral("22007")) << e.message().toStdString();
        }
        // A session that changed its mode gets the strict one back when it
        // is opened again.
        cx->execute(QStringLiteral("SET SESSION sql_mode = ''"));
        // A session's mode ends with the session, so setting it only in the first open() would not
        // be enough.
        cx->reconnect();
        EXPECT_EQ(cx->query(QStringLiteral("SELECT @@SESSION.sql_mode"))->field(0).toString(), modo);
    }
    // The string's own initial statement still runs.
    auto propia = Connection::create();
    // `@propia` belongs to the session that set it, so reading 7 here proves that this connection
    // ran the statement itself.
    propia->open(casos[1].cadena);
    EXPECT_EQ(propia->query(QStringLiteral("SELECT @propia"))->field(0).toInt(), 7);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM prueba")), 0);
}

// A plain TEST with no fixture: a connection never opened needs no server. Each call must throw a
// DbError, and the message must speak of the connection, in Spanish.
TEST(ClosedConnection, EveryStatementFailsCleanly)
{
    auto never = Connection::create();
    EXPECT_FALSE(never->isOpen());
    EXPECT_THROW(never->query(QStringLiteral("SELECT 1")), DbError);
    EXPECT_THROW(never->execute(QStringLiteral("DELETE FROM x")), DbError);
    EXPECT_THROW(never->beginTransaction(), DbError);
    try {
        never->query(QStringLiteral("SELECT 1"));
    } catch (const DbError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("conexión"))) << e.message().toStdString();
    }
}

// OPTION is a set of bits, and the found rows bit, 2, is added to those already there: 1 becomes
// 3, 16384 becomes 16386 and 2 stays. A character set or timeout already in the string is kept,
// whatever the case of its key; those missing go at the end, after a semicolon if there was none.
TEST(ConnectionString, FoundRowsFlagAndCharsetAreAdded)
{
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"DRIVER={MariaDB Unicode};SERVER=h;", "DRIVER={MariaDB Unicode};SERVER=h;OPTION=2;CHARSET=utf8mb4;CONN_TIMEOUT=5;"},
        {"DRIVER={X};OPTION=1;SERVER=h", "DRIVER={X};OPTION=3;SERVER=h;CHARSET=utf8mb4;CONN_TIMEOUT=5;"},
        {"driver={X};option=2;charset=latin1;conn_timeout=9;", "driver={X};option=2;charset=latin1;conn_timeout=9;"},
        {"DRIVER={X};OPTION=16384;", "DRIVER={X};OPTION=16386;CHARSET=utf8mb4;CONN_TIMEOUT=5;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::normalizeConnectionString(QString::fromUtf8(c.in), 5), QString::fromUtf8(c.out)) << c.in;
}

// What hides a value is the column it goes to (`clave`, `llave2`), or its being wrapped in
// db::Secret whatever the column. An INSERT without a column list gives no names to judge by, so
// all its values are hidden. Other values are shown in quotes, and a question mark inside a
// literal takes no parameter.
TEST(Trace, SecretValuesAreNeverPrinted)
{
    struct Case {
        QString sql;
        db::Params params;
        QStringList shown;
        QStringList hidden;
    } cases[] = {
        {QStringLiteral("UPDATE usuarios SET clave=? WHERE usuario = ?"), {QStringLiteral("s3cr3t"), QStringLiteral("ana")},
         {QStringLiteral("'ana'")}, {QStringLiteral("s3cr3t")}},
        {QStringLiteral("UPDATE ma_principal SET llave2 = ?, nu_boleto = ? WHERE id = ?"), {QByteArray("\x01\xff"), 1234, 9},
         {QStringLiteral("'1234'"), QStringLiteral("'9'")}, {QStringLiteral("01ff")}},
        {QStringLiteral("INSERT INTO usuarios VALUES (?, ?, ?)"), {QStringLiteral("ana"), QStringLiteral("pw123"), QStringLiteral("Activo")},
         {}, {QStringLiteral("pw123"), QStringLiteral("ana")}},
        {QStringLiteral("SELECT * FROM t WHERE a = ?"), {db::Secret(QStringLiteral("oculto1"))}, {}, {QStringLiteral("oculto1")}},
        {QStringLiteral("SELECT * FROM t WHERE a = ? AND b = '?'"), {QStringLiteral("x")}, {QStringLiteral("'x'"), QStringLiteral("'?'")}, {}},
    };
    for (const auto& c : cases) {
        const QString t = db::traceText(c.sql, c.params);
        for (const QString& s : c.shown)
            EXPECT_TRUE(t.contains(s)) << t.toStdString();
        for (const QString& h : c.hidden)
            EXPECT_FALSE(t.contains(h)) << t.toStdString();
    }
}

// The script has semicolons in a line comment, a literal, a block comment and a literal with a
// doubled quote; none of them splits. The empty statement before the last one is dropped, which
// leaves three, and the last needs no semicolon to count.
TEST(SqlScript, SplitsOnSemicolonsOutsideQuotesAndComments)
{
    const QStringList st = db::splitSqlScript(QStringLiteral(
        "-- comment; with semicolon\nCREATE TABLE a (x TEXT DEFAULT 'a;b');\n"
        "/* block; */ INSERT INTO a VALUES ('it''s; fine');\n\n  ;SELECT 1"));
    ASSERT_EQ(st.size(), 3);
    EXPECT_TRUE(st[0].startsWith(QStringLiteral("CREATE TABLE a")));
    EXPECT_TRUE(st[0].contains(QStringLiteral("'a;b'")));
    EXPECT_TRUE(st[1].contains(QStringLiteral("'it''s; fine'")));
    EXPECT_EQ(st[2], QStringLiteral("SELECT 1"));
}

// Two transactions that take two rows in opposite orders: the server ends
// one of them as a deadlock's victim and rolls it back; run through
// db::transact, the victim runs once more from its start and both changes
// stand, each once.
TEST_F(DatabaseTest, ADeadlocksVictimRunsItsTransactionOnceMoreFromItsStart)
{
    // The ids are given here because both transactions name rows 1 and 2.
    exec(QStringLiteral("INSERT INTO prueba (id, monto) VALUES (1, 0), (2, 0)"));
    // Each transaction needs a connection of its own, as a deadlock takes two sessions.
    auto abrir = [] {
        auto c = Connection::create();
        c->open(tdb->connectionString());
        return c;
    };
    const auto a = abrir();
    const auto b = abrir();
    std::atomic<int> vecesA{0}, vecesB{0};
    std::atomic<bool> bTomoLaSuya{false};
    const QString sumar = QStringLiteral("UPDATE prueba SET monto = monto + 1 WHERE id = ?");
    QString errorB;
    // An exception that leaves a thread's function ends the program, so B's is kept as text and
    // read only after the join.
    std::thread hiloB([&] {
        try {
            db::transact(b, [&] {
                // Only the first run waits for A to be blocked. When B runs again A may have
                // finished, and there would be nobody left to wait for.
                const bool primera = ++vecesB == 1;
                b->execute(sumar, {2});
                if (primera) {
                    bTomoLaSuya = true;
                    // A waits for row 2; taking row 1 now closes the circle.
                    testing_support::EsperarBloqueadosAparte(b, 1);
                }
                b->execute(sumar, {1});
            });
        } catch (const std::exception& e) {
            errorB = QString::fromUtf8(e.what());
        }
    });
    QString errorA;
    // Caught here as well, so that the join is always reached: destroying a thread not yet joined
    // ends the program.
    try {
        db::transact(a, [&] {
            const bool primera = ++vecesA == 1;
            a->execute(sumar, {1});
            // A holds row 1 and waits until B holds row 2 before asking for it. Without this, A
            // could take both rows and finish before B began, with no deadlock at all.
            while (primera && !bTomoLaSuya)
                std::this_thread::yield();
            a->execute(sumar, {2});
        });
    } catch (const std::exception& e) {
        errorA = QString::fromUtf8(e.what());
    }
    hiloB.join();
    EXPECT_EQ(errorA, QString());
    EXPECT_EQ(errorB, QString());
    // One of them ran twice: the victim, once more after the rollback.
    EXPECT_EQ(vecesA + vecesB, 3);
    // Each row gets 1 from A and 1 from B. Had the victim's first run not been undone, one of the
    // rows would read 3.00; had it not been run again, both would read 1.00.
    EXPECT_EQ(scalar(QStringLiteral("SELECT monto FROM prueba WHERE id = 1")).toString(), QStringLiteral("2.00"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT monto FROM prueba WHERE id = 2")).toString(), QStringLiteral("2.00"));
}

}  // namespace
