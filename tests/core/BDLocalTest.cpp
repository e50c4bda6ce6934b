// The local report database: its tables as read back from the server, and
// the two menu operations that create it and drop and create it again.
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ModuloDatos.h"
#include "support/ScriptedDialogs.h"
#include "support/TestDb.h"

#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using testing_support::ScriptedDialogs;
using testing_support::serverConnectionString;

namespace {

// Every column as "name type default" (NULL: no default), in table order.
struct TablaEsperada {
    // Table name as the server lists it, without the database name, so filas() can put it straight
    // after the schema in a query.
    const char* nombre;
    // The order is part of the expectation, and the first entry has to be the key column: the test
    // takes the first column read of a table as its auto_increment primary key.
    std::vector<const char*> columnas;
};

// Each default is written the way information_schema returns it, so a text default carries its
// quotes ('0') and a numeric one does not (0). The tables need no particular order here because
// their names are sorted before comparing, but a column out of place fails the test.
const std::vector<TablaEsperada> Esperadas{
    {"rpt_diario", {
        "id_rpt double NULL", "ch varchar(100) ''", "venta double 0", "fecha date '0000-00-00'",
        "chipico varchar(45) ''", "fecha_inicio varchar(45) ''", "fecha_final varchar(45) ''",
        "saldo double 0", "cobrado double 0", "por_ch double 0", "por_casa double 0", "id_ch int(11) 0",
    }},
    {"rpt_jugadas", {
        "id_rpt double NULL", "numero int(11) 0", "boleto varchar(45) ''", "monto double 0",
        "carrera int(11) 0", "caballo int(11) 0", "puesto double 0", "tablas double 0", "ganadores double 0",
        "fecha varchar(45) ''", "ch varchar(45) ''", "grupo varchar(45) ''", "cobrado double 0",
        "estatus int(10) unsigned 0", "porcobrar double 0", "cobradoreal double 0",
    }},
    {"rpt_diarioremate", {
        "id double NULL", "numero int(11) 0", "carrera int(11) 0", "fecha varchar(45) ''",
        "caballo varchar(45) ''", "tabla1 double 0", "mesa1 varchar(15) ''", "tabla2 double 0",
        "mesa2 varchar(15) ''", "tabla3 double 0", "mesa3 varchar(15) ''", "pote double 0",
        "porcentaje double 0", "casa1 double 0", "casa2 double 0", "casa3 double 0", "tablazo double 0",
        "montocasa double 0", "caballocasa int(11) 0", "centrohipico varchar(45) ''", "tablaz1 double 0",
        "tablaz2 double 0", "tablaz3 double 0", "tablaz4 double 0", "tabla4 double 0", "casa4 double 0",
        "mesa4 varchar(15) ''", "pote2 double 0", "montocasa2 double 0", "tabla5 double 0",
        "mesa5 varchar(15) '0'", "casa5 double 0", "tabla6 double 0", "mesa6 varchar(15) ''", "casa6 double 0",
        "tabla7 double 0", "mesa7 varchar(15) ''", "casa7 double 0", "tabla8 double 0", "mesa8 varchar(15) ''",
        "casa8 double 0", "tabla9 double 0", "mesa9 varchar(15) ''", "casa9 double 0", "tabla10 double 0",
        "mesa10 varchar(15) ''", "casa10 double 0", "tablacasa double 0", "tablacasa2 double 0",
        "porfinal1 double 0", "porfinal2 double 0", "porfinal3 double 0", "porfinal4 double 0", "t1 double 0",
        "t2 double 0", "t3 double 0", "t4 double 0", "t5 double 0", "porfinal5 double 0",
    }},
    {"rpt_bitacora", {
        "id double NULL", "numero int(11) 0", "carrera int(11) 0", "caballo int(11) 0", "ganadores double 0",
        "taquilla char(15) ''", "grupo char(5) ''", "hora varchar(15) ''", "fecha date '0000-00-00'",
        "nu_boleto varchar(25) ''", "cobrado double 0", "motivo varchar(255) ''", "usuario varchar(10) ''",
        "tipo_motivo varchar(15) ''", "fecha_inicio varchar(45) ''", "fecha_final varchar(45) ''",
        "estatus int(11) 0", "monto double 0", "tablas int(11) 0",
    }},
    {"rpt_diariorematefinal", {
        "id double NULL", "carrera int(11) 0", "fecha varchar(45) ''", "venta double 0", "porcentaje double 0",
        "casanueve double 0", "premios double 0", "monto_casa double 0", "tablazo double 0", "pote double 0",
        "ganancia double 0", "caballocasa int(11) 0", "centrohipico varchar(45) ''", "venta2 double 0",
        "porcentaje2 double 0", "casanueve2 double 0", "premios2 double 0", "monto_casa2 double 0",
        "tablazo2 double 0", "pote2 double 0", "ganancia2 double 0", "caballocasa2 double 0",
        "tab1gan double 0", "tab2gan double 0", "tab3gan double 0", "tab4gan double 0", "tab5gan double 0",
    }},
    {"rpt_general", {
        "id double NULL", "fecha date '0000-00-00'", "ganadores double 0", "tablafija double 0",
        "remate double 0", "macuare double 0", "puestos double 0", "polla double 0",
        "fecha_inicio varchar(45) ''", "fecha_final varchar(45) ''", "ch varchar(45) ''", "dinamicas double 0",
        "descargas double 0",
    }},
    {"rpt_resultadoscarreras", {
        "id double NULL", "ch varchar(45) ''", "fecha varchar(45) ''", "carrera int(11) 0", "jugado double 0",
        "cobrado double 0", "total double 0", "monto_porpagar double 0",
    }},
    {"rpt_resultadostaqs", {
        "id double NULL", "ch varchar(100) ''", "fecha varchar(45) ''", "venta double 0",
        "monto_cobrado double 0", "monto_porpagar double 0", "saldo double 0", "taquilla varchar(50) '0'",
        "monto_caja double 0",
    }},
    {"rpt_jugadores_remate", {
        "id double NULL", "jugador varchar(45) ''", "monto double 0",
    }},
};

// Works on a scratch database through two connections: admin, which stays open for the whole suite
// and looks at the server directly, and the program's global conexion_local, which the functions
// under test open and replace. Checking through admin shows what really reached the server,
// whatever state conexion_local is in.
class BDLocalTest : public ::testing::Test {
protected:
    // Runs once before the first test. The settings have to be copied here, before any SetUp
    // changes them, because every test starts from this copy and the suite's end puts it back.
    static void SetUpTestSuite()
    {
        anteriores = new AjustesInstalacion(Ajustes());
        // The process id keeps two test runs on the same server apart: process 4711 works on
        // t_bdlocal_4711 and drops only that database.
        nombre = QStringLiteral("t_bdlocal_%1").arg(QCoreApplication::applicationPid());
        admin = db::Connection::create();
        admin->open(testing_support::ownerConnectionString(), 5);
    }
    // The order matters: the drop needs admin still open, and the saved settings must be put back
    // before their copy is deleted.
    static void TearDownTestSuite()
    {
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombre));
        admin.reset();
        FijarAjustes(*anteriores);
        delete anteriores;
        // Replaces the connection the last test left behind, which may still be open on the
        // database just dropped, so that later suites in the same process start with a closed one.
        conexion_local = db::Connection::create();
    }
    // Each test starts with no local database and a closed local connection. The drop is done here
    // and not after the test, so a test that stopped half-way leaves nothing to the next one.
    void SetUp() override
    {
        // Built from the saved copy and not from the current settings, so an unreachable server or
        // an odd database name set by one test does not carry over to the next.
        AjustesInstalacion a = *anteriores;
        a.conexion_local = serverConnectionString(nombre);
        a.base_local = nombre;
        FijarAjustes(a);
        admin->execute(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(nombre));
        conexion_local = db::Connection::create();
    }

    // Asks the server's catalogue, so it can be called whether or not the database is there: no
    // row means it is not.
    static bool existe()
    {
        return admin->query(QStringLiteral("select schema_name from information_schema.schemata where schema_name = ?"),
                            {nombre})->recordCount() == 1;
    }
    // The database and table names are placed in the text because SQL parameters can stand only
    // for values, not for identifiers. It therefore takes fixed table names only, and the table
    // must exist for the count to be read.
    static int filas(const QString& tabla)
    {
        return admin->query(QStringLiteral("select count(*) as n from `%1`.`%2`").arg(nombre, tabla))
            ->field(QStringLiteral("n")).toInt();
    }

    // Owned by the suite: allocated in SetUpTestSuite and deleted in TearDownTestSuite, valid only
    // between the two.
    static AjustesInstalacion* anteriores;
    static QString nombre;
    static db::ConnectionPtr admin;
};
// Static members need one definition outside the class. They stay empty until SetUpTestSuite fills
// them, so nothing depends on settings or a server while the program is still loading.
AjustesInstalacion* BDLocalTest::anteriores = nullptr;
QString BDLocalTest::nombre;
db::ConnectionPtr BDLocalTest::admin;

