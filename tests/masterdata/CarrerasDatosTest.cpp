// The race rows without the window: storing a horse, the proposal of the
// next number, the name list, the row actions and the purges, against the
// real server.
#include "CarrerasComun.h"
#include "core/ModuloDatos.h"
#include "masterdata/Carreras.h"
#include "support/FixtureBase.h"
#include "Escritos.h"

#include <gtest/gtest.h>

using namespace carreras_test;

namespace {

// Runs the race-row functions against a real database and checks them by reading the tables back
// with plain SQL, not through the functions under test. Each test starts with carreras and
// caballos empty, enters its own rows, calls a function on conexion_central or on a connection it
// passes in, and compares the text pictures that Carta and Nombres make. ValorHecho takes the
// value out of a write that was done; where a failure is expected, the test looks at desenlace
// instead. Two tests plant triggers that make one statement of a larger write fail.
const QDate D(2031, 3, 10);

// One database serves the whole suite, so rows left by one test are still there for the next.
// SetUp clears the two tables that most checks count; bitacora and carreras_remate are emptied by
// TablasDePurga, which the tests that need them call themselves.
class CarrerasDatosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_carreras_datos", true); }
    void SetUp() override
    {
        // Repeated before each test, because one test replaces conexion_central with a connection
        // that is never opened.
        tdb->useAsCentral();
        SinCarreras(conn());
    }
    // The key is built in the order date, racetrack, race, while the parameters put the date last
    // so that it can be left out.
    static ClaveCarrera Carrera(int hip, int carrera, const QDate& f = D) { return {f, hip, carrera}; }
    // The post time is fixed at 14:30, which differs from the 13:00 default of Caballo, so a
    // stored 14:30:00 shows that the time came from the entry.
    static EntradaCaballo Entrada(const QString& nombre, int numero, int carrera = 1, int hip = Rinconada,
                                  const QDate& f = D)
    {
        return {Carrera(hip, carrera, f), QTime(14, 30), nombre, numero};
    }
    // Creates the log and auction tables where this database lacks them.
    static void TablasDePurga()
    {
        conn()->execute(QStringLiteral(
            "create table if not exists bitacora (id int not null auto_increment primary key, fecha date)"));
        conn()->execute(QStringLiteral(
            "create table if not exists carreras_remate (id int not null auto_increment primary key, fecha date)"));
        // Tables defined elsewhere may have further columns: the fixture
        // rows give only the date.
        conn()->execute(QStringLiteral("set session sql_mode = ''"));
        conn()->execute(QStringLiteral("delete from bitacora"));
        conn()->execute(QStringLiteral("delete from carreras_remate"));
        // Each table gets two dates before D and two from D on. A purge up to D must leave two
        // rows, the earliest on D itself; a purge that was rolled back leaves all four.
        for (const QDate& f : {D.addDays(-30), D.addDays(-1), D, D.addDays(1)}) {
            conn()->execute(QStringLiteral("insert into bitacora (fecha) values (?)"), {f});
            conn()->execute(QStringLiteral("insert into carreras_remate (fecha) values (?)"), {f});
        }
        // The connection goes on serving later tests, so the relaxed mode must end here; otherwise
        // their inserts with missing values would be accepted too.
        conn()->execute(QStringLiteral("set session sql_mode = default"));
    }
};

