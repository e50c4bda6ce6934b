// The administration's auction monitor against the server: the races
// without and with an official winner, the complete rows of one centre or
// of all, the validation messages in their order, and the deletion of a
// line, with two administrators deleting the same line.
#include "RematesComun.h"

#include "MonitorComun.h"
#include "auction/MarcoMonitorRemate.h"
#include "auction/RegistroSubasta.h"
#include "platform/ui/RecordsetModel.h"
#include "racecontrol/Form_Admin_Win.h"
#include "support/Controles.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace remates_prueba;

namespace {

// Typed into Combo11, this name lists the rows of id_ch 1. It is also looked up with findText, an
// exact match, so the accent has to agree with the centre's name in the database.
const QString kTrebol = QStringLiteral("EL TRÉBOL");

// The tests call the frame's handlers directly in place of mouse clicks, then compare the grid's
// text, the dialogs recorded in d and the number of statements sent. SetUp rebuilds the same rows
// before each test, so a test may delete lines freely.
class MonitorTest : public MonitorFixture {
protected:
    static void SetUpTestSuite()
    {
        // The database has to be open before the racetrack can go in. One insertion serves the
        // whole suite, because SetUp deletes the racetrack's races but not the racetrack.
        AbrirMonitor("au_monitor");
        testing_support::insertRacetrack(conn(), kHipodromo, kNombreHipodromo);
    }
    void SetUp() override
    {
        // Repeated for each test because the one with two administrators points conexion_central
        // elsewhere, and a failed ASSERT there returns before it is put back.
        tdb->useAsCentral();
        // This table is emptied whole because the tests count all its rows, while carreras loses
        // just the races of the test racetrack.
        exec(QStringLiteral("delete from carreras_remate"));
        exec(QStringLiteral("delete from carreras where id_hipodromo = ?"), {kHipodromo});
        // Races 1 (no winner), 2 (winner) and 3 (winner entered before
        // centre 2 opened it) for centres 1 and 2; race 4 on another day.
        for (int carrera : {1, 2, 3}) {
            // The card comes first, since CargarRemate creates its rows from the horses it finds
            // there. Three races, two centres and three horses give 18 auction rows.
            Carrera(conn(), carrera, {1, 2, 3});
            CargarRemate(conn(), kHipodromo, carrera, 1, Monto());
            CargarRemate(conn(), kHipodromo, carrera, 2, Monto());
        }
        // Race 3 gets its winner in centre 1 alone. The rows of centre 2 stay without one, which
        // is what puts the race in both race lists.
        exec(QStringLiteral("update carreras_remate set win = 2 where carrera = 2 or (carrera = 3 and id_ch = 1)"));
        // Written by hand because CargarRemate takes no date. This race has no row in carreras, so
        // a list that shows it must have read it from the auction rows. It brings the table to 19
        // rows.
        exec(QStringLiteral("insert into carreras_remate (fecha, carrera, nu_caballo, id_ch, id_hipodromo) "
                            "values (date_sub(?, interval 1 day), 4, 1, 1, ?)"),
             {FechaNegocio(conn()), kHipodromo});
    }
    void TearDown() override
    {
        // The windows are destroyed here, not with the fixture, so that events they leave behind
        // are processed while the fixture is still whole.
        w.reset();
        otra.reset();
        QApplication::processEvents();
    }