// Compares what the server reports in information_schema with Esperadas: first the set of tables,
// then every column's type, default and key, and last that the tables are empty.
TEST_F(BDLocalTest, CreatesTheNineTablesWithTheirColumnsAndNoRows)
{
    Crear_BDLocal();

    const auto tablas = admin->query(
        QStringLiteral("select table_name, engine from information_schema.tables where table_schema = ? order by table_name"),
        {nombre});
    QStringList vistas;
    for (tablas->moveFirst(); !tablas->eof(); tablas->moveNext()) {
        vistas << tablas->field(QStringLiteral("table_name")).toString();
        EXPECT_EQ(tablas->field(QStringLiteral("engine")).toString(), QStringLiteral("InnoDB")) << vistas.last().toStdString();
    }
    QStringList esperadas;
    for (const auto& t : Esperadas)
        esperadas << QString::fromLatin1(t.nombre);
    // The query returns the names in alphabetical order, so the expected ones are sorted too.
    // Comparing whole lists catches an extra table as well as a missing one.
    esperadas.sort();
    EXPECT_EQ(vistas, esperadas);

    // Ordering by ordinal_position within each table is what makes the lists below follow the
    // table's own column order, and what makes the first row of each table its key column.
    const auto cols = admin->query(
        QStringLiteral("select table_name, column_name, column_type, column_default, is_nullable, column_key, extra "
                       "from information_schema.columns where table_schema = ? order by table_name, ordinal_position"),
        {nombre});
    std::map<QString, QStringList> leidas;
    for (cols->moveFirst(); !cols->eof(); cols->moveNext()) {
        const QString tabla = cols->field(QStringLiteral("table_name")).toString();
        const auto defecto = cols->field(QStringLiteral("column_default"));
        // Builds the same "name type default" text as Esperadas, for example "id_ch int(11) 0".
        // The three values go into one arg() call, which fills all the places in a single pass, so
        // a percent sign inside a value would not be taken for another place.
        leidas[tabla] << QStringLiteral("%1 %2 %3").arg(cols->field(QStringLiteral("column_name")).toString(),
                                                        cols->field(QStringLiteral("column_type")).toString(),
                                                        defecto.isNull() ? QStringLiteral("NULL") : defecto.toString());
        const QString columna = tabla + QLatin1Char('.') + cols->field(QStringLiteral("column_name")).toString();
        EXPECT_EQ(cols->field(QStringLiteral("is_nullable")).toString(), QStringLiteral("NO")) << columna.toStdString();
        // Must come after the append above: the list has size 1 only while the table's first
        // column is being looked at. For rpt_diario that is id_rpt; at ch the size is already 2.
        const bool clave = leidas[tabla].size() == 1;
        // The empty value expected for the other columns also rules out further indexes that begin
        // with one of them, since the server would mark such a column here.
        EXPECT_EQ(cols->field(QStringLiteral("column_key")).toString(), clave ? QStringLiteral("PRI") : QString())
            << columna.toStdString();
        EXPECT_EQ(cols->field(QStringLiteral("extra")).toString(), clave ? QStringLiteral("auto_increment") : QString())
            << columna.toStdString();
    }
    for (const auto& t : Esperadas) {
        QStringList esperado;
        for (const char* c : t.columnas)
            esperado << QString::fromLatin1(c);
        // A table that was not read gives an empty list from the map, so the comparison fails with
        // the table's name instead of stopping the test.
        EXPECT_EQ(leidas[QString::fromLatin1(t.nombre)], esperado) << t.nombre;
        EXPECT_EQ(filas(QString::fromLatin1(t.nombre)), 0) << t.nombre;
    }
}

