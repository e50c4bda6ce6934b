// The report viewer over the report day: kind 1 exported to PDF and read
// back, printing through the same painting, requests while it is open, a
// missing or foreign template.
#include "ReportesComun.h"

#include "platform/report/ReportView.h"
#include "reports/Form_RPT_CuadreTaqWIn.h"
#include "reports/Form_RVC_WIN.h"
#include "reports/RPT_Diario_WIN.h"
#include "reports/Reportes.h"

#include <QDateEdit>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>

using namespace reportes_prueba;

namespace {

// Reads a PDF back as text with the pdftotext program, which must be on the path; "-" sends its
// output to standard output. A failure or a wait of over 30 seconds comes back as text too, so the
// caller's check fails and shows the reason.
QString TextoPdf(const QString& archivo)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), archivo, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed: %1>").arg(QString::fromUtf8(p.readAllStandardError()));
    // Runs of blanks as one, so that a line reads as its cells.
    return QString::fromUtf8(p.readAllStandardOutput()).replace(QRegularExpression(QStringLiteral("[ \t]+")),
                                                                  QStringLiteral(" "));
}

// The viewer is a single window that outlives the form which asked for it, so each test ends by
// deleting it.
class VisorTest : public ReportesFixture {
protected:
    static void SetUpTestSuite() { AbrirSuite("rep_visor"); }
    // Deleting null is harmless, so this also holds for a test that opened no viewer.
    void TearDown() override { delete RPT_Diario_WIN::abierta(); }

    // Runs the daily report from desde to hasta and presses print, which opens or refreshes the
    // viewer. The ASSERT leaves just this helper, not the test, so callers check the viewer or its
    // figures themselves.
    void ProcesarDiario(const QDate& desde, const QDate& hasta)
    {
        Form_RVC_WIN w;
        w.Form_Load();
        w.DTPicker1->setDate(desde);
        w.DTPicker2->setDate(hasta);
        w.Command3_Click();
        ASSERT_FALSE(w.boton_Impresion->isHidden()) << d.summary().toStdString();
        w.boton_Impresion_Click();
    }
};

