// The lists of cancelled tickets and of results and dividends, what the
// centre box and the dividends' racetrack box list, and who may open the
// balance windows.
#include "ReportesComun.h"

#include "app/Ventanas.h"
#include "core/MenuPrincipal.h"
#include "masterdata/Carreras.h"
#include "platform/ui/ListView.h"
#include "reports/CentrosReporte.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/Form_Rpt_Dividendos.h"
#include "support/FaultProxy.h"
#include "support/Rows.h"

#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

using namespace reportes_prueba;

namespace {

// The tests share one suite database, so a test that adds or changes rows another one lists has to
// undo it; session and settings are set anew by SetUp.
class ListadosTest : public ReportesFixture {
protected:
    static void SetUpTestSuite() { AbrirSuite("rep_listados"); }

    // Keeps the blank closing rows, which FilasMostradas leaves out, so that the tests can check
    // them too.
    static QStringList Filas(const ui::ListView* l)
    {
        QStringList out;
        for (int i = 0; i < l->rowCount(); ++i)
            out << l->rowTexts(i).join(QLatin1Char('|'));
        return out;
    }
};

// One row of the table: who is logged in, what is picked in the window, and the list expected.
struct CasoEliminados {
    const char* nombre;
    QString nivel;
    int centroPropio;
    bool directa;
    // A centre's key picks that item of the box. 0 can stand for "typed text" because no centre
    // has that key.
    int item;        // 0: the text below
    QString texto;
    QStringList filas;  // none: not found
};

// Runs the window once per case with a new session and compares the whole list, so an extra row
// fails as well as a missing one. L3 (race 0) and L4 (the day before) must turn up in no case.
TEST_F(ListadosTest, CancelledTicketsByLevelAndCentre)
{
    // Cells: racetrack, race, horse, win, place, show, seller, hour, ticket, reason, cancellation
    // time and the key of the user who cancelled. Amounts lose their trailing zeros and take a
    // decimal comma: 30.00 reads 30 and 2.50 reads 2,5.
    const QString l1 = QStringLiteral("DR VALLE|1|5|30|0|0|dra1|10:00:00|103100000001|ANULADO|10:05:00|101");
    // Racetrack and seller deleted since; no cancellation time stored.
    const QString l2 = QStringLiteral("|2|3|0|2,5|0||11:00:00|103100000002|CLIENTE SE FUE.||104");
    // Sold by b1 and cancelled by the administrator, so the login and the last key belong to two
    // different users.
    const QString l5 = QStringLiteral("DR COSTA|4|7|0|0|6|drb1|08:15:00|103100000005|ERROR|08:20:00|112");
    const QString x1 = QStringLiteral("DR VALLE|2|7|EXA: 5-3|2|drb1|09:30:00|203100000009|ANULADO|09:31:00|1|103");
    const std::vector<CasoEliminados> casos = {
        {"administrator, a centre", NivelUsuario::Administrador, Sur, true, Norte, {}, {l1, l2}},
        {"administrator, its exotic log", NivelUsuario::Administrador, Sur, false, Sur, {}, {x1}},
        {"administrator, TODOS", NivelUsuario::Administrador, Sur, true, 0, QStringLiteral("TODOS"), {}},
        {"window clerk: his own centre, whatever the box", NivelUsuario::Taquilla, Sur, true, 0, NombreNorte, {l5}},
        {"manager, another centre", NivelUsuario::Gerente, Norte, true, 0, NombreSur, {l5}},
        {"supervisor, a centre outside his group", NivelUsuario::Supervisor, Norte, true, 0, NombreSur, {}},
        {"supervisor, his own centre", NivelUsuario::Supervisor, Norte, true, Norte, {}, {l1, l2}},
    };
    for (const CasoEliminados& c : casos) {
        SCOPED_TRACE(c.nombre);
        Sesion(c.nivel, c.centroPropio);
        Form_BoletosEliminados w;
        w.Form_Load();
        // Only the window clerk has no centre box; his centre comes from the session.
        EXPECT_EQ(w.Combo_grupo->isHidden(), c.nivel == NivelUsuario::Taquilla);
        if (!w.Combo_grupo->isHidden()) {
            w.Combo_grupo_GotFocus();
            if (c.item)
                Elegir(w.Combo_grupo, c.item);
            else
                Escribir(w.Combo_grupo, c.texto);
        } else {
            // Puts another centre's name into the hidden box: the clerk of Sur must still get l5
            // and not the rows of DR NORTE.
            w.Combo_grupo->setEditText(c.texto);
        }
        // Option 0 lists win/place/show tickets in ListView3, option 1 the exotics in ListView1;
        // the list not in use must be hidden.
        w.Option1[c.directa ? 0 : 1]->setChecked(true);
        w.DTPicker1->setDate(D);
        // Drops the messages collected so far, so that the checks below count just those of the
        // button.
        d.clear();
        w.Boton_Procesar_Click();
        const ui::ListView* lista = c.directa ? w.ListView3 : w.ListView1;
        EXPECT_FALSE(lista->isHidden());
        EXPECT_TRUE((c.directa ? w.ListView1 : w.ListView3)->isHidden());
        EXPECT_EQ(Filas(lista), c.filas);
        if (c.filas.isEmpty()) {
            EsperarNoEncontrado(d);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        }
    }
}

// The listing must not touch rpt_resultadostaqs, the table of the balance per window, and a failed
// query must neither empty the list nor pass for an empty result.
TEST_F(ListadosTest, TheCancelledListLeavesTheWindowBalanceAloneAndSaysAFailure)
{
    exec(QStringLiteral("delete from rpt_resultadostaqs"));
    // A marker row: if the listing cleared or refilled the table, the count below would not be 1.
    exec(QStringLiteral("insert into rpt_resultadostaqs (ch, taquilla, venta) values ('DR SUR', 'drb1', 55.5)"));
    Form_BoletosEliminados w;
    w.Form_Load();
    w.Combo_grupo_GotFocus();
    Elegir(w.Combo_grupo, Norte);
    w.DTPicker1->setDate(D);
    w.Boton_Procesar_Click();
    // The two rows are L1 and L2. The session is the administrator that SetUp leaves, and no
    // option is set, so this also relies on the window starting with the win/place/show tickets.
    EXPECT_EQ(w.ListView3->rowCount(), 2);
    EXPECT_EQ(count(QStringLiteral("select count(*) from rpt_resultadostaqs where taquilla = 'drb1'")), 1);

    // A broken connection: its own message, never "not found"; the list as
    // it was.
    testing_support::FaultProxy proxy("127.0.0.1", static_cast<std::uint16_t>(testing_support::serverPort()));
    // Replaces the global central connection by one that runs through the proxy. SetUp calls
    // useAsCentral before the next test, so the broken one does not stay in use.
    conexion_central = db::Connection::create();
    conexion_central->open(testing_support::serverConnectionString(tdb->name(), proxy.port()), 3, 5);
    // Cut after the connection is open, so that the failure comes from the listing's work and not
    // from connecting.
    proxy.cutAfter(0);
    d.clear();
    w.Boton_Procesar_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_NE(d.messages()[0].text, QStringLiteral("No se encontro Ningun registro"));
    // Still the two rows of the first press.
    EXPECT_EQ(w.ListView3->rowCount(), 2);
}

// The dividends window's racetrack box: the active racetracks by name (no
// key order, no inactive one), then "TODOS"; the list read without the
// window is what the box shows.
// The centres the report windows' centre box lists, read without a window:
// every centre for every level but the supervisor, who gets his centre's
// group; by name, then key (two centres of one name stay apart).
TEST_F(ListadosTest, TheCentreBoxListsTheCentresOfTheLevel)
{
    const auto texto = [](const std::vector<CentroReporte>& centros) {
        QStringList t;
        for (const CentroReporte& c : centros)
            t << QStringLiteral("%1:%2").arg(c.ch).arg(c.id_ch);
        return t;
    };
    // Name first, then key: 11 and 13 share a name and come before 12. Ordering by key alone would
    // put DR SUR between them.
    const QStringList todos{QStringLiteral("DR NORTE:%1").arg(Norte), QStringLiteral("DR NORTE:%1").arg(Norte2),
                            QStringLiteral("DR SUR:%1").arg(Sur)};
    EXPECT_EQ(texto(CentrosDeReporte(conn(), NivelUsuario::Administrador, Sur)), todos);
    EXPECT_EQ(texto(CentrosDeReporte(conn(), NivelUsuario::Gerente, Norte)), todos);
    // Norte2 is in group 7, which also holds Norte, so its supervisor gets both.
    EXPECT_EQ(texto(CentrosDeReporte(conn(), NivelUsuario::Supervisor, Norte2)), todos.mid(0, 2));
    // Group 8 holds nothing but Sur.
    EXPECT_EQ(texto(CentrosDeReporte(conn(), NivelUsuario::Supervisor, Sur)), todos.mid(2));
    EXPECT_TRUE(CentrosDeReporte(conn(), NivelUsuario::Supervisor, 99).empty()) << "a centre that is none";
}

// Compares the list read without a window with the items of the box, and changes a racetrack's
// status in between to show that inactive ones drop out.
TEST_F(ListadosTest, TheDividendsBoxListsTheActiveRacetracksByName)
{
    exec(QStringLiteral("delete from hipodromos where id_hipodromo in (8, 9)"));
    // Key 8 gets the last name and key 9 the first, so ordering by key would give the reverse of
    // the expected list.
    testing_support::insertRacetrack(conn(), 8, QStringLiteral("ZZ ÚLTIMO"));
    testing_support::insertRacetrack(conn(), 9, QStringLiteral("AA PRIMERO"));
    const QStringList activos = NombresHipodromosActivos(conn());
    exec(QStringLiteral("update hipodromos set estatus = 0 where id_hipodromo = 9"));
    const QStringList sinPrimero = NombresHipodromosActivos(conn());
    // Active again before the window is made, because the box is compared with the first reading.
    exec(QStringLiteral("update hipodromos set estatus = 1 where id_hipodromo = 9"));

    Form_Rpt_Dividendos w;
    w.Form_Load();
    w.Combo_Hipodromo_GotFocus();
    QStringList caja;
    for (int i = 0; i < w.Combo_Hipodromo->count(); ++i)
        caja << w.Combo_Hipodromo->itemText(i);
    // Removed before the checks, so the other tests of the suite do not meet these two racetracks
    // even when a check fails.
    exec(QStringLiteral("delete from hipodromos where id_hipodromo in (8, 9)"));

    // DR COSTA is missing although it is in the table: its estatus is 0.
    EXPECT_EQ(activos, (QStringList{"AA PRIMERO", "DR VALLE", "ZZ ÚLTIMO"}));
    EXPECT_EQ(sinPrimero, (QStringList{"DR VALLE", "ZZ ÚLTIMO"}));
    EXPECT_EQ(caja, activos + QStringList{"TODOS"});
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// Each race has two horse rows, and the updates below name no horse and so write both. The list
// must still give one row per race, in race order, without the race that has no result.
TEST_F(ListadosTest, ResultsAndDividendsByRace)
{
    // Race 2 before race 1 on the card; race 1 has a dead heat for first;
    // race 3 has no result; another racetrack's race 1 on the same day.
    for (int carrera : {2, 1, 3})
        for (int caballo : {1, 2})
            testing_support::insertRaceRow(conn(), {.fecha = D, .carrera = carrera, .nu_caballo = caballo,
                                                    .caballo = QStringLiteral("C%1%2").arg(carrera).arg(caballo)});
    // Race 1 of racetrack 2 gets a winner below as well; it would add a row if the list did not
    // filter by racetrack.
    testing_support::insertRaceRow(conn(), {.fecha = D, .carrera = 1, .nu_caballo = 1, .id_hipodromo = 2});
    exec(QStringLiteral("update carreras set llegada1a = 4, llegada1b = 6, div_win1a = 3.2, div_win1b = 2.85, "
                        "div_place1a = 2.1, div_place1b = 1.95, div_show1a = 1.5, div_show1b = 1.45, llegada2a = 2, "
                        "div_place2a = 3.4, div_show2a = 2.2, llegada3a = 9, div_show3a = 4.05, llegada4a = 1, "
                        "div_exacta = 12.5, div_trifecta = 140.25, div_superfecta = 1025.125 "
                        "where fecha = ? and carrera = 1 and id_hipodromo = 1"),
         {QVariant(D)});
    exec(QStringLiteral("update carreras set llegada1a = 7, div_win1a = 5, div_place1a = 3, div_show1a = 2, "
                        "llegada2a = 3, div_place2a = 2.5, div_show2a = 1.75, llegada3a = 5, div_show3a = 2.25, "
                        "llegada4a = 8, div_pick3 = 88.5 where fecha = ? and carrera = 2 and id_hipodromo = 1"),
         {QVariant(D)});
    exec(QStringLiteral("update carreras set llegada1a = 3 where fecha = ? and id_hipodromo = 2"), {QVariant(D)});

    Form_Rpt_Dividendos w;
    w.Form_Load();
    w.Combo_Hipodromo_GotFocus();
    EXPECT_EQ(w.Combo_Hipodromo->itemText(w.Combo_Hipodromo->count() - 1), QStringLiteral("TODOS"));
    w.Combo_Hipodromo->setEditText(QStringLiteral("DR VALLE"));
    w.DTPicker1->setDate(D);
    w.Boton_Procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // Each row has 34 cells. The first three places and their dividends lead, pick 3 is the 17th
    // cell (88,5 for race 2), fourth place the 24th, and the second horse of a dead heat follows
    // it: 6|2,85|1,95|1,45. What has no value reads 0. The closing row is 34 empty cells, hence 33
    // bars.
    const QStringList esperadas = {
        QStringLiteral("1|4|3,2|2,1|1,5|2|3,4|2,2|9|4,05|12,5|140,25|1025,125|0|0|0|0|0|0|0|0|0|0|1|6|2,85|1,95|1,45|0|0|0|0|0|0"),
        QStringLiteral("2|7|5|3|2|3|2,5|1,75|5|2,25|0|0|0|0|0|0|88,5|0|0|0|0|0|0|8|0|0|0|0|0|0|0|0|0|0"),
        QString(33, QLatin1Char('|')),
    };
    EXPECT_EQ(Filas(w.ListView3), esperadas);
    EXPECT_EQ(w.ListView3->key(2), QStringLiteral("Space"));

    // Again: the list starts empty, one "Space" row at the end.
    w.Boton_Procesar_Click();
    EXPECT_EQ(Filas(w.ListView3), esperadas);

    // "TODOS" is no racetrack: the empty row and the message.
    w.Combo_Hipodromo->setEditText(QStringLiteral("TODOS"));
    w.Boton_Procesar_Click();
    // The one row left is the closing blank one, so the rows of the previous search are gone.
    EXPECT_EQ(w.ListView3->rowCount(), 1);
    EsperarNoEncontrado(d);
}

// Opens both balance windows through the menu for seven levels: four get the window without a
// message, three get no window and one refusal.
TEST_F(ListadosTest, OnlyTheReportLevelsOpenTheBalanceWindows)
{
    // The menu opens windows by name, so they are registered before it is asked for one.
    RegistrarVentanasCore();
    RegistrarVentanasSubsistemas();
    Form_MenuPrincipal m;
    struct Caso {
        QString nivel;
        bool abre;
    };
    for (const Caso& c : {Caso{NivelUsuario::Gerente, true}, Caso{NivelUsuario::Supervisor, true},
                          Caso{NivelUsuario::Administrador, true}, Caso{NivelUsuario::AdministradorOculto, true},
                          Caso{NivelUsuario::Taquilla, false}, Caso{NivelUsuario::Subasta, false},
                          Caso{NivelUsuario::Socio, false}}) {
        for (const QString& ventana : {QStringLiteral("Form_RVC_WIN"), QStringLiteral("Form_RPT_CuadreTaqWIn")}) {
            SCOPED_TRACE((c.nivel + QLatin1Char(' ') + ventana).toStdString());
            Sesion(c.nivel, Norte);
            d.clear();
            QWidget* w = m.MostrarVentana(ventana);
            EXPECT_EQ(w != nullptr, c.abre);
            if (c.abre) {
                EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
                w->close();
                // Deferred deletes wait for an event loop, which this test does not run. Sending
                // them by hand destroys the closed window before the next level asks for the same
                // name.
                QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
                // Stops the test here: a window left open could be taken for one the next level
                // had opened.
                ASSERT_EQ(m.VentanaAbierta(ventana), nullptr);
            } else {
                ASSERT_EQ(d.messages().size(), 1u);
                EXPECT_EQ(d.messages()[0].text, QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
                EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
            }
        }
    }
}

// The balance windows check the level in their own code too: one made
// without the menu by a window clerk's session reads and writes nothing.
TEST_F(ListadosTest, TheBalanceWindowsRefuseOtherLevelsWhateverOpenedThem)
{
    Sesion(NivelUsuario::Taquilla, Norte);
    exec(QStringLiteral("delete from rpt_resultadostaqs"));
    // This row must outlive both windows; it is counted after the loop.
    exec(QStringLiteral("insert into rpt_resultadostaqs (ch, taquilla, venta) values ('DR SUR', 'drb1', 55.5)"));
    // Each entry makes, loads and processes its window in one call, so the statement count covers
    // its whole life and not just the button.
    const std::vector<std::function<void()>> procesar{
        [] {
            Form_RVC_WIN w;
            w.Form_Load();
            w.Command3_Click();
        },
        [] {
            Form_RPT_CuadreTaqWIn w;
            w.Form_Load();
            w.Boton_Procesar_Click();
        },
    };
    for (const auto& p : procesar) {
        d.clear();
        // Taken after the session and the marker row are set up, so that their own statements do
        // not count.
        const qlonglong antes = db::statementCount();
        p();
        EXPECT_EQ(db::statementCount(), antes) << "nothing read or written";
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QStringLiteral(" Usted no posee acceso a esta parte del sistema"));
    }
    EXPECT_EQ(count(QStringLiteral("select count(*) from rpt_resultadostaqs where taquilla = 'drb1'")), 1);
}

}  // namespace
