// The upgrade of a central database made by an earlier version
// (tests/core/central_anterior.sql, with a few rows): loading the schema's
// files on it gives the same schema as a database created new (tables,
// columns, indexes, checks, sequences, views, procedures and the schema's
// version), keeps every row, and a second load changes nothing.
#include "core/EsquemaCentral.h"
#include "support/TestDb.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Every row of a result as text, one line per row, columns by " | ".
QStringList filas(const db::ConnectionPtr& c, const QString& sql)
{
    // Columns keep the order of the SELECT, and rows keep the order the server gives, so a query
    // with several rows needs an ORDER BY to be comparable. A null is written as the word NULL,
    // which keeps it apart from an empty text.
    QStringList out;
    const db::RecordsetPtr rs = c->query(sql);
    for (rs->moveFirst(); !rs->eof(); rs->moveNext()) {
        QStringList campos;
        for (int i = 0; i < rs->columnCount(); ++i) {
            const db::Field f = rs->field(i);
            campos << (f.isNull() ? QStringLiteral("NULL") : f.toString());
        }
        out << campos.join(QStringLiteral(" | "));
    }
    return out;
}

// What the server's catalogue says of the schema of the connection's
// database, by part, each part one line per object.
struct Parte {
    // Only names the part in a failure's message.
    const char* nombre;
    QString sql;
};
// Each query limits itself to DATABASE(), so the same text runs on both databases, and sorts its
// rows, so the lists can be compared line by line. The columns include their ordinal position: a
// column that the upgrade adds at the end of a table, where a new database has it in the middle,
// counts as a difference. The server stores a view's text with the database's name in it, so the
// name is taken out before comparing.
const Parte partes[] = {
    {"tables", QStringLiteral("SELECT table_name, table_type, engine, table_collation, create_options "
                              "FROM information_schema.TABLES WHERE table_schema = DATABASE() ORDER BY 1")},
    {"columns", QStringLiteral("SELECT table_name, ordinal_position, column_name, column_type, is_nullable, "
                               "column_default, extra, character_set_name, collation_name "
                               "FROM information_schema.COLUMNS WHERE table_schema = DATABASE() ORDER BY 1, 2")},
    {"indexes", QStringLiteral("SELECT table_name, index_name, non_unique, seq_in_index, column_name, sub_part "
                               "FROM information_schema.STATISTICS WHERE table_schema = DATABASE() ORDER BY 1, 2, 4")},
    {"checks", QStringLiteral("SELECT table_name, constraint_name, check_clause FROM information_schema.CHECK_CONSTRAINTS "
                              "WHERE constraint_schema = DATABASE() ORDER BY 1, 2")},
    {"views", QStringLiteral("SELECT table_name, REPLACE(view_definition, CONCAT('`', DATABASE(), '`.'), ''), "
                             "security_type, is_updatable "
                             "FROM information_schema.VIEWS WHERE table_schema = DATABASE() ORDER BY 1")},
    {"routines", QStringLiteral("SELECT routine_name, routine_type, data_type, security_type, sql_data_access, "
                                "sql_mode, routine_definition FROM information_schema.ROUTINES "
                                "WHERE routine_schema = DATABASE() ORDER BY 1")},
    {"parameters", QStringLiteral("SELECT specific_name, ordinal_position, parameter_mode, parameter_name, dtd_identifier "
                                  "FROM information_schema.PARAMETERS WHERE specific_schema = DATABASE() ORDER BY 1, 2")},
};

// The settings of every sequence (its next value is the rows' business).
QStringList secuencias(const db::ConnectionPtr& c)
{
    QStringList out;
    // MariaDB lets a sequence be read like a table of one row, so the inner query gives one line,
    // which is put after the sequence's name.
    for (const QString& nombre : filas(c, QStringLiteral("SELECT table_name FROM information_schema.TABLES "
                                                         "WHERE table_schema = DATABASE() AND table_type = 'SEQUENCE' "
                                                         "ORDER BY 1")))
        out << nombre + QStringLiteral(": ") +
                   filas(c, QStringLiteral("SELECT minimum_value, maximum_value, start_value, increment, cache_size, "
                                           "cycle_option FROM `%1`")
                                .arg(nombre))
                       .join(QString());
    return out;
}