    static std::unique_ptr<Form_Admin_Win> Abrir()
    {
        auto v = std::make_unique<Form_Admin_Win>();
        v->Form_Load();
        // Stopped so that no tick can add its own work to the statements and messages being
        // counted.
        testing_support::control<QTimer>(*v, QStringLiteral("Timer1"))->stop();
        return v;
    }
    static MarcoMonitorRemate& Monitor(const Form_Admin_Win& v)
    {
        MarcoMonitorRemate* m = MarcoMonitorRemate::De(v);
        EXPECT_NE(m, nullptr);
        return *m;
    }
    // The list's lines, each its columns joined by "|".
    static QStringList Lineas(const MarcoMonitorRemate& m, QStringList columnas)
    {
        QStringList l;
        // Columns are found by name, so a caller may ask for any of them in any order, whatever
        // their place in the query. Asking for nu_caballo and id_ch gives "2|1" for horse 2 of
        // centre 1.
        const QStringList nombres = m.DataGrid1->recordsetModel()->columnNames();
        for (int r = 0; r < m.DataGrid1->rows(); ++r) {
            QStringList celdas;
            for (const QString& c : columnas)
                celdas << m.DataGrid1->cellText(r, static_cast<int>(nombres.indexOf(c)));
            l << celdas.join(QLatin1Char('|'));
        }
        return l;
    }
    // setEditText puts in the text as if typed, without choosing an item, so the tests can also
    // enter values that no list offers, such as "abc" or "201".
    static void Elegir(MarcoMonitorRemate& m, const QString& carrera, const QString& hipodromo, const QString& centro)
    {
        m.Combo10->setEditText(carrera);
        m.Combo_Hipodromo3->setEditText(hipodromo);
        m.Combo11->setEditText(centro);
    }
    // Needs a complete listing on screen. That listing covers a single race, so horse and centre
    // together identify one line; indexOf gives -1 when the line is absent, which the assertion
    // catches.
    static void Seleccionar(MarcoMonitorRemate& m, int nu_caballo, int id_ch)
    {
        const QStringList l = Lineas(m, {"nu_caballo", "id_ch"});
        const int r = static_cast<int>(l.indexOf(QStringLiteral("%1|%2").arg(nu_caballo).arg(id_ch)));
        ASSERT_GE(r, 0);
        m.DataGrid1->setCurrentIndex(m.DataGrid1->model()->index(r, 0));
    }