// The candidate is the count of rows plus one, and it moves up only while it is taken; gaps below
// it are not filled. For {2, 3} the candidate 3 is taken, so the result is 4 although 1 is free.
// For {1, 1} the repeated number counts as two rows, so the candidate is 3.
TEST_F(CarrerasDatosTest, ProposedNumberIsTheCountPlusOneOrTheNextFreeAboveIt)
{
    struct Caso {
        std::vector<int> numeros;
        int propuesto;
    } casos[] = {
        {{}, 1},           {{1, 2, 3}, 4},       {{1, 2, 5}, 4},  // the count of rows, as always
        {{1, 2, 4}, 5},    {{2, 3}, 4},          {{3, 4, 5}, 6},  // the count plus one is taken: the next free
        {{1, 1}, 3},       {{7}, 2},
    };
    for (const auto& c : casos) {
        QStringList t;
        for (int n : c.numeros)
            t << QString::number(n);
        EXPECT_EQ(ProximoNumeroCaballo(c.numeros), c.propuesto) << "numbers " << S(t.join(QLatin1Char(',')));
    }
    // The same read from a stored race; another racetrack or date is
    // another race.
    Caballo(conn(), D, Rinconada, 2, 1, QStringLiteral("A"));
    Caballo(conn(), D, Rinconada, 2, 2, QStringLiteral("B"));
    Caballo(conn(), D, Rinconada, 2, 4, QStringLiteral("D"));
    Caballo(conn(), D, Gulfstream, 2, 3, QStringLiteral("X"));
    // Three rows give 4 as the candidate, which is taken, so 5.
    EXPECT_EQ(ProximoNumeroCaballo(conexion_central, Carrera(Rinconada, 2)), 5);
    EXPECT_EQ(ProximoNumeroCaballo(conexion_central, Carrera(Gulfstream, 2)), 2) << "one horse, numbered 3: 2 is free";
    EXPECT_EQ(ProximoNumeroCaballo(conexion_central, Carrera(Rinconada, 2, D.addDays(1))), 1);
    // A key without a racetrack must match nothing, not every racetrack. Matching by date and race
    // alone would find the numbers 1, 2, 3 and 4 and propose 5.
    EXPECT_EQ(ProximoNumeroCaballo(conexion_central, ClaveCarrera{D, std::nullopt, 2}), 1) << "no racetrack: no rows";
}