// Inserts rows that name a single column, so every other value has to come from the column
// defaults or the auto_increment key.
TEST_F(BDLocalTest, TextColumnsWithoutAValueTakeTheirDefaults)
{
    Crear_BDLocal();
    admin->execute(QStringLiteral("insert into `%1`.rpt_resultadostaqs (ch) values (?)").arg(nombre), {"CENTRO"});
    admin->execute(QStringLiteral("insert into `%1`.rpt_diarioremate (caballo) values (?)").arg(nombre), {"RAYO"});
    const auto taq = admin->query(QStringLiteral("select * from `%1`.rpt_resultadostaqs").arg(nombre));
    EXPECT_EQ(taq->field(QStringLiteral("taquilla")).toString(), QStringLiteral("0"));
    // In this table fecha is text, so its default is the empty string and not a zero date. QString
    // compares null and empty as equal, so either one passes.
    EXPECT_EQ(taq->field(QStringLiteral("fecha")).toString(), QString());
    EXPECT_EQ(taq->field(QStringLiteral("monto_caja")).toDouble(), 0.0);
    // The table has just been created, so its first automatic key is 1 even though the column is a
    // double.
    EXPECT_EQ(taq->field(QStringLiteral("id")).toInt(), 1);
    const auto rem = admin->query(QStringLiteral("select mesa4, mesa5 from `%1`.rpt_diarioremate").arg(nombre));
    EXPECT_EQ(rem->field(QStringLiteral("mesa4")).toString(), QString());
    // mesa5 is the one mesa column whose default is '0' instead of empty; mesa4 is read beside it
    // to show the difference.
    EXPECT_EQ(rem->field(QStringLiteral("mesa5")).toString(), QStringLiteral("0"));
}