TEST_F(VisorTest, KindOneExportedToPdfShowsRowsSubtotalsAndTotal)
{
    ProcesarDiario(Vispera, D);
    RPT_Diario_WIN* v = RPT_Diario_WIN::abierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(tipo_reporte, 1);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE VENTAS"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_TRUE(v->crViewer->hasDocument());
    // Totals are in hundredths: 205.00 + 30.00 + 68.50 = 303.50.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("venta")), 30350);
    // The sum of the centres' shares, 20.60 + 4.00 - 26.50 = -1.90.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("por_casa")), -190);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("diario.pdf"));
    d.chooseFile(pdf);
    v->Btn_Exportar_Click();
    ASSERT_EQ(d.fileBoxes().size(), 1u);
    const QString texto = TextoPdf(pdf);
    // Balance is sales less prizes, and the shares are percentages of it, rounded to cents. DR
    // NORTE on the 10th: 155.00 - 59.70 = 95.30, of which 12.50 % is 11.9125, shown as 11,91, and
    // 37.25 % is 35.49925, shown as 35,50. A negative balance gives negative shares.
    for (const char* linea : {
             "REPORTE VENTAS",
             "DESDE: 09-03-2024 HASTA: 10-03-2024",
             "CENTRO HÍPICO FECHA VENTA PREMIOS SALDO % CENTRO % CASA",
             "DR NORTE 09-03-2024 $50,00 $90,00 -$40,00 -$5,00 -$14,90",
             "DR NORTE 10-03-2024 $155,00 $59,70 $95,30 $11,91 $35,50",
             "SUBTOTAL DR NORTE $205,00 $149,70 $55,30 $6,91 $20,60",
             "DR NORTE 10-03-2024 $30,00 $9,99 $20,01 $2,00 $4,00",
             "SUBTOTAL DR NORTE $30,00 $9,99 $20,01 $2,00 $4,00",
             "DR SUR 09-03-2024 $5,00 $0,00 $5,00 $2,00 $2,50",
             "DR SUR 10-03-2024 $63,50 $121,50 -$58,00 -$23,20 -$29,00",
             "SUBTOTAL DR SUR $68,50 $121,50 -$53,00 -$21,20 -$26,50",
             "TOTAL $303,50 $281,19 $22,31 -$12,29 -$1,90",
         })
        EXPECT_TRUE(texto.contains(QString::fromUtf8(linea))) << linea << "\n" << texto.toStdString();
    // The two centres named DR NORTE get a subtotal each, the first closed
    // before the second's row.
    EXPECT_LT(texto.indexOf(QStringLiteral("SUBTOTAL DR NORTE $205,00")),
              texto.indexOf(QStringLiteral("DR NORTE 10-03-2024 $30,00")));

    // Printing paints the same pages (the page printer into the settings'
    // PDF file here).
    AjustesInstalacion a = Ajustes();
    // Sends the printout to a file that can be read back; SetUp clears this setting again before
    // the next test.
    a.impresion_pdf = dir.filePath(QStringLiteral("impreso.pdf"));
    FijarAjustes(a);
    v->Btn_Imprimir_Click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // The text, blanks collapsed, must equal that of the export.
    EXPECT_EQ(TextoPdf(a.impresion_pdf), texto);

    // A cancelled file box writes nothing.
    v->Btn_Exportar_Click();
    // One file was scripted and the first export used it, so this second box returns none. The
    // count is 2 because the dialogs were not cleared in between.
    EXPECT_EQ(d.fileBoxes().size(), 2u);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// Sends three requests to one open viewer, kind 1, kind 2 and kind 1 again; each must replace
// title and totals without opening a second window.
TEST_F(VisorTest, ARequestWhileOpenShowsItsKindAndItsNewFigures)
{
    ProcesarDiario(D, D);
    RPT_Diario_WIN* v = RPT_Diario_WIN::abierta();
    ASSERT_NE(v, nullptr);
    // Day D alone: 155.00 + 30.00 + 63.50 = 248.50.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("venta")), 24850);

    // Kind 2 from the balance per window, the viewer still open.
    Form_RPT_CuadreTaqWIn t;
    t.Form_Load();
    t.Combo_grupo_GotFocus();
    Elegir(t.Combo_grupo, Sur);
    t.DTPicker1->setDate(D);
    t.Boton_Procesar_Click();
    t.boton_Impresion_Click();
    EXPECT_EQ(RPT_Diario_WIN::abierta(), v) << "one viewer";
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE RESULTADOS TAQUILLA"));
    EXPECT_EQ(v->crViewer->document().title, QStringLiteral("REPORTE RESULTADOS TAQUILLA"));
    // The windows of Sur: b1 sells 55.50 and the long login 1.00, together 56.50. W10 is left out,
    // its seller being of another centre.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("venta")), 5650);
    // 56.50 less the 121.50 of prizes is -65.00.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("saldo")), -6500);

    // Kind 1 again over other dates: the new figures.
    ProcesarDiario(Vispera, Vispera);
    EXPECT_EQ(RPT_Diario_WIN::abierta(), v);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE VENTAS"));
    // The two tickets of the day before, 50.00 + 5.00.
    EXPECT_EQ(v->crViewer->document().totals.value(QStringLiteral("venta")), 5500);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// Points the template folder at an empty directory, then writes two templates there and reloads
// the open viewer with each.
TEST_F(VisorTest, AMissingOrForeignTemplateIsSaidAndTheViewerStaysEmpty)
{
    QTemporaryDir dir;
    AjustesInstalacion a = Ajustes();
    a.carpeta_reportes = dir.path();
    FijarAjustes(a);
    ProcesarDiario(D, D);
    RPT_Diario_WIN* v = RPT_Diario_WIN::abierta();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("REPORTE VENTAS"));
    // The window opens with its title but without a document, and export is disabled since there
    // is nothing to write.
    EXPECT_FALSE(v->crViewer->hasDocument());
    EXPECT_FALSE(v->Btn_Exportar->isEnabled());
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text,
              QStringLiteral("El archivo de reporte no se encuentra, restáurelo de los discos de instalación"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(d.messages()[0].title, ui::applicationTitle());

    // A template that names a table outside the fixed list reads nothing.
    QFile f(dir.filePath(QStringLiteral("diario.tpl")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // usuarios does exist in this database, so the refusal has to come from the list of allowed
    // tables and not from a failed query. The message must name the table.
    f.write("title: X\nsource: usuarios\ncolumn: U | usuario | 2000\n");
    f.close();
    d.clear();
    // Reloads the viewer already open, which reads the template from disk again.
    v->Form_Load();
    EXPECT_FALSE(v->crViewer->hasDocument());
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_TRUE(d.messages()[0].text.contains(QStringLiteral("usuarios"))) << d.summary().toStdString();

    // Its parameters: "Parametro1" the empty text, "Parametro2" 0.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The brackets make an empty parameter visible: the header must come out as "[] [0]".
    f.write("title: X\nsource: rpt_diario\nheader: [{Parametro1}] [{Parametro2}]\n"
            "column: C | ch | 2000\nparameter: Parametro1\nparameter: Parametro2\n");
    f.close();
    d.clear();
    v->Form_Load();
    ASSERT_TRUE(v->crViewer->hasDocument()) << d.summary().toStdString();
    bool visto = false;
    // The header is painted as an item of the first page, so its text is looked for there.
    for (const report::Item& it : v->crViewer->document().pages[0].items)
        visto = visto || it.text == QStringLiteral("[] [0]");
    EXPECT_TRUE(visto);
}

}  // namespace