TEST_F(CarrerasDatosTest, StoringAHorseWritesTheEntryRowAndItsNameOnce)
{
    ASSERT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("RAYO DE LUZ"), 1))), ResultadoEntrada::Guardado);
    auto rs = conn()->query(QStringLiteral("select * from carreras"));
    // The checks below read the current row of rs, so any other count ends the test here.
    ASSERT_EQ(rs->recordCount(), 1);
    EXPECT_GT(rs->field(QStringLiteral("id_carrera")).toLongLong(), 0);
    EXPECT_EQ(rs->field(QStringLiteral("fecha")).toDate(), D);
    EXPECT_EQ(rs->field(QStringLiteral("hora")).toString(), QStringLiteral("14:30:00"));
    EXPECT_EQ(rs->field(QStringLiteral("carrera")).toInt(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("caballo")).toString(), QStringLiteral("RAYO DE LUZ"));
    EXPECT_EQ(rs->field(QStringLiteral("nu_caballo")).toInt(), 1);
    EXPECT_EQ(rs->field(QStringLiteral("id_hipodromo")).toInt(), Rinconada);
    // Every other column: the four chosen flags 1, the rest 0 (running,
    // on sale, no results, auction and picks closed).
    const QStringList identidad = {QStringLiteral("id_carrera"), QStringLiteral("fecha"), QStringLiteral("hora"),
                                   QStringLiteral("carrera"), QStringLiteral("caballo"), QStringLiteral("nu_caballo"),
                                   QStringLiteral("id_hipodromo")};
    const QStringList unos = {QStringLiteral("venta"), QStringLiteral("vv"), QStringLiteral("reservado1"),
                              QStringLiteral("reservado2")};
    // The loop below judges every column outside identidad by name. A column added to the table
    // changes this count first, as a reminder to decide whether it starts at 0 or 1.
    ASSERT_EQ(rs->columnCount(), 58);
    for (int i = 0; i < rs->columnCount(); ++i) {
        const QString col = rs->columnName(i);
        if (identidad.contains(col))
            continue;
        EXPECT_EQ(rs->field(i).toDouble(), unos.contains(col) ? 1.0 : 0.0) << S(col);
        // Checked apart from the value, because a zero after conversion does not prove that a 0
        // was stored.
        EXPECT_FALSE(rs->field(i).isNull()) << S(col);
    }
    // In the code sets: on sale, open for win/place/show and the exotics,
    // auction board and picks closed until race control opens them.
    const struct {
        const char* columna;
        int codigo;
    } codigos[] = {
        {"estado", Codigo(EstadoCaballo::VentaPermitida)}, {"venta", Codigo(BanderasVenta::Abierta)},
        {"vv", Codigo(BanderasVenta::Abierta)},            {"venta_rm", Codigo(BanderasVenta::Cerrada)},
        {"ventap2", Codigo(BanderasVenta::Cerrada)},       {"ventap6", Codigo(BanderasVenta::Cerrada)},
    };
    for (const auto& c : codigos)
        EXPECT_EQ(rs->field(QString::fromLatin1(c.columna)).toInt(), c.codigo) << c.columna;
    // The loop above would still pass if an enumerator and the code stored for it changed
    // together. The literal numbers catch that, since rows already stored keep the old codes.
    EXPECT_EQ((std::vector<int>{Codigo(EstadoCaballo::VentaPermitida), Codigo(EstadoCaballo::BloqueadoAdministracion),
                                Codigo(EstadoCaballo::CupoAlcanzado), Codigo(BanderasVenta::Cerrada),
                                Codigo(BanderasVenta::Abierta)}),
              (std::vector<int>{0, 1, 2, 0, 1}))
        << "the stored codes of the sale states and flags";
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("RAYO DE LUZ")});
    auto nombre = conn()->query(QStringLiteral("select fecha from caballos"));
    EXPECT_EQ(nombre->field(0).toDate(), D);

    // The same name in another race (a later date) adds no second name,
    // and the name keeps the date it was first entered for.
    ASSERT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("RAYO DE LUZ"), 3, 2, Gulfstream, D.addDays(7)))),
              ResultadoEntrada::Guardado);
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("RAYO DE LUZ")});
    nombre = conn()->query(QStringLiteral("select fecha from caballos"));
    EXPECT_EQ(nombre->field(0).toDate(), D);
    // A name differing only in case is another name.
    ASSERT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("Rayo de Luz"), 2))), ResultadoEntrada::Guardado);
    // Two entries here need a lookup that respects case; a comparison that ignores it would find
    // the first name and add nothing.
    EXPECT_EQ(Nombres(conn()), (QStringList{QStringLiteral("RAYO DE LUZ"), QStringLiteral("Rayo de Luz")}));
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 3);
}

TEST_F(CarrerasDatosTest, ANumberTypedTwiceInARaceIsRefusedAndNothingIsStored)
{
    ASSERT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("PRIMERO"), 4))), ResultadoEntrada::Guardado);
    // A repeated number is an answer of the function, not a failed write: ValorHecho still gives a
    // value, unlike the test with the trigger, where desenlace is NoHecho.
    EXPECT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("SEGUNDO"), 4))), ResultadoEntrada::NumeroRepetido);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QStringLiteral("4:PRIMERO:0"));
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("PRIMERO")}) << "the refused horse's name is not added";
    // The same number in another race, racetrack or date is another horse.
    EXPECT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("SEGUNDO"), 4, 2))), ResultadoEntrada::Guardado);
    // Together with the calls around it, this changes one part of the key at a time: race, then
    // racetrack, then date. The number stays 4 throughout.
    EXPECT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("TERCERO"), 4, 1, Gulfstream))), ResultadoEntrada::Guardado);
    EXPECT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("CUARTO"), 4, 1, Rinconada, D.addDays(1)))),
              ResultadoEntrada::Guardado);
}

