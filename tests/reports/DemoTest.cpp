// The reports on the demo as the run script sets it up (db/demo.sql and
// the ticket day of db/demo_boletos.sql): the manager's daily balance over
// the demo's days, the administrator's balance per window, the cancelled
// ticket and the race resulted today.
#include "core/Ajustes.h"
#include "core/BDLocal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "platform/report/ReportView.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Twips.h"
#include "reports/CentrosReporte.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/Form_Rpt_Dividendos.h"
#include "reports/RPT_Diario_WIN.h"
#include "support/FixtureBase.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QScrollBar>
#include <QDateEdit>
#include <QFileInfo>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Central and local data share one database here, and the tests work on the demo's own rows. What
// a test changes in them is therefore seen by the tests after it.
class DemoReportesTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("rep_demo", true);
        tdb->runScript(QStringLiteral("db/demo_boletos.sql"));
        // The settings are global to the program, so a copy is kept on the heap and put back when
        // the suite ends. The changed copy points the local base at the test database and the
        // reports at the templates in the source tree.
        anteriores = new AjustesInstalacion(Ajustes());
        AjustesInstalacion a = *anteriores;
        a.conexion_local = tdb->connectionString();
        a.base_local = tdb->name();
        a.carpeta_reportes = QStringLiteral(MORVIK_SOURCE_DIR "/reports/templates");
        FijarAjustes(a);
        // The local tables are created after the settings are fixed, so that they go to the test
        // database and not to the installation's own.
        Crear_BDLocal();
    }
    static void TearDownTestSuite()
    {
        // Printing leaves the report window open after its test. It is deleted while the database
        // still exists; if no window is open the pointer is null and delete does nothing.
        delete RPT_Diario_WIN::abierta();
        FijarAjustes(*anteriores);
        delete anteriores;
        // This static function hides the one of the base class, so the base has to be called by
        // name, last, once nothing needs the database.
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        tdb->useAsCentral();
        tdb->useAsLocal();
    }
    // Fills the session's globals straight from the user's row, with no login window. It has to
    // run before Form_Load, which looks at the level.
    static void Entrar(const QString& usuario)
    {
        const auto rs = conn()->query(
            QStringLiteral("select u.nivel, u.id_ch, c.ch from usuarios u join centroshipicos c on c.id_ch = u.id_ch "
                           "where u.usuario = ?"),
            {usuario});
        nivel_usuario_actual = rs->field(0).toString();
        id_ch_actual = rs->field(1).toInt();
        nombre_ch_actual = rs->field(2).toString();
    }
    // The date comes from the server, as do the demo's curdate() values, so a test machine with
    // another clock or time zone still asks for the right days.
    static QDate Hoy() { return conn()->query(QStringLiteral("select curdate()"))->field(0).toDate(); }

    inline static AjustesInstalacion* anteriores = nullptr;
};

TEST_F(DemoReportesTest, TheManagersDailyBalanceShowsHisCentreOnly)
{
    Entrar(QStringLiteral("gerente"));
    Form_RVC_WIN w;
    w.Form_Load();
    EXPECT_TRUE(w.Combo_grupo->isHidden());
    w.DTPicker1->setDate(Hoy().addDays(-10));
    w.DTPicker2->setDate(Hoy());
    w.Command3_Click();
    ASSERT_FALSE(w.boton_Impresion->isHidden()) << d.summary().toStdString();
    EXPECT_EQ(count(QStringLiteral("select count(*) from rpt_diario where ch <> 'EL TRÉBOL'")), 0);
    // Without this, an empty table would satisfy the check above it.
    EXPECT_GT(count(QStringLiteral("select count(*) from rpt_diario")), 0);
    w.boton_Impresion_Click();
    RPT_Diario_WIN* v = RPT_Diario_WIN::abierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE VENTAS"));
    ASSERT_TRUE(v->crViewer->hasDocument()) << d.summary().toStdString();
    // One centre in the rows gives one group, and so a single subtotal.
    EXPECT_EQ(v->crViewer->document().subtotals.size(), 1u);
    QTemporaryDir dir;
    // The answer to the file dialog is set up before exporting, because the export asks for it
    // while it runs.
    d.chooseFile(dir.filePath(QStringLiteral("demo.pdf")));
    v->Btn_Exportar_Click();
    EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("demo.pdf"))).size() > 0);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(DemoReportesTest, AdministratorsListsOfTheDemo)
{
    Entrar(QStringLiteral("admin"));
    Form_RPT_CuadreTaqWIn t;
    t.Form_Load();
    t.Combo_grupo_GotFocus();
    t.Combo_grupo->setCurrentIndex(t.Combo_grupo->findData(1));
    t.DTPicker1->setDate(Hoy().addDays(-10));
    t.Boton_Procesar_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // At least one window row plus the three closing ones: spacer, dashes and total.
    ASSERT_GE(t.ListView3->rowCount(), 4);
    EXPECT_EQ(t.ListView3->cell(0, 0), QStringLiteral("taquilla1"));
    EXPECT_EQ(t.ListView3->cell(t.ListView3->rowCount() - 1, 0), QStringLiteral("Total:"));

    Form_BoletosEliminados b;
    b.Form_Load();
    b.Combo_grupo_GotFocus();
    // Centres are picked by number through the item's data, so the test does not depend on their
    // order in the box.
    b.Combo_grupo->setCurrentIndex(b.Combo_grupo->findData(2));
    b.Boton_Procesar_Click();
    ASSERT_EQ(b.ListView3->rowCount(), 1) << d.summary().toStdString();
    EXPECT_EQ(b.ListView3->cell(0, 9), QStringLiteral("ERROR DE DIGITACION"));
    EXPECT_EQ(b.ListView3->cell(0, 6), QStringLiteral("taquilla2"));

    Form_Rpt_Dividendos r;
    r.Form_Load();
    r.Combo_Hipodromo_GotFocus();
    r.Combo_Hipodromo->setCurrentIndex(r.Combo_Hipodromo->findText(QStringLiteral("GULFSTREAM PARK")));
    r.Boton_Procesar_Click();
    ASSERT_EQ(r.ListView3->rowCount(), 2) << d.summary().toStdString();
    EXPECT_EQ(r.ListView3->rowTexts(0).mid(0, 5), (QStringList{"1", "3", "4,2", "2,4", "1,6"}));
}