// Lines of one side missing from the other, for a failure's message.
std::string diferencia(const QStringList& nueva, const QStringList& actualizada)
{
    // Evaluated only when the comparison has failed, because GoogleTest skips the streamed message
    // of a check that passes. A line counts as present wherever it stands in the other list, so
    // lists that differ only in order add nothing here and get the fallback text.
    std::string s;
    for (const QString& l : nueva)
        if (!actualizada.contains(l))
            s += "\n  only in the new database: " + l.toStdString();
    for (const QString& l : actualizada)
        if (!nueva.contains(l))
            s += "\n  only in the upgraded one: " + l.toStdString();
    return s.empty() ? std::string("\n  (the same lines in another order)") : s;
}

// Uses EXPECT throughout, so one run reports every part that differs and not just the first.
void mismoEsquema(const db::ConnectionPtr& nueva, const db::ConnectionPtr& actualizada)
{
    for (const Parte& p : partes) {
        const QStringList a = filas(nueva, p.sql), b = filas(actualizada, p.sql);
        // Two empty lists would compare equal and prove nothing, so the new database must have at
        // least one object of each part.
        EXPECT_FALSE(a.isEmpty()) << p.nombre << ": the new database has none";
        EXPECT_EQ(a, b) << p.nombre << diferencia(a, b);
    }
    const QStringList a = secuencias(nueva), b = secuencias(actualizada);
    // The count guards against the same empty comparison and also notices a sequence added or lost
    // on both sides.
    EXPECT_EQ(a.size(), 2) << a.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(a, b) << "sequences" << diferencia(a, b);
}

// Any count other than one gives a text that cannot match the expected row but shows what was
// found: no rows read as "0 rows: ", and two rows as "2 rows: first / second".
QString uno(const db::ConnectionPtr& c, const QString& sql)
{
    const QStringList r = filas(c, sql);
    return r.size() == 1 ? r.first() : QStringLiteral("%1 rows: ").arg(r.size()) + r.join(QStringLiteral(" / "));
}

// The rows the earlier database held, as they read after the upgrade.
void filasGuardadas(const db::ConnectionPtr& c)
{
    EXPECT_EQ(uno(c, QStringLiteral("SELECT usuario, nombre, id_ch FROM usuarios")),
              QStringLiteral("ana | ANA PÉREZ | 1"));
    // HEX compares the stored bytes, so a wrong character set conversion cannot hide behind the
    // display: Í must still be C38D, Ñ C391 and Ú C39A, each as two bytes of UTF-8.
    EXPECT_EQ(uno(c, QStringLiteral("SELECT HEX(empresa), fecha, dias FROM configuracion")),
              QStringLiteral("48C38D5049434120C391414E44C39A | 2026-12-15 | 3"))
        << "HÍPICA ÑANDÚ, byte for byte";
    // Values are compared as text, so the number of decimals counts too: 3.22 in place of 3.2200
    // would fail.
    EXPECT_EQ(filas(c, QStringLiteral("SELECT nu_caballo, caballo, div_win1a, div_exacta FROM carreras ORDER BY 1")),
              (QStringList{QStringLiteral("1 | RELÁMPAGO | 3.2200 | 14.5000"), QStringLiteral("2 | TRUENO | 0.0000 | 0.0000")}));
    // The keys are read in HEX because they hold arbitrary bytes; FF never occurs in UTF-8, so
    // treating the column as text would damage the first one.
    EXPECT_EQ(filas(c, QStringLiteral("SELECT numero, win, nu_boleto, HEX(llave), estatus FROM ma_principal ORDER BY 1")),
              (QStringList{QStringLiteral("1 | 10.00 | 112150000000001 | 00FF8081 | 0"),
                           QStringLiteral("2 | 5.50 | 112150000000002 | 30 | 0")}));
    EXPECT_EQ(uno(c, QStringLiteral("SELECT id_exotica, jugada, monto, HEX(llave1), nu_boleto, id_juego, "
                                    "reembolso_resultado FROM ma_exoticas")),
              QStringLiteral("1 | 1-2 | 2.00 | C3A9FF | 212150000000001 | 2 | 0"));
    EXPECT_EQ(uno(c, QStringLiteral("SELECT nu_boleto, c1, c2, aptas FROM ma_exactas_det")),
              QStringLiteral("212150000000001 | 1 | 2 | 1"));
    EXPECT_EQ(uno(c, QStringLiteral("SELECT id_exotica, estatus, jugada, reembolso_resultado FROM ma_exoticas_ventaspasadas")),
              QStringLiteral("77 | 5 | 3-4-5 | 0"))
        << "the archive keeps a status the sale never writes";
    EXPECT_EQ(uno(c, QStringLiteral("SELECT token, clave, cobrado FROM cobros_boleto")),
              QStringLiteral("0123456789abcdef0123456789abcdef | 1 | 32.20"));
}