TEST_F(CarrerasDatosTest, AFailedNameInsertLeavesNoRaceRow)
{
    // The signal makes the name insert fail while the race insert of the same call succeeds, so
    // the test can see whether the two stand or fall together.
    conn()->execute(QStringLiteral("create trigger t_caballos_falla before insert on caballos for each row "
                                   "signal sqlstate '45000' set message_text = 'caballos no disponible'"));
    EXPECT_EQ(GuardarCaballo(conexion_central, Entrada(QStringLiteral("HUERFANO"), 1)).escritura.desenlace, Desenlace::NoHecho);
    // The trigger belongs to the database that the suite shares and would stop every later insert
    // of a name. The check above is an EXPECT, so this line is reached even when that check fails.
    conn()->execute(QStringLiteral("drop trigger t_caballos_falla"));
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QString()) << "the race row went back with the failed name";
    // A transaction left open would take in the next save, which could then be lost with it.
    EXPECT_FALSE(conexion_central->inTransaction());
    EXPECT_EQ(ValorHecho(GuardarCaballo(conexion_central, Entrada(QStringLiteral("HUERFANO"), 1))), ResultadoEntrada::Guardado)
        << "the connection is usable again";
}

TEST_F(CarrerasDatosTest, NameSearchFindsThePartAnywhereWhateverItsCaseAndTakesWildcardsLiterally)
{
    // The last three names tell a literal search from a pattern. Taken as a wildcard, % would
    // match all seven names, and _ would bring in AXB, and every other name, next to A_B.
    for (const char* n : {"RAYO DE LUZ", "EL RAYO", "Rayito", "LUNA", "100% PURO", "A_B", "AXB"})
        conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values (?, ?)"),
                        {QString::fromUtf8(n), D});
    // The names are joined in the order returned, so each comparison checks the order as well as
    // the names found.
    const auto lista = [](const QString& texto) {
        auto rs = BuscarCaballos(conexion_central, texto);
        QStringList out;
        for (int r = 0; r < rs->recordCount(); ++r)
            out << rs->at(r, 0).toString();
        return out.join(QLatin1Char('|'));
    };
    // The order ignores case like the search does: by byte value RAYO DE LUZ would come before
    // Rayito.
    EXPECT_EQ(lista(QStringLiteral("RAY")), QStringLiteral("EL RAYO|Rayito|RAYO DE LUZ"));
    EXPECT_EQ(lista(QStringLiteral("%")), QStringLiteral("100% PURO"));
    EXPECT_EQ(lista(QStringLiteral("_")), QStringLiteral("A_B"));
    EXPECT_EQ(lista(QStringLiteral("ZZZ")), QString());
    // Seven names joined have six separators.
    EXPECT_EQ(lista(QString()).count(QLatin1Char('|')), 6) << "an empty text lists every name";
}

TEST_F(CarrerasDatosTest, DeletingANameRemovesExactlyThatName)
{
    for (const char* n : {"RAYO", "Rayo"})
        conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values (?, ?)"), {QString::fromUtf8(n), D});
    Caballo(conn(), D, Rinconada, 1, 1, QStringLiteral("Rayo"));
    // A delete that ignored case would take both names and return 2.
    EXPECT_EQ(ValorHecho(EliminarNombreCaballo(conexion_central, QStringLiteral("Rayo"))), 1);
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("RAYO")});
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QStringLiteral("1:Rayo:0")) << "race rows keep the name";
}

