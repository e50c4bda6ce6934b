// Connections, result slots and the query procedures of the program.
#include "core/Ajustes.h"
#include "core/ModuloDatos.h"
#include "support/FaultProxy.h"
#include "support/ScriptedDialogs.h"
#include "support/FixtureBase.h"

#include <QElapsedTimer>

#include <gtest/gtest.h>

using testing_support::ScriptedDialogs;

namespace {

// Runs the query procedures against a test database and checks the global result slots they leave
// behind. The procedures take no connection argument, so SetUp points the global central and local
// connections at the test database before each fixture test. From there a call either puts a new
// result in its own slot or throws db::DbError, and the tests look at the slot in both cases. The
// tests after the fixture's leave closed connections in those globals and expect later calls to
// throw.
class ModuloDatosTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("core_datos", true); }
    void SetUp() override
    {
        tdb->useAsCentral();
        tdb->useAsLocal();
    }
};

TEST_F(ModuloDatosTest, EachProcedureReplacesOnlyItsOwnSlot)
{
    // The second slot is filled first and its pointer kept, so the comparison after two Consultar
    // calls shows whether they touched a slot that is not theirs.
    Consultar2(QStringLiteral("select hipodromo from hipodromos where id_hipodromo = ?"), {2});
    const auto kept = rs_consulta2;
    Consultar(QStringLiteral("select hipodromo from hipodromos where id_hipodromo = ?"), {1});
    // This copy keeps the older result alive once the slot is replaced, so the inequality below
    // compares two results that both still exist.
    const auto first = rs_consulta;
    Consultar(QStringLiteral("select ch from centroshipicos where id_ch = ?"), {2});
    EXPECT_NE(rs_consulta, first);
    EXPECT_FALSE(rs_consulta->hasColumn(QStringLiteral("hipodromo")));
    EXPECT_EQ(rs_consulta->field(QStringLiteral("ch")).toString(), QStringLiteral("LA HERRADURA"));
    EXPECT_EQ(rs_consulta2, kept);
    EXPECT_EQ(rs_consulta2->field(QStringLiteral("hipodromo")).toString(), QStringLiteral("GULFSTREAM PARK"));
    // A handler that kept its own pointer still walks the older result.
    EXPECT_EQ(first->field(QStringLiteral("hipodromo")).toString(), QStringLiteral("LA RINCONADA"));
}

TEST_F(ModuloDatosTest, FixedOpenersFillTheirSlots)
{
    Abrir_Hipodromos();
    EXPECT_EQ(rs_hipodromos->recordCount(), 3);
    Abrir_CentrosHipicos();
    EXPECT_EQ(rs_centroshipicos->field(QStringLiteral("ch")).toString(), QStringLiteral("EL TRÉBOL"));
    Abrir_Configuracion();
    EXPECT_EQ(rs_configuracion->field(QStringLiteral("fecha")).toDate(), QDate::currentDate());
}

TEST_F(ModuloDatosTest, ExecuteProceduresReturnTheRowsChanged)
{
    // A table of the test's own in the local report database.
    testing_support::grantToWorkstation(*conn(), QStringLiteral("SELECT, INSERT, DELETE, CREATE, DROP"),
                                        QStringLiteral("rpt_cuenta"));
    // Creating only if absent and then deleting gives an empty table, even when an earlier run
    // stopped before the drop at the end.
    conexion_local->execute(QStringLiteral("create table if not exists rpt_cuenta (n int)"));
    conexion_local->execute(QStringLiteral("delete from rpt_cuenta"));
    EXPECT_EQ(EjecutarLocal(QStringLiteral("insert into rpt_cuenta values (?), (?), (?)"), {1, 2, 3}), 3);
    EXPECT_EQ(rs_local->rowsAffected(), 3) << "the slot holds the same result";
    // A row matched but left as it was counts (the found-rows flag).
    EXPECT_EQ(Ejecutar(QStringLiteral("update hipodromos set estatus = estatus where id_hipodromo in (?, ?)"), {1, 2}), 2);
    // No row has id 999. A statement that matches nothing is no error: it returns 0 and still
    // leaves a result in the slot.
    EXPECT_EQ(Ejecutar2(QStringLiteral("delete from hipodromos where id_hipodromo = ?"), {999}), 0);
    EXPECT_EQ(rs_consulta2->rowsAffected(), 0);
    EXPECT_EQ(Ejecutar3(QStringLiteral("update configuracion set dias = dias")), 1);
    EXPECT_EQ(rs_consulta3->rowsAffected(), 1);
    conexion_local->execute(QStringLiteral("drop table rpt_cuenta"));
}

TEST_F(ModuloDatosTest, DeleteRunsThroughTheReadOnlyLocalQuery)
{
    // A table of the test's own in the local report database.
    testing_support::grantToWorkstation(*conn(), QStringLiteral("SELECT, INSERT, DELETE, CREATE, DROP"),
                                        QStringLiteral("rpt_prueba"));
    conexion_local->execute(QStringLiteral("create table if not exists rpt_prueba (n int)"));
    conexion_local->execute(QStringLiteral("insert into rpt_prueba values (1), (2)"));
    // A delete yields no records, so the slot answers with the count of rows removed: the two
    // inserted above.
    ConsultarLocal(QStringLiteral("delete from rpt_prueba"));
    EXPECT_EQ(rs_local->rowsAffected(), 2);
    // The count goes through the second local slot, which leaves rs_local alone and confirms by a
    // separate query that the table is empty.
    ConsultarLocal2(QStringLiteral("select count(*) as n from rpt_prueba"));
    EXPECT_EQ(rs_local2->field(QStringLiteral("n")).toInt(), 0);
}