// Crear_BDLocal can be run over an existing database: it adds the tables that are missing and
// leaves the present ones and their rows alone.
TEST_F(BDLocalTest, CreatingAgainKeepsRowsAndCompletesMissingTables)
{
    Crear_BDLocal();
    admin->execute(QStringLiteral("insert into `%1`.rpt_diario (ch, venta) values (?, ?)").arg(nombre), {"CENTRO", 150.5});
    // A creation that stopped part-way: the last tables are missing.
    admin->execute(QStringLiteral("drop table `%1`.rpt_jugadores_remate").arg(nombre));
    admin->execute(QStringLiteral("drop table `%1`.rpt_resultadostaqs").arg(nombre));

    // The first call has two tables to add back; the second finds all nine present and must also
    // pass without an error or a change.
    Crear_BDLocal();
    Crear_BDLocal();

    // The row inserted before the calls is still there, which shows the table was kept and not
    // dropped and made again.
    EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 1);
    EXPECT_EQ(filas(QStringLiteral("rpt_resultadostaqs")), 0);
    EXPECT_EQ(filas(QStringLiteral("rpt_jugadores_remate")), 0);
    EXPECT_EQ(admin->query(QStringLiteral("select count(*) as n from information_schema.tables where table_schema = ?"),
                           {nombre})->field(QStringLiteral("n")).toInt(), 9);
}