TEST_F(CarrerasDatosTest, RowActionsTouchOnlyTheAddressedRow)
{
    Caballo(conn(), D, Rinconada, 1, 1, QStringLiteral("A"));
    Caballo(conn(), D, Rinconada, 1, 2, QStringLiteral("B"));
    Caballo(conn(), D, Rinconada, 1, 5, QStringLiteral("E"));
    Caballo(conn(), D, Gulfstream, 1, 5, QStringLiteral("OTRO"));
    // Caballo does not hand back the key of the row it inserts, so the keys are read here.
    const auto caballos = CaballosDeCarrera(conexion_central, Carrera(Rinconada, 1));
    ASSERT_EQ(caballos.size(), 3u);
    // Index 2 holds horse 5, so an action that mistook the position for the number would miss this
    // row.
    EXPECT_EQ(caballos[2].nu_caballo, 5);
    const qlonglong e = caballos[2].id_carrera;

    EXPECT_TRUE(ValorHecho(RenombrarCaballo(conexion_central, e, QStringLiteral("ESTRELLA"))));
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QStringLiteral("1:A:0,2:B:0,5:ESTRELLA:0"));
    EXPECT_TRUE(ValorHecho(EliminarCaballo(conexion_central, caballos[1].id_carrera)));
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QStringLiteral("1:A:0,5:ESTRELLA:0"));
    // The statement runs and finds no row, which counts as a write that was done with false as its
    // value, not as a failure.
    EXPECT_FALSE(ValorHecho(EliminarCaballo(conexion_central, caballos[1].id_carrera))) << "a row already gone changes nothing";
    EXPECT_EQ(Carta(conn(), D, Gulfstream, 1), QStringLiteral("5:OTRO:0"));
}

TEST_F(CarrerasDatosTest, DeletingARaceTakesAllItsRowsAndNoOther)
{
    // Four races of three horses. The three that must survive each differ from the target in one
    // part of the key: race, racetrack or date. Twelve rows less three leave the nine counted
    // below.
    for (int n = 1; n <= 3; ++n) {
        Caballo(conn(), D, Rinconada, 2, n, QStringLiteral("R%1").arg(n));
        Caballo(conn(), D, Rinconada, 3, n, QStringLiteral("S%1").arg(n));
        Caballo(conn(), D, Gulfstream, 2, n, QStringLiteral("G%1").arg(n));
        Caballo(conn(), D.addDays(1), Rinconada, 2, n, QStringLiteral("M%1").arg(n));
    }
    for (int n = 1; n <= 3; ++n)
        conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values (?, ?)"),
                        {QStringLiteral("R%1").arg(n), D});
    // Tried while all twelve rows exist. If a missing racetrack meant any racetrack, this would
    // delete six rows, the R and G horses.
    EXPECT_EQ(ValorHecho(EliminarCarrera(conexion_central, ClaveCarrera{D, std::nullopt, 2})), 0) << "no racetrack, nothing deleted";
    EXPECT_EQ(ValorHecho(EliminarCarrera(conexion_central, Carrera(Rinconada, 2))), 3);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 9);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 2), QString());
    EXPECT_EQ(Nombres(conn()), (QStringList{QStringLiteral("R1"), QStringLiteral("R2"), QStringLiteral("R3")}))
        << "the names of the deleted race stay";
}

TEST_F(CarrerasDatosTest, PurgesKeepTheRowsOfTheDateAndLater)
{
    // Four dates at two racetracks make eight rows, four of them before D. The purge takes no
    // racetrack, so both lose their old rows.
    for (const QDate& f : {D.addYears(-1), D.addDays(-1), D, D.addDays(1)}) {
        Caballo(conn(), f, Rinconada, 1, 1, QStringLiteral("A"));
        Caballo(conn(), f, Gulfstream, 4, 1, QStringLiteral("B"));
    }
    EXPECT_EQ(ValorHecho(PurgarCarreras(conexion_central, D)), 4);
    auto rs = conn()->query(QStringLiteral("select min(fecha), count(*) from carreras"));
    // The earliest date left is D itself: the purge deletes strictly earlier dates.
    EXPECT_EQ(rs->field(0).toDate(), D);
    EXPECT_EQ(rs->field(1).toInt(), 4);

    TablasDePurga();
    EXPECT_EQ(PurgarBitacoraYRemates(conexion_central, D).desenlace, Desenlace::Hecho);
    for (const char* t : {"bitacora", "carreras_remate"}) {
        // SQL takes no bound parameter for a table name, so the name goes into the text; it comes
        // from the literal list above.
        auto r = conn()->query(QStringLiteral("select min(fecha), count(*) from %1").arg(QString::fromLatin1(t)));
        EXPECT_EQ(r->field(0).toDate(), D) << t;
        EXPECT_EQ(r->field(1).toInt(), 2) << t;
    }
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 4) << "race rows are not the log's";
}