TEST(ActualizarCentral, AnEarlierDatabaseComesUpToTheSchemaWithItsRows)
{
    testing_support::TestDatabase nueva(QStringLiteral("esquema_nuevo"));
    testing_support::TestDatabase vieja(QStringLiteral("esquema_viejo"));
    // The database is emptied first, so that the earlier version's script is all it holds.
    vieja.makeEmpty();
    vieja.runScript(QStringLiteral("tests/core/central_anterior.sql"));
    const db::ConnectionPtr& c = vieja.conn();
    EXPECT_EQ(LeerVersionEsquema(*c), 1) << "a database without a version has the first";
    EXPECT_EQ(filas(c, QStringLiteral("SELECT routine_name FROM information_schema.ROUTINES "
                                      "WHERE routine_schema = DATABASE()")),
              QStringList())
        << "the earlier database has no procedures";

    // The upgrade itself is the same call that is repeated further down to show that it can be run
    // again.
    vieja.loadSchema();
    EXPECT_EQ(LeerVersionEsquema(*c), VersionEsquema);
    EXPECT_EQ(LeerVersionEsquema(*nueva.conn()), VersionEsquema);
    mismoEsquema(nueva.conn(), c);
    filasGuardadas(c);

    // The keys go on after the rows' (the earlier sequences kept a cache).
    EXPECT_GT(c->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_principal"))->field(0).toLongLong(), 2);
    // The exotic ticket kept from before has key 1, so the next one must be 2 or more; a sequence
    // starting afresh would hand out a key already in use.
    EXPECT_GT(c->query(QStringLiteral("SELECT NEXT VALUE FOR seq_ma_exoticas"))->field(0).toLongLong(), 1);
    // The upgraded database works: a payment through its procedure.
    EXPECT_EQ(c->query(QStringLiteral("CALL pagar_boleto(?, 1, 2, 112150000000002, 0, 2, 0, '2026-12-15', 1, 1, 0, "
                                      "'2026-12-15')"),
                       {QStringLiteral("fedcba9876543210fedcba9876543210")})
                  ->field(QStringLiteral("cambiados"))
                  .toInt(),
              1);
    // Undoes the payment just made, because filasGuardadas runs again below and expects ticket 2
    // with status 0.
    c->execute(QStringLiteral("UPDATE ma_principal SET estatus = 0, fecha_cobro = NULL WHERE numero = 2"));
    // Without this, cobros_boleto would hold two payments and uno() would answer "2 rows: ..." in
    // place of the one kept row.
    c->execute(QStringLiteral("DELETE FROM cobros_boleto WHERE token = 'fedcba9876543210fedcba9876543210'"));

    // A second load of the schema's files changes nothing.
    vieja.loadSchema();
    // The new database is loaded twice as well, so the comparison also covers repeating the files
    // on a schema that is already current.
    nueva.loadSchema();
    mismoEsquema(nueva.conn(), c);
    filasGuardadas(c);
}

// The creation and the upgrade load the same files, and the last of them
// writes the version the program expects.
TEST(ActualizarCentral, TheSchemasFilesEndWithTheVersionTheProgramExpects)
{
    const QStringList archivos = ArchivosEsquema();
    // first() and last() need a list that is not empty.
    ASSERT_FALSE(archivos.isEmpty());
    EXPECT_EQ(archivos.first(), QStringLiteral("db/central.sql"));
    EXPECT_EQ(archivos.last(), QStringLiteral("db/version.sql"));
    testing_support::TestDatabase t(QStringLiteral("esquema_version"));
    EXPECT_EQ(LeerVersionEsquema(*t.conn()), VersionEsquema);
    // The version lives in this view; without it LeerVersionEsquema answers 1, the same as for the
    // earlier database in the test above.
    t.conn()->execute(QStringLiteral("DROP VIEW version_esquema"));
    EXPECT_EQ(LeerVersionEsquema(*t.conn()), 1) << "the schema as it was before it had a version";
    // Running the last file alone brings the version back, which shows that this file is the one
    // that writes it. Being last, it is reached only after the files before it.
    t.runScript(archivos.last());
    EXPECT_EQ(LeerVersionEsquema(*t.conn()), VersionEsquema);
}

}  // namespace
