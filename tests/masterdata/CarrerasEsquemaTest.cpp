// The race tables as db/central.sql creates them, and the demo race card.
#include "CarrerasComun.h"
#include "core/ModuloDatos.h"
#include "masterdata/Carreras.h"
#include "support/FixtureBase.h"

#include <algorithm>
#include <map>
#include <set>

#include <gtest/gtest.h>

using namespace carreras_test;

namespace {

// Checks what the schema script leaves in the database: the order of the columns of carreras, the
// consistency of the demo races, and a log purge that copes with the tables at hand. SetUp does
// not empty the race rows, unlike the other fixtures for these tables, because the demo rows are
// what is being checked. The tests share one database and count those rows, so a test added here
// must leave carreras as it found it.
class CarrerasEsquemaTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_carreras_esq", true); }
    void SetUp() override { tdb->useAsCentral(); }
};

TEST_F(CarrerasEsquemaTest, ColumnsStandWhereTheEntryRowPutsThem)
{
    auto rs = conn()->query(QStringLiteral(
        "select column_name from information_schema.columns "
        "where table_schema = database() and table_name = 'carreras' order by ordinal_position"));
    QStringList cols;
    for (; !rs->eof(); rs->moveNext())
        cols << rs->field(0).toString();
    ASSERT_EQ(cols.size(), 58) << S(cols.join(QLatin1Char(',')));
    // Positions count from 1, as SQL does, while cols counts from 0; hence the pos - 1 below. The
    // order matters to any insert that gives its values without naming the columns.
    const std::map<int, QString> fijas = {
        {1, QStringLiteral("id_carrera")}, {2, QStringLiteral("fecha")},     {3, QStringLiteral("hora")},
        {4, QStringLiteral("carrera")},    {5, QStringLiteral("caballo")},   {9, QStringLiteral("nu_caballo")},
        {10, QStringLiteral("id_hipodromo")}};
    for (const auto& [pos, nombre] : fijas)
        EXPECT_EQ(cols[pos - 1], nombre) << "position " << pos;
    // The columns given 0 at positions 6-8, 13-42 and 45-58 include every
    // state and result column; the four 1s are the chosen flags.
    const QStringList unos = {cols[10], cols[11], cols[42], cols[43]};
    // Indexes 10, 11, 42 and 43 are positions 11, 12, 43 and 44, which lie between the three
    // ranges that are given 0.
    EXPECT_EQ(unos, (QStringList{QStringLiteral("venta"), QStringLiteral("vv"), QStringLiteral("reservado1"),
                                 QStringLiteral("reservado2")}));
    const QStringList nombradas = {
        QStringLiteral("retirado"),    QStringLiteral("estado"),      QStringLiteral("apuesta_max_win"),
        QStringLiteral("venta_rm"),    QStringLiteral("ventap2"),     QStringLiteral("ventap6"),
        QStringLiteral("llegada1a"),   QStringLiteral("llegada4b"),   QStringLiteral("llegada5a"),
        QStringLiteral("llegada5b"),   QStringLiteral("llegadap2"),   QStringLiteral("llegadap6"),
        QStringLiteral("div_win1a"),   QStringLiteral("div_place2b"), QStringLiteral("div_show3b"),
        QStringLiteral("div_exacta"),  QStringLiteral("div_trifecta"), QStringLiteral("div_superfecta"),
        QStringLiteral("div_pick2"),   QStringLiteral("div_pick6"),   QStringLiteral("win"),
        QStringLiteral("win_ganadores")};
    for (const QString& n : nombradas) {
        // A name that is not in the table gives -1 from indexOf, so pos becomes 0. That lies
        // outside all three ranges, and a missing column fails the check like a misplaced one.
        const int pos = static_cast<int>(cols.indexOf(n)) + 1;
        EXPECT_TRUE((pos >= 6 && pos <= 8) || (pos >= 13 && pos <= 42) || pos >= 45)
            << S(n) << " stands at " << pos;
    }
}