TEST_F(CarrerasDatosTest, LogPurgeDeletesNothingWhenTheAuctionRowsCannotBeDeleted)
{
    TablasDePurga();
    // A row trigger fires only when a row is deleted, so the failure depends on the two rows
    // before D that TablasDePurga has just put in carreras_remate.
    conn()->execute(QStringLiteral("create trigger t_remate_falla before delete on carreras_remate for each row "
                                   "signal sqlstate '45000' set message_text = 'remates bloqueados'"));
    EXPECT_EQ(PurgarBitacoraYRemates(conexion_central, D).desenlace, Desenlace::NoHecho);
    conn()->execute(QStringLiteral("drop trigger t_remate_falla"));
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from bitacora")), 4)
        << "the log rows came back with the failed auction purge";
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras_remate")), 4);
}

// The data functions work on the connection they are given and keep out
// of the shared result slots: a window's handler that holds a slot's
// result finds it as it was.
TEST_F(CarrerasDatosTest, DataFunctionsUseTheirConnectionAndLeaveTheSharedSlotsAlone)
{
    Caballo(conn(), D, Rinconada, 1, 1, QStringLiteral("A"));
    Caballo(conn(), D, Rinconada, 1, 3, QStringLiteral("C"));
    conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values (?, ?)"), {QStringLiteral("ALFA"), D});
    conexion_central = db::Connection::create();  // never opened: any use of it fails
    // Three separate objects, so the pointer comparisons at the end notice a slot that was
    // replaced, even by a result with equal rows.
    const RecordsetPtr uno = std::make_shared<db::Recordset>();
    const RecordsetPtr dos = std::make_shared<db::Recordset>();
    const RecordsetPtr tres = std::make_shared<db::Recordset>();
    rs_consulta = uno;
    rs_consulta2 = dos;
    rs_consulta3 = tres;

    EXPECT_EQ(ClaveHipodromo(conn(), QStringLiteral("GULFSTREAM PARK")), std::optional<int>(Gulfstream));
    EXPECT_EQ(ClaveHipodromo(conn(), QStringLiteral("NO EXISTE")), std::nullopt);
    EXPECT_TRUE(NombresHipodromosActivos(conn()).contains(QStringLiteral("LA RINCONADA")));
    EXPECT_EQ(CaballosDeCarrera(conn(), Carrera(Rinconada, 1)).size(), 2u);
    // Two rows give 3 as the candidate, which C holds, so 4.
    EXPECT_EQ(ProximoNumeroCaballo(conn(), Carrera(Rinconada, 1)), 4);
    EXPECT_EQ(FilasCarrera(conn(), Carrera(Rinconada, 1))->recordCount(), 2);
    EXPECT_EQ(BuscarCaballos(conn(), QStringLiteral("ALF"))->recordCount(), 1);
    EXPECT_EQ(ValorHecho(GuardarCaballo(conn(), Entrada(QStringLiteral("BETA"), 2))), ResultadoEntrada::Guardado);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 1), QStringLiteral("1:A:0,2:BETA:0,3:C:0"));
    // The date lies before every row, so nothing goes and the three horses remain for the next
    // call.
    EXPECT_EQ(ValorHecho(PurgarCarreras(conn(), D.addYears(-5))), 0);
    EXPECT_EQ(ValorHecho(EliminarCarrera(conn(), Carrera(Rinconada, 1))), 3);

    EXPECT_EQ(rs_consulta, uno);
    EXPECT_EQ(rs_consulta2, dos);
    EXPECT_EQ(rs_consulta3, tres);
    // Also rules out that a function opened the shared connection on demand.
    EXPECT_FALSE(conexion_central->isOpen());
}

}  // namespace