// Makes the current tables look old by narrowing three text columns and dropping id_ch, then
// checks that connecting, not creating, brings them up to date.
TEST_F(BDLocalTest, AnOlderDatabaseGetsItsLaterColumnsOnceAndKeepsItsRows)
{
    Crear_BDLocal();
    // The widths an older creation gave them.
    admin->execute(QStringLiteral("alter table `%1`.rpt_resultadostaqs modify taquilla varchar(15) not null default '0', "
                                  "modify ch varchar(45) not null default ''").arg(nombre));
    admin->execute(QStringLiteral("alter table `%1`.rpt_diario modify ch varchar(45) not null default '', "
                                  "drop column id_ch").arg(nombre));
    admin->execute(QStringLiteral("insert into `%1`.rpt_resultadostaqs (ch, taquilla) values (?, ?)").arg(nombre),
                   {"CENTRO", "T1"});
    admin->execute(QStringLiteral("insert into `%1`.rpt_diario (ch, venta) values (?, ?)").arg(nombre), {"CENTRO", 7});
    // Width in characters of a text column as the server holds it now. It needs no capture because
    // admin and nombre are static members.
    auto ancho = [](const char* tabla, const char* columna) {
        return admin->query(QStringLiteral("select character_maximum_length from information_schema.columns "
                                           "where table_schema = ? and table_name = ? and column_name = ?"),
                            {nombre, tabla, columna})->field(0).toInt();
    };

    // The login of a reporting level connects the local database.
    db::resetStatementCount();
    Conectar_BDLocal();
    EXPECT_EQ(ancho("rpt_resultadostaqs", "taquilla"), 50);
    EXPECT_EQ(ancho("rpt_resultadostaqs", "ch"), 100);
    EXPECT_EQ(ancho("rpt_diario", "ch"), 100);
    EXPECT_EQ(filas(QStringLiteral("rpt_resultadostaqs")), 1);
    // The select names id_ch, so it would fail outright if the column had not been added; the 0 is
    // the default given to the row that was there before.
    EXPECT_EQ(admin->query(QStringLiteral("select ch, id_ch from `%1`.rpt_diario").arg(nombre))->field(1).toInt(), 0)
        << "the centre key added, the row kept";
    EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 1);

    // Once widened, a connection only looks (one statement) and the report
    // rows take a name as long as a user's or a centre's.
    const qlonglong antes = db::statementCount();
    // The count is taken right before this call, so the queries made through admin above stay out
    // of the difference. An ALTER repeated at every connection would push it over 2.
    Conectar_BDLocal();
    EXPECT_EQ(db::statementCount() - antes, 2) << "the look-up and rs_rpt_diario";
    // Both values fill their columns exactly, 50 characters for taquilla and 100 for ch, so a
    // width one character short would refuse or cut them.
    const QString largo = QString(50, QLatin1Char('T'));
    EjecutarLocal(QStringLiteral("insert into rpt_resultadostaqs (ch, taquilla) values (?, ?)"),
                  {QString(100, QLatin1Char('C')), largo});
    // The row inserted before the upgrade took id 1, so the long one is id 2. Reading it back
    // whole shows that nothing was cut.
    EXPECT_EQ(admin->query(QStringLiteral("select taquilla from `%1`.rpt_resultadostaqs where id = 2").arg(nombre))
                  ->field(0).toString(), largo);
}