// "BOLETOS ELIMINADOS" as an administrator sees it maximised at 1366x768
// (the main window's menu and toolbar above it): every column of the list
// inside the view and every cell whole, the demo's reason "ERROR DE
// DIGITACION" and a longer one included.
TEST_F(DemoReportesTest, TheCancelledListShowsEveryColumnAndReasonWhole)
{
    Entrar(QStringLiteral("admin"));
    // The demo's own reason comes last, so the log is left with the text that the other tests look
    // for.
    for (const char* motivo : {"EL CLIENTE CAMBIO DE CABALLO Y DE CARRERA", "ERROR DE DIGITACION"}) {
        SCOPED_TRACE(motivo);
        exec(QStringLiteral("update bitacora set motivo = ? where id_ch = 2 and fecha = curdate()"),
             {QString::fromLatin1(motivo)});
        Form_BoletosEliminados b;
        // The height is 108 less than the 768 of the screen, which leaves room for the menu and
        // the toolbar.
        b.resize(1366, 660);
        b.show();
        // Column widths and scroll bars are settled only for a window that is really on screen, so
        // the measurements wait for it.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
        b.Form_Load();
        b.Combo_grupo_GotFocus();
        b.Combo_grupo->setCurrentIndex(b.Combo_grupo->findData(2));
        b.Boton_Procesar_Click();
        ASSERT_EQ(b.ListView3->rowCount(), 1) << d.summary().toStdString();
        EXPECT_EQ(b.ListView3->cell(0, 9), QString::fromLatin1(motivo));
        // Layout changes caused by filling the list may still be queued; they are carried out
        // before anything is measured.
        QCoreApplication::processEvents();
        EXPECT_FALSE(b.ListView3->horizontalScrollBar()->isVisible()) << "the columns do not fit the list";
        // Checked from the outside in: the frame within the window, then the list within the
        // frame. Fitting columns would be of no use in a list that is itself cut off.
        EXPECT_TRUE(b.rect().contains(b.Frame_Principal->geometry()));
        EXPECT_TRUE(b.Frame_Principal->rect().contains(b.ListView3->geometry()));
        const QHeaderView* h = b.ListView3->header();
        const QFontMetrics fm(b.ListView3->font());
        for (int k = 0; k < b.ListView3->columnCount(); ++k) {
            const QString cabeza = b.ListView3->headerItem()->text(k);
            SCOPED_TRACE(cabeza.toStdString());
            // Both edges are tested in viewport coordinates, so a column scrolled off to the left
            // fails as well as one running past the right edge.
            EXPECT_GE(h->sectionViewportPosition(k), 0);
            EXPECT_LE(h->sectionViewportPosition(k) + h->sectionSize(k), b.ListView3->viewport()->width());
            // The cell's text and a margin of three pixels on each side.
            EXPECT_LE(fm.horizontalAdvance(b.ListView3->cell(0, k)) + 6, h->sectionSize(k));
        }
    }
}

// The ticked option of "BOLETOS ELIMINADOS" reads: its mark stands out of
// the circle it is drawn in by 4.5:1 at least, measured on the painted
// buttons (the same spot of the ticked and of the unticked one).
TEST_F(DemoReportesTest, TheTickedOptionsMarkCanBeSeen)
{
    Entrar(QStringLiteral("admin"));
    Form_BoletosEliminados b;
    b.resize(1366, 660);
    b.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&b));
    b.Form_Load();
    // Both options take a turn, since ticking one unticks the other and the pair then provides the
    // mark and the empty circle.
    for (int marcada = 0; marcada < 2; ++marcada) {
        SCOPED_TRACE(marcada);
        b.Option1[marcada]->setChecked(true);
        QRadioButton* si = b.Option1[marcada];
        QRadioButton* no = b.Option1[1 - marcada];
        ASSERT_TRUE(si->isChecked() && !no->isChecked());
        QStyleOptionButton o;
        o.initFrom(si);
        // The style is asked where it draws the indicator, so the test does not assume a position
        // or a size for it.
        const QPoint centro = si->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &o, si).center();
        // The point is in logical pixels and the grabbed image in device pixels. At a ratio of 2,
        // a centre of (8, 10) is read at (16, 20).
        const QColor marca = si->grab().toImage().pixelColor(centro * si->devicePixelRatioF());
        const QColor circulo = no->grab().toImage().pixelColor(centro * no->devicePixelRatioF());
        EXPECT_GE(ui::contrast(marca, circulo), ui::MinimumTextContrast)
            << "mark " << marca.name().toStdString() << " in " << circulo.name().toStdString();
        // The caption stays white on the frame's colour.
        EXPECT_GE(ui::contrast(si->palette().color(QPalette::WindowText), b.Frame_Principal->palette().color(QPalette::Window)),
                  ui::MinimumTextContrast);
    }
}

}  // namespace