TEST_F(CarrerasEsquemaTest, DemoCardIsTodaysCardOnBothRacetracks)
{
    auto fecha = conn()->query(QStringLiteral("select fecha from configuracion"));
    // The day comes from configuracion and not from the clock, so a run that crosses midnight
    // still looks for the day stored with the data.
    const QDate hoy = fecha->field(0).toDate();
    // With an invalid date the query would find no races and the checks inside the loop would not
    // run at all.
    ASSERT_TRUE(hoy.isValid());
    auto rs = conn()->query(QStringLiteral(
        "select id_hipodromo, carrera, count(*) as n, min(venta) as vmin, max(venta) as vmax, "
        "sum(retirado) as ret, count(distinct hora) as horas, min(nu_caballo) as primero, "
        "max(nu_caballo) as ultimo from carreras where fecha = ? group by id_hipodromo, carrera "
        "order by id_hipodromo, carrera"),
        {hoy});
    std::map<int, int> carrerasPor;
    int cerradas = 0, retirados = 0;
    std::set<QString> horas;
    for (; !rs->eof(); rs->moveNext()) {
        const int hip = rs->field(QStringLiteral("id_hipodromo")).toInt();
        const int n = rs->field(QStringLiteral("n")).toInt();
        const QString carrera = QStringLiteral("%1/%2").arg(hip).arg(rs->field(QStringLiteral("carrera")).toInt());
        ++carrerasPor[hip];
        EXPECT_GE(n, 6) << S(carrera);
        EXPECT_LE(n, 12) << S(carrera);
        EXPECT_EQ(rs->field(QStringLiteral("primero")).toInt(), 1) << S(carrera);
        EXPECT_EQ(rs->field(QStringLiteral("ultimo")).toInt(), n) << S(carrera) << ": numbers run 1..n";
        EXPECT_EQ(rs->field(QStringLiteral("vmin")).toInt(), rs->field(QStringLiteral("vmax")).toInt())
            << S(carrera) << ": every row of a race carries the same sale flag";
        EXPECT_EQ(rs->field(QStringLiteral("horas")).toInt(), 1) << S(carrera);
        // The smallest and largest flag were just compared, so the largest alone tells whether the
        // race is closed.
        cerradas += rs->field(QStringLiteral("vmax")).toInt() == 0 ? 1 : 0;
        retirados += rs->field(QStringLiteral("ret")).toInt();
    }
    EXPECT_EQ(carrerasPor[Rinconada], 6);
    EXPECT_EQ(carrerasPor[Gulfstream], 5);
    // Reading a map with [] adds a missing key, so after the two lines above the size is at least
    // 2; this check catches a third racetrack.
    EXPECT_EQ(carrerasPor.size(), 2u);
    EXPECT_EQ(cerradas, 1);
    EXPECT_EQ(retirados, 1);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where fecha = ? and "
                                            "caballo not in (select nombre from caballos)"),
                     {hoy}),
              0)
        << "every demo name is in caballos";
    // Every race has a post time of its own, except those the evening pushed
    // to the day's last minute (made after about 21:00), which share it.
    const qlonglong alFinal =
        Contar(conn(),
               QStringLiteral("select count(distinct id_hipodromo, carrera) from carreras where fecha = ? and "
                              "hora = '23:59:00'"),
               {hoy});
    // There are 11 races, 6 plus 5. Those at 23:59 share one time, so each one beyond the first
    // takes a distinct time away: three of them leave 11 - 2 = 9. With none, alFinal - 1 is -1,
    // and max keeps the result at 11.
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(distinct hora) from carreras where fecha = ?"), {hoy}),
              11 - std::max<qlonglong>(alFinal - 1, 0));
}

// The log and auction tables come with later subsystems: until this
// database has them, their purge leaves them out and still succeeds.
TEST_F(CarrerasEsquemaTest, LogPurgeWorksWhateverTablesExist)
{
    const qlonglong antes = Contar(conn(), QStringLiteral("select count(*) from carreras"));
    // The date lies after every demo row, so a purge that reached carreras would empty it and
    // change the count. No test of this suite creates the log or auction tables, so the purge
    // meets the database as the schema made it.
    ASSERT_EQ(PurgarBitacoraYRemates(conexion_central, QDate(2100, 1, 1)).desenlace, Desenlace::Hecho);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), antes)
        << "the log purge never touches the race rows";
}

}  // namespace