    // otra is filled only by the test with two administrators.
    std::unique_ptr<Form_Admin_Win> w, otra;
};

TEST_F(MonitorTest, TheRaceListsShowEachRaceOnceByItsWinnerAndAHalfResultedRaceInBoth)
{
    w = Abrir();
    MarcoMonitorRemate& m = Monitor(*w);
    EXPECT_TRUE(m.Frame9->isHidden());
    m.Bton_BuscarRemate_Click();
    EXPECT_FALSE(m.Frame9->isHidden());
    EXPECT_EQ(m.DTPicker3->date(), FechaNegocio(conn()));
    db::resetStatementCount();
    m.Bton_MonitorRemate_Click();
    // Each race list has to cost a single statement, however many races it shows.
    EXPECT_EQ(db::statementCount(), 1);
    // Race 1 has six auction rows, three horses in two centres, yet takes one line. Race 3 is here
    // because of centre 2, and in the next list because of centre 1.
    EXPECT_EQ(Lineas(m, {"carrera", "hipodromo"}),
              QStringList({"1|" + kNombreHipodromo, "3|" + kNombreHipodromo}));
    db::resetStatementCount();
    m.Command7_Click();
    EXPECT_EQ(db::statementCount(), 1);
    EXPECT_EQ(Lineas(m, {"carrera", "hipodromo"}),
              QStringList({"2|" + kNombreHipodromo, "3|" + kNombreHipodromo}));
    EXPECT_EQ(m.DataGrid1->recordsetModel()->columnNames(), QStringList({"carrera", "hipodromo"}));
    // Another day: its own race only.
    m.DTPicker3->setDate(FechaNegocio(conn()).addDays(-1));
    m.Bton_MonitorRemate_Click();
    EXPECT_EQ(Lineas(m, {"carrera"}), QStringList({"4"}));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(MonitorTest, TheCompleteListingChecksInOrderAndListsOneCentreOrAll)
{
    w = Abrir();
    MarcoMonitorRemate& m = Monitor(*w);
    m.Bton_BuscarRemate_Click();
    struct Caso {
        const char* carrera;
        QString hipodromo;
        QString centro;
        const char* mensaje;  // nullptr: listed
        QStringList lineas;   // nu_caballo|id_ch
    } casos[] = {
        {"", QString(), QStringLiteral("NINGUNO"), "DEBE COLOCAR UN NUMERO DE CARRERA", {}},
        {"00", kNombreHipodromo, kTrebol, "DEBE COLOCAR UN NUMERO DE CARRERA", {}},
        {"abc", kNombreHipodromo, kTrebol, "DEBE COLOCAR UN NUMERO DE CARRERA", {}},
        {"03", QStringLiteral("TODOS"), QStringLiteral("NINGUNO"), "DEBE SELECCIONAR UN HIPODROMO", {}},
        {"03", QString(), kTrebol, "DEBE SELECCIONAR UN HIPODROMO", {}},
        {"03", kNombreHipodromo, QStringLiteral("NINGUNO"), "DEBE SELECCIONAR UN HIPICO O COLOCAR LA PALABRA TODOS", {}},
        {"03", kNombreHipodromo, kTrebol, nullptr, {"1|1", "2|1", "3|1"}},
        {"3", kNombreHipodromo, QStringLiteral("TODOS"), nullptr, {"1|1", "2|1", "3|1", "1|2", "2|2", "3|2"}},
        {"1", kNombreHipodromo, QString(), nullptr, {"1|1", "2|1", "3|1", "1|2", "2|2", "3|2"}},
        {"201", kNombreHipodromo, QString(), nullptr, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.carrera) + " " + c.hipodromo.toStdString() + " " + c.centro.toStdString());
        d.clear();
        Elegir(m, QString::fromUtf8(c.carrera), c.hipodromo, c.centro);
        // Reset after the boxes are filled, so that the count covers the listing alone.
        db::resetStatementCount();
        m.Command6_Click();
        if (c.mensaje) {
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
            // A refused listing must not have reached the server.
            EXPECT_EQ(db::statementCount(), 0);
            continue;
        }
        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        EXPECT_EQ(db::statementCount(), 1);
        // Lines come by centre and then by horse. Race 201 does not exist and gives an empty list
        // without a message.
        EXPECT_EQ(Lineas(m, {"nu_caballo", "id_ch"}), c.lineas);
        EXPECT_EQ(m.DataGrid1->recordsetModel()->columnNames().size(), 30);
    }
    // The lists of the boxes: racetracks racing on the date, then TODOS;
    // centres as loaded, then TODOS; the races of the racetrack picked.
    m.Combo_Hipodromo3_GotFocus();
    EXPECT_EQ(m.Combo_Hipodromo3->currentText(), QString());
    EXPECT_GE(m.Combo_Hipodromo3->findText(kNombreHipodromo), 0);
    EXPECT_EQ(m.Combo_Hipodromo3->itemText(m.Combo_Hipodromo3->count() - 1), QStringLiteral("TODOS"));
    // The racetrack is chosen before the handler runs, because the handler fills Combo10 with the
    // races of the one chosen.
    m.Combo_Hipodromo3->setCurrentIndex(m.Combo_Hipodromo3->findText(kNombreHipodromo));
    m.Combo_Hipodromo3_Click();
    // Races 1, 2 and 3 of the business date; race 4, entered for the day before, is not offered.
    EXPECT_EQ(m.Combo10->count(), 3);
    EXPECT_EQ(m.Combo10->itemText(2), QStringLiteral("3"));
    m.Combo11_GotFocus();
    EXPECT_GE(m.Combo11->findText(kTrebol), 0);
    EXPECT_EQ(m.Combo11->itemText(m.Combo11->count() - 1), QStringLiteral("TODOS"));
}

TEST_F(MonitorTest, ALineIsDeletedOnlyWhenAllowedAndConfirmedAndByItsKey)
{
    w = Abrir();
    MarcoMonitorRemate& m = Monitor(*w);
    m.Bton_BuscarRemate_Click();
    Elegir(m, QStringLiteral("2"), kNombreHipodromo, QStringLiteral("TODOS"));
    // Counts the whole table, so a deletion that reached another race, centre or day would show as
    // well.
    const auto filas = [] { return count(QStringLiteral("select count(*) from carreras_remate")); };
    const qlonglong todas = filas();

    // Not ticked: the Delete key does nothing.
    m.Command6_Click();
    Seleccionar(m, 2, 1);
    QTest::keyClick(m.DataGrid1, Qt::Key_Delete);
    EXPECT_TRUE(d.messages().empty());
    EXPECT_EQ(filas(), todas);
    // Ticked after the listing: still nothing until listed again.
    m.Check9->setChecked(true);
    QTest::keyClick(m.DataGrid1, Qt::Key_Delete);
    EXPECT_EQ(filas(), todas);

    m.Command6_Click();
    Seleccionar(m, 2, 1);
    // The answer is queued before the key is pressed, because the question is asked and answered
    // inside keyClick.
    d.answer(ui::Answer::No);
    QTest::keyClick(m.DataGrid1, Qt::Key_Delete);
    ASSERT_EQ(d.messages().size(), 1u);
    // With No as the default button, pressing Enter at once keeps the line.
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(filas(), todas);

    d.clear();
    d.answer(ui::Answer::Yes);
    // The key is read while the row still exists. The later check by id_carrera then proves that
    // this very row went, and not just one that looks like it.
    const qlonglong clave = scalar(QStringLiteral("select id_carrera from carreras_remate where carrera = 2 and "
                                                  "nu_caballo = 2 and id_ch = 1")).toLongLong();
    db::resetStatementCount();
    QTest::keyClick(m.DataGrid1, Qt::Key_Delete);
    EXPECT_EQ(db::statementCount(), 2);  // the deletion and the list read again
    EXPECT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(filas(), todas - 1);
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate where id_carrera = ?"), {clave}), 0);
    // Horse 2 is gone from centre 1 but remains in centre 2.
    EXPECT_EQ(Lineas(m, {"nu_caballo", "id_ch"}), QStringList({"1|1", "3|1", "1|2", "2|2", "3|2"}));

    // A race list is never deletable.
    m.Command7_Click();
    // Check9 is still ticked here; showing a race list is enough to withdraw the permission.
    EXPECT_FALSE(m.eliminacionPermitida());
    QTest::keyClick(m.DataGrid1, Qt::Key_Delete);
    EXPECT_EQ(filas(), todas - 1);
}

TEST_F(MonitorTest, TwoAdministratorsDeletingOneLineDeleteItOnceAndTheSecondIsTold)
{
    // The windows work through the global conexion_central, so the test stands in for two
    // administrators by switching it before each one acts.
    const db::ConnectionPtr primera = conexion_central;
    const db::ConnectionPtr segunda = db::Connection::create();
    segunda->open(tdb->connectionString());
    w = Abrir();
    conexion_central = segunda;
    otra = Abrir();
    std::array<MarcoMonitorRemate*, 2> monitores = {&Monitor(*w), &Monitor(*otra)};
    std::array<db::ConnectionPtr, 2> conexiones = {primera, segunda};
    // Both list the race and select the same line before either deletes, which leaves the second
    // with a line that will no longer exist.
    for (int k = 0; k < 2; ++k) {
        conexion_central = conexiones[k];
        MarcoMonitorRemate& m = *monitores[k];
        m.Bton_BuscarRemate_Click();
        m.Check9->setChecked(true);
        Elegir(m, QStringLiteral("1"), kNombreHipodromo, kTrebol);
        m.Command6_Click();
        Seleccionar(m, 3, 1);
    }
    const qlonglong antes = count(QStringLiteral("select count(*) from carreras_remate"));
    std::array<std::size_t, 2> mensajes{};
    for (int k = 0; k < 2; ++k) {
        conexion_central = conexiones[k];
        d.clear();
        d.answer(ui::Answer::Yes);
        QTest::keyClick(monitores[k]->DataGrid1, Qt::Key_Delete);
        mensajes[k] = d.messages().size();
        // The second administrator gets the question and then the notice that someone else was
        // first.
        if (k == 1) {
            ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
            EXPECT_TRUE(d.messages()[1].text.contains(QStringLiteral("OTRO ADMINISTRADOR")));
        }
    }
    EXPECT_EQ(mensajes[0], 1u);  // the question only
    EXPECT_EQ(count(QStringLiteral("select count(*) from carreras_remate")), antes - 1);
    // The second list is read again although its own deletion found nothing, so horse 3 disappears
    // from it too.
    EXPECT_EQ(Lineas(*monitores[1], {"nu_caballo"}), QStringList({"1", "2"}));
    conexion_central = primera;
}

}  // namespace