TEST_F(ModuloDatosTest, FailedOpenLeavesANewUnopenedResult)
{
    // An open result must be in the slot first. Otherwise the test could not tell a failed call
    // that replaces the slot from one that leaves the old rows there.
    Consultar(QStringLiteral("select 1 as uno"));
    const auto before = rs_consulta;
    EXPECT_THROW(Consultar(QStringLiteral("select * from tabla_inexistente")), db::DbError);
    EXPECT_NE(rs_consulta, before);
    // This has to stop the test on a null slot, because the next line dereferences it.
    ASSERT_TRUE(rs_consulta);
    EXPECT_FALSE(rs_consulta->isOpen());
}

TEST_F(ModuloDatosTest, CentralConnectionCarriesTheSettingsTimeLimitAndReopens)
{
    // The connection goes through a proxy so that replies can be held back while the server itself
    // keeps running.
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    // The settings are shared by the whole process, so the old ones are kept here and put back at
    // the end.
    const AjustesInstalacion before = Ajustes();
    AjustesInstalacion a = before;
    a.tiempo_conexion = 2;
    a.limite_segundos = 2;
    // The limits are set before connecting, so the new connection is made with them.
    FijarAjustes(a);
    Conectar_Servidor(testing_support::serverConnectionString(tdb->name(), proxy.port()));
    ASSERT_TRUE(conexion_central->isOpen());
    const auto central = conexion_central;

    proxy.holdReplies();
    QElapsedTimer t;
    t.start();
    bool lost = false;
    try {
        // If the time limit did not work, the query would wait on the held replies without end;
        // the guard cuts the connections after 15 s. It lives only inside the try block, so it is
        // gone before the proxy is used again.
        testing_support::CutAllAfter guard(proxy, std::chrono::seconds(15));
        Consultar(QStringLiteral("select 1"));
    } catch (const db::DbError& e) {
        lost = e.connectionLost();
    }
    const qint64 took = t.elapsed();
    EXPECT_TRUE(lost) << "expected a lost connection after " << took << " ms";
    // 4000 ms is twice the limit of 2 s, which allows for a slow machine, yet far below the
    // guard's 15 s. A wait ended by the guard therefore fails here even though it also counts as a
    // lost connection.
    EXPECT_LT(took, 4000) << "expected the 2 s limit of the settings";

    proxy.reset();
    // Nothing reconnects explicitly: the query itself has to reopen the lost connection.
    Consultar(QStringLiteral("select 5 as cinco"));
    EXPECT_EQ(rs_consulta->field(QStringLiteral("cinco")).toInt(), 5);
    EXPECT_EQ(conexion_central, central) << "the same connection serves the next action";
    // One connection comes from Conectar_Servidor and one from the reopening; a third would mean
    // an extra attempt.
    EXPECT_EQ(proxy.connectionsAccepted(), 2);
    // The global still leads to the proxy, which ends with this test, so an unopened connection
    // takes its place.
    conexion_central = db::Connection::create();
    FijarAjustes(before);
}

TEST(ConexionCerrada, EveryProcedureFailsWithoutCrashing)
{
    // The globals hold connection objects that were never opened, rather than null pointers, so
    // each call must end in db::DbError.
    conexion_central = db::Connection::create();
    conexion_local = db::Connection::create();
    EXPECT_THROW(Consultar(QStringLiteral("select 1")), db::DbError);
    EXPECT_THROW(Ejecutar3(QStringLiteral("delete from usuarios")), db::DbError);
    EXPECT_THROW(Abrir_Configuracion(), db::DbError);
    EXPECT_THROW(ConsultarLocal(QStringLiteral("select 1")), db::DbError);
    EXPECT_THROW(Abrir_RptDiario(), db::DbError);
}

TEST(ConectarServidor, UnreachableServerShowsTheMessageWithinSeconds)
{
    // A loopback port that nobody listens on.
    const int port = 1;
    // The answer must be queued before Conectar_Servidor runs, since the message appears inside
    // that call and no one is there to press a button.
    ScriptedDialogs dialogs;
    dialogs.answer(ui::Answer::Cancel);  // whichever button: the answer is ignored
    QElapsedTimer t;
    t.start();
    Conectar_Servidor(QStringLiteral("DRIVER={MariaDB Unicode};SERVER=127.0.0.1;PORT=%1;UID=x;PWD=y;DATABASE=z;").arg(port));
    EXPECT_LT(t.elapsed(), 10000);
    // The test stops here unless there is exactly one message, because front() on an empty list is
    // undefined.
    ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.summary().toStdString();
    const auto& m = dialogs.messages().front();
    EXPECT_EQ(m.text, QStringLiteral(" HA OCURRIDO UN ERROR CON LA CONEXIÓN, REVISE LA CONEXION DE INTERNET "));
    EXPECT_EQ(m.title, QStringLiteral("CONEXION CON EL SERVIDOR"));
    EXPECT_EQ(m.buttons, ui::Buttons::OkCancel);
    EXPECT_EQ(m.icon, ui::Icon::None);
    // Conectar_Servidor reports the failure by its message and does not throw. The connection
    // object stays in place but closed, so the error reaches code at its next query.
    EXPECT_FALSE(conexion_central->isOpen());
    EXPECT_THROW(Consultar(QStringLiteral("select 1")), db::DbError);
}

}  // namespace
