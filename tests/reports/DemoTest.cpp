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
#include "reports/CentrosReporte.h"
#include "reports/Form_BoletosEliminados.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/Form_Rpt_Dividendos.h"
#include "reports/RPT_Diario_WIN.h"
#include "support/FixtureBase.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class DemoReportesTest : public testing_support::DialogFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("rep_demo", true);
        tdb->runScript(QStringLiteral("db/demo_boletos.sql"));
        anteriores = new AjustesInstalacion(Ajustes());
        AjustesInstalacion a = *anteriores;
        a.conexion_local = tdb->connectionString();
        a.base_local = tdb->name();
        a.carpeta_reportes = QStringLiteral(MORVIK_SOURCE_DIR "/reports/templates");
        FijarAjustes(a);
        Crear_BDLocal();
    }
    static void TearDownTestSuite()
    {
        delete RPT_Diario_WIN::abierta();
        FijarAjustes(*anteriores);
        delete anteriores;
        DatabaseFixture::TearDownTestSuite();
    }
    void SetUp() override
    {
        tdb->useAsCentral();
        tdb->useAsLocal();
    }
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
    EXPECT_EQ(count(QStringLiteral("select count(*) from rpt_diario where ch <> 'CENTRO HÍPICO EL TRÉBOL'")), 0);
    EXPECT_GT(count(QStringLiteral("select count(*) from rpt_diario")), 0);
    w.boton_Impresion_Click();
    RPT_Diario_WIN* v = RPT_Diario_WIN::abierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE VENTAS"));
    ASSERT_TRUE(v->crViewer->hasDocument()) << d.summary().toStdString();
    EXPECT_EQ(v->crViewer->document().subtotals.size(), 1u);
    QTemporaryDir dir;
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
    ASSERT_GE(t.ListView3->rowCount(), 4);
    EXPECT_EQ(t.ListView3->cell(0, 0), QStringLiteral("taquilla1"));
    EXPECT_EQ(t.ListView3->cell(t.ListView3->rowCount() - 1, 0), QStringLiteral("Total:"));

    Form_BoletosEliminados b;
    b.Form_Load();
    b.Combo_grupo_GotFocus();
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

}  // namespace