// Answers the question with No and then with Yes. The first dialogs object lives in its own block,
// so its messages are gone from the count before the second one starts.
TEST_F(BDLocalTest, MenuCreateAsksCreatesAndReconnects)
{
    {
        ScriptedDialogs dlg;
        dlg.answer(ui::Answer::No);
        EXPECT_FALSE(CrearCredencialesImpresion());
        ASSERT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
        EXPECT_FALSE(existe());
        // A refusal leaves both the server and the program as they were: no database made and no
        // local connection opened.
        EXPECT_FALSE(conexion_local->isOpen());
    }
    ScriptedDialogs dlg;
    dlg.answer(ui::Answer::Yes);
    EXPECT_TRUE(CrearCredencialesImpresion());
    ASSERT_EQ(dlg.messages().size(), 2u) << dlg.summary().toStdString();
    EXPECT_EQ(dlg.messages()[0].title, QStringLiteral("confirmar"));
    EXPECT_EQ(dlg.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dlg.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(dlg.messages()[1].title, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(dlg.messages()[1].icon, ui::Icon::Information);
    EXPECT_TRUE(existe());
    // Conectar_BDLocal ran: the local connection reaches the new tables.
    ASSERT_TRUE(conexion_local->isOpen());
    // Checked with ASSERT because the next line uses the recordset, which would crash the test if
    // it were null.
    ASSERT_TRUE(rs_rpt_diario && rs_rpt_diario->isOpen());
    EXPECT_TRUE(rs_rpt_diario->eof());
    // The table is named without its database, so the row can land in the right place only if the
    // local connection is on the new database; the count made through admin confirms it.
    EjecutarLocal(QStringLiteral("insert into rpt_general (ch) values (?)"), {"CENTRO"});
    EXPECT_EQ(filas(QStringLiteral("rpt_general")), 1);
}

TEST_F(BDLocalTest, MenuDropEmptiesTheTablesAndReconnects)
{
    Crear_BDLocal();
    Conectar_BDLocal();
    EjecutarLocal(QStringLiteral("insert into rpt_diario (ch, venta) values (?, ?)"), {"CENTRO", 20});
    EjecutarLocal(QStringLiteral("insert into rpt_resultadostaqs (ch, taquilla) values (?, ?)"), {"CENTRO", "T1"});
    // Holding the old connection keeps that object alive, so the new one cannot be given the same
    // address and the comparison further down really tells them apart.
    const db::ConnectionPtr antes = conexion_local;

    ScriptedDialogs dlg;
    // No answer is scripted, yet the item goes ahead and shows its final message, so here the
    // unanswered question counts as a yes.
    EXPECT_TRUE(BorrarCredencialesImpresion());
    ASSERT_EQ(dlg.messages().size(), 2u) << dlg.summary().toStdString();
    EXPECT_EQ(dlg.messages()[0].text, QStringLiteral(" ¿Esta usted seguro de querer borrar la bd local?"));
    EXPECT_EQ(dlg.messages()[0].title, QStringLiteral("confirmar"));
    EXPECT_EQ(dlg.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(dlg.messages()[1].text, QStringLiteral("Se ha borrado con exito la bd local"));
    EXPECT_EQ(dlg.messages()[1].title, QStringLiteral("Administración del Sistema"));
    EXPECT_EQ(dlg.messages()[1].icon, ui::Icon::Information);

    // A zero count means more than a drop: the query would fail if the table had not been created
    // again.
    EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 0);
    EXPECT_EQ(filas(QStringLiteral("rpt_resultadostaqs")), 0);
    EXPECT_NE(conexion_local, antes);
    ASSERT_TRUE(conexion_local->isOpen());
    EjecutarLocal(QStringLiteral("insert into rpt_diario (ch) values (?)"), {"NUEVO"});
    EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 1);
}

// Two separate reasons to do nothing are tried on the same row: no open local connection, then an
// open one with No as the answer. The row must outlive both.
TEST_F(BDLocalTest, MenuDropAnsweredNoOrWithoutLocalConnectionDoesNothing)
{
    Crear_BDLocal();
    admin->execute(QStringLiteral("insert into `%1`.rpt_diario (ch) values (?)").arg(nombre), {"CENTRO"});
    {
        // A level that never opened the local connection: only the question.
        ScriptedDialogs dlg;
        // SetUp left conexion_local closed and Crear_BDLocal did not open it. The question is
        // still shown, and then the item ends without dropping anything.
        EXPECT_FALSE(BorrarCredencialesImpresion());
        EXPECT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
    }
    Conectar_BDLocal();
    {
        ScriptedDialogs dlg;
        dlg.answer(ui::Answer::No);
        EXPECT_FALSE(BorrarCredencialesImpresion());
        EXPECT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
    }
    EXPECT_EQ(filas(QStringLiteral("rpt_diario")), 1);
}

TEST_F(BDLocalTest, FailuresEndTheMenuItemsSilently)
{
    {
        // No local server: only the question was shown.
        AjustesInstalacion a = Ajustes();
        // Port 1 on the local machine normally has no listener, so the connection is refused at
        // once instead of waiting for a time limit.
        a.conexion_local = QStringLiteral("DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=1;UID=x;PWD=y;DATABASE=%1;").arg(nombre);
        FijarAjustes(a);
        ScriptedDialogs dlg;
        EXPECT_FALSE(CrearCredencialesImpresion());
        EXPECT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
    }
    {
        // A database name that is not a plain name never reaches the server.
        AjustesInstalacion a = Ajustes();
        // The block above left an unreachable server in the settings, so the working string is put
        // back first; otherwise the failure could come from the connection and not from the name.
        a.conexion_local = serverConnectionString(nombre);
        a.base_local = nombre + QStringLiteral("`; drop database mysql; -- ");
        FijarAjustes(a);
        // Called directly, the creation throws DbError; called through the menu item below, the
        // same failure becomes a false result with no second message.
        EXPECT_THROW(Crear_BDLocal(), db::DbError);
        ScriptedDialogs dlg;
        EXPECT_FALSE(CrearCredencialesImpresion());
        EXPECT_EQ(dlg.messages().size(), 1u) << dlg.summary().toStdString();
        EXPECT_FALSE(existe());
    }
}

// Needs neither a server nor the fixture, as it only compares text. Creating a database requires a
// connection that does not name it yet, which is why the key has to go and the rest has to stay.
TEST(BDLocalCadenaTest, ServerConnectionDropsOnlyTheDatabaseKey)
{
    // The key is matched whole, in any letter case and with spaces around it, and DB counts as the
    // same key: "; Database = otra ;" disappears while DATABASENAME stays. A last part without a
    // semicolon gets one, so "connection=" comes back as "connection=;", but an empty string stays
    // empty.
    const struct {
        const char* cadena;
        const char* esperada;
    } casos[] = {
        {"driver={MySQL ODBC 3.51 Driver};server=localhost;port=3306;uid=root;pwd=abc123;database=bd_morvik;connection=",
         "driver={MySQL ODBC 3.51 Driver};server=localhost;port=3306;uid=root;pwd=abc123;connection=;"},
        {"DATABASE=bd_morvik;SERVER=127.0.0.1;", "SERVER=127.0.0.1;"},
        {"SERVER=h; Database = otra ;UID=u;", "SERVER=h;UID=u;"},
        {"SERVER=h;DB=otra;UID=u;", "SERVER=h;UID=u;"},
        // A braced value keeps its ";" and "}}" and is not taken for a key.
        {"SERVER=h;PWD={a;DATABASE=x}}y};DATABASE=bd;", "SERVER=h;PWD={a;DATABASE=x}}y};"},
        {"SERVER=h;DATABASENAME=x;", "SERVER=h;DATABASENAME=x;"},
        {"", ""},
    };
    for (const auto& c : casos)
        EXPECT_EQ(CadenaSinBaseDeDatos(QString::fromLatin1(c.cadena)), QString::fromLatin1(c.esperada)) << c.cadena;
}

}  // namespace
