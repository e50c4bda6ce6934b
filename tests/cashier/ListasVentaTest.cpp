// The sales window's day lists: the clerk's sales and payments of each
// ticket table, the scratched horses of a racetrack in one query, and the
// scratched-horses sheet (its bytes, its date, its failure).
#include "CajeroComun.h"

#include "cashier/ListasVenta.h"
#include "cashier/RegistroCajero.h"
#include "core/ConfImpresora.h"
#include "platform/ui/ListView.h"
#include "platform/ui/RecordsetModel.h"
#include "support/Files.h"
#include "support/Rows.h"
#include "support/VistaVenta.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QDateEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

using testing_support::Vista;

namespace cajero {
namespace {

// Key of a racetrack that exists only during a test. limpiarPrueba() deletes every race under it,
// so it must not be the key of a demo racetrack.
constexpr int kPrueba = 9;
const QString kNombrePrueba = QStringLiteral("HIPÓDROMO DE PRUEBA");

// Each test stores tickets or horses, opens the sales window with abrir() and presses its buttons.
// Command10 and Command12 fill DataGrid1 with sales or payments, Command7 fills ListView1 with
// scratched horses and Command8 prints them.
class ListasVentaTest : public CajeroFixture {
protected:
    void SetUp() override
    {
        CajeroFixture::SetUp();
        // Clears the test key before the insert, in case an interrupted run left its racetrack
        // behind.
        limpiarPrueba();
        testing_support::insertRacetrack(conn(), kPrueba, kNombrePrueba);
        BorrarExtensionesVenta();
        RegistrarCajero();
    }
    void TearDown() override
    {
        w.reset();
        BorrarExtensionesVenta();
        limpiarPrueba();
        // Both are globals that outlive the window. Left as they were, the port would point the
        // next test at a file in a temporary directory already removed.
        imprimir_ticket = 0;
        puerto_impresion.clear();
    }
    void limpiarPrueba()
    {
        // Races go before their racetrack, so no race row is ever left pointing at a deleted one.
        exec(QStringLiteral("DELETE FROM carreras WHERE id_hipodromo = ?"), {kPrueba});
        exec(QStringLiteral("DELETE FROM hipodromos WHERE id_hipodromo = ?"), {kPrueba});
    }

    // Replaces any window opened earlier. A failed load is recorded but doesn't stop the test, so
    // the first failure reported is the one to look at.
    ListasVenta* abrir()
    {
        w = std::make_unique<Form_Venta>();
        EXPECT_TRUE(w->Form_Load());
        ListasVenta* l = ListasVenta::De(*w);
        EXPECT_NE(l, nullptr);
        return l;
    }

    // A horse of the test racetrack on a date.
    void caballo(int carrera, int nu, bool retirado, const QDate& fecha = testing_support::BusinessDate)
    {
        testing_support::insertRaceRow(conn(), {.fecha = fecha,
                                                .carrera = carrera,
                                                .nu_caballo = nu,
                                                .id_hipodromo = kPrueba,
                                                .retirado = retirado ? 1 : 0});
    }

    std::unique_ptr<Form_Venta> w;
};

TEST_F(ListasVentaTest, SalesAndPaymentsOfEachTable)
{
    // The clerk's day: win/place/show tickets of statuses 0-4 (the race
    // number tells them apart), exotic and pick tickets of statuses 0, 2, 3.
    for (int st = 0; st <= 4; ++st)
        boleto({.estatus = st, .cobradoCentimos = 1000 * st, .carrera = 10 + st});
    boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 200, .id_juego = 2, .carrera = 20});
    boleto({.estatus = 2, .cobradoCentimos = 3000, .montoCentimos = 200, .id_juego = 6, .carrera = 22});
    boleto({.estatus = 3, .cobradoCentimos = 200, .montoCentimos = 200, .id_juego = 4, .carrera = 23});
    // Never listed: tickets of yesterday paid today, another clerk's.
    const Boleto ayer = boleto({.estatus = 2, .cobradoCentimos = 500, .carrera = 30, .diasAntes = 1});
    // Paid today but sold yesterday: the payments list also goes by the sale day, so race 30 must
    // not appear in it.
    exec(QStringLiteral("UPDATE ma_principal SET fecha_cobro = ? WHERE numero = ?"), {hoy, ayer.clave});
    boleto({.estatus = 3, .cobradoCentimos = 500, .id_juego = 2, .carrera = 31, .diasAntes = 1});
    boleto({.estatus = 2, .cobradoCentimos = 500, .carrera = 32, .id_usuario = taquilla2});
    boleto({.estatus = 2, .cobradoCentimos = 500, .id_juego = 3, .carrera = 33, .id_usuario = taquilla2});

    ListasVenta* l = abrir();
    const QStringList directa{" CAR. ", " CAB ", " WIN ", " PLACE ", " SHOW ", " HORA ", " ESTATUS ", " COBRADO "};
    const QStringList exoticas{" CARRERA ", " JUGADA ", " MONTO ", " HORA ", " ESTATUS ", " COBRADO "};
    // Payments are the sales narrowed to statuses 2 and 3. Tickets with a prize or a refund still
    // to pay, 1 and 4, stay out even though their cobrado isn't zero.
    const struct {
        const char* caso;
        bool exoticas;
        bool pagos;
        QStringList carreras;  // first column, newest first
        QStringList estatus;
    } casos[] = {
        {"Directa Ventas", false, false, {"14", "13", "12", "11", "10"}, {"4", "3", "2", "1", "0"}},
        {"Directa Pagos", false, true, {"13", "12"}, {"3", "2"}},
        {"Exoticas Ventas", true, false, {"23", "22", "20"}, {"3", "2", "0"}},
        {"Exoticas Pagos", true, true, {"23", "22"}, {"3", "2"}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // Option1[0] stands for the win/place/show table and Option1[1] for the exotics. The
        // choice is made before the count is reset and takes effect with the button.
        l->Option1[c.exoticas ? 1 : 0]->setChecked(true);
        db::resetStatementCount();
        c.pagos ? l->Command12_Click() : l->Command10_Click();
        EXPECT_LE(db::statementCount(), 1);
        const ui::RecordsetModel* m = l->DataGrid1->recordsetModel();
        const QStringList& titulos = c.exoticas ? exoticas : directa;
        ASSERT_EQ(m->columnCount(), titulos.size());
        QStringList vistos, carreras, estatus;
        for (int k = 0; k < m->columnCount(); ++k)
            vistos << m->headerData(k, Qt::Horizontal).toString();
        EXPECT_EQ(vistos, titulos);
        // The two tables have different columns: ESTATUS is the fifth of six in the exotics and
        // the seventh of eight in win/place/show.
        const int colEstatus = c.exoticas ? 4 : 6;
        for (int r = 0; r < m->rowCount(); ++r) {
            carreras << m->text(r, 0);
            estatus << m->text(r, colEstatus);
        }
        // The tickets were stored with rising race numbers, so the newest first means falling
        // ones.
        EXPECT_EQ(carreras, c.carreras);
        EXPECT_EQ(estatus, c.estatus);
    }
    // The values as stored: the play text, the amount's digits.
    EXPECT_EQ(l->DataGrid1->recordsetModel()->text(0, 1), QStringLiteral("E: 1-2"));
    // The grid still holds the last case, exotic payments, whose first row is race 23 with 200
    // céntimos paid.
    EXPECT_EQ(Monto::DeCampo(l->DataGrid1->recordsetModel()->field(0, 5)), M(200));

    // Switching the table shows nothing new until a button is pressed.
    l->Option1[0]->setChecked(true);
    // Six columns, not eight: the option alone must not reload or rename anything.
    EXPECT_EQ(l->DataGrid1->recordsetModel()->columnCount(), exoticas.size());

    // A clerk without tickets: the captions over no rows.
    id_usuario_actual = taquilla2;
    // Removes race 32, the clerk's only win/place/show ticket. The window was opened for another
    // clerk, so the press must use the id_usuario_actual of that moment.
    exec(QStringLiteral("DELETE FROM ma_principal WHERE id_usuario = ?"), {taquilla2.toLongLong()});
    l->Command10_Click();
    EXPECT_EQ(l->DataGrid1->rows(), 0);
    EXPECT_EQ(l->DataGrid1->recordsetModel()->headerData(0, Qt::Horizontal).toString(), QStringLiteral(" CAR. "));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

// A pick's long play text wraps in its JUGADA cell: every column of either
// table stays inside the grid's view, and the play is read whole.
TEST_F(ListasVentaTest, EveryColumnStaysInViewAndALongPlayWraps)
{
    const QString jugada = QStringLiteral("+ 1+ 2+ 3+ 4+ 5+ 6+ 7+ 8 / + 1+ 2+ 3+ 4+ 5+ 6 / + 2+ 4+ 6+ 8+ 10+ 12 / "
                                          "+ 1+ 3+ 5+ 7+ 9+ 11");
    const Boleto pick = boleto({.estatus = 0, .cobradoCentimos = 0, .montoCentimos = 115200, .id_juego = 6});
    // boleto() writes its own short play text, so the long one is put in afterwards through the
    // ticket's key.
    exec(QStringLiteral("UPDATE ma_exoticas SET jugada = ? WHERE id_exotica = ?"), {jugada, pick.clave});
    boleto({.estatus = 2, .cobradoCentimos = 3000, .montoCentimos = 200, .id_juego = 2});
    boleto({.estatus = 1, .cobradoCentimos = 123456, .montoCentimos = 1250});

    ListasVenta* l = abrir();
    w->show();
    // Column widths and row heights are only final once the window is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    Vista(*w).Boton_Buscar->click();
    ui::DataGrid* g = l->DataGrid1;
    // Exotics first, then win/place/show, and exotics once more below: widths fitted to one table
    // must be fitted again when the other, with another number of columns, takes its place.
    for (const int opcion : {1, 0}) {
        SCOPED_TRACE(opcion == 1 ? "Exoticas" : "Directa");
        l->Option1[opcion]->setChecked(true);
        l->Command10_Click();
        ASSERT_GT(g->rows(), 0);
        QApplication::processEvents();  // the view lays out its scroll bars
        int columnas = 0;
        for (int c = 0; c < g->recordsetModel()->columnCount(); ++c)
            columnas += g->isColumnHidden(c) ? 0 : g->columnWidth(c);
        EXPECT_LE(columnas, g->viewport()->width()) << "columns pushed out of the grid's view";
        EXPECT_FALSE(g->horizontalScrollBar()->isVisible())
            << columnas << " px of columns, " << g->viewport()->width() << " px of view";
    }
    l->Option1[1]->setChecked(true);
    l->Command10_Click();
    // The row is found by its full text, so the test doesn't depend on the order. If it stays at
    // -1, the ASSERT ends the test before a row height is asked for.
    int fila = -1;
    for (int r = 0; r < g->rows(); ++r)
        if (g->cellText(r, 1) == jugada)
            fila = r;
    ASSERT_GE(fila, 0);
    // The play laid out in its cell's width needs no more than its row's
    // height.
    const int margen = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1);
    // The rectangle is 10000 high, so only the width limits the text and the result is the height
    // that the wrapped play needs.
    const QRect necesita = QFontMetrics(g->font()).boundingRect(QRect(0, 0, g->columnWidth(1) - margen, 10000),
                                                                Qt::TextWordWrap, jugada);
    // Higher than one line proves that it wrapped; the next check proves that the row grew enough
    // for all its lines.
    EXPECT_GT(g->rowHeight(fila), QFontMetrics(g->font()).height()) << "the play did not wrap";
    EXPECT_LE(necesita.height(), g->rowHeight(fila)) << "the play is cut";
}

TEST_F(ListasVentaTest, ScratchedHorsesOfTheRacetrackInOneQuery)
{
    // Race 2: horses 3, 7 and 11 scratched (entered out of order), 5 runs;
    // race 4: one horse scratched; race 6: none. Yesterday's and another
    // racetrack's scratches are not today's.
    caballo(2, 11, true);
    caballo(2, 3, true);
    caballo(2, 5, false);
    caballo(2, 7, true);
    caballo(4, 1, true);
    caballo(6, 2, false);
    // Race 8 has a scratch only yesterday, so a row for it would mean that the date was ignored.
    caballo(8, 1, true, hoy.addDays(-1));
    ListasVenta* l = abrir();
    l->Combo_Hipodromo3_GotFocus();
    EXPECT_GE(l->Combo_Hipodromo3->findText(kNombrePrueba), 0);
    l->Combo_Hipodromo3->setEditText(kNombrePrueba);
    // Run once before counting, because preparing the statements costs round trips of its own.
    l->Command7_Click();  // prepares its statements
    // Horses are in numeric order, not in the order stored, and joined with commas without spaces.
    // Race 6 has no scratch and gets no row.
    const std::vector<QStringList> esperado{{"2", "3,7,11"}, {"4", "1"}};
    EXPECT_EQ(FilasLista(*l->ListView1), esperado);

    // More races with scratches cost nothing more.
    for (int carrera = 10; carrera < 20; ++carrera)
        caballo(carrera, 1, true);
    db::resetStatementCount();
    l->Command7_Click();
    EXPECT_EQ(db::roundTripCount(), 2) << "the configuration row, the scratched horses";
    // The ten new races join races 2 and 4. A query for each race would have raised the count
    // above with them.
    EXPECT_EQ(l->ListView1->rowCount(), 12);

    // A racetrack without scratches, or a name that is none, empties it.
    for (const QString& nombre : {QStringLiteral("GULFSTREAM PARK"), QStringLiteral("NINGUNO"), QString()}) {
        exec(QStringLiteral("UPDATE carreras SET retirado = 0 WHERE id_hipodromo = 2"));
        // The list is filled again before each name, so a count of 0 shows that the second press
        // emptied it and not that it was already empty.
        l->Combo_Hipodromo3->setEditText(kNombrePrueba);
        l->Command7_Click();
        l->Combo_Hipodromo3->setEditText(nombre);
        l->Command7_Click();
        EXPECT_EQ(l->ListView1->rowCount(), 0) << nombre.toStdString();
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(ListasVentaTest, AFailedReadLeavesTheListsAsTheyWere)
{
    caballo(2, 3, true);
    boleto({.estatus = 0, .cobradoCentimos = 0});
    ListasVenta* l = abrir();
    l->Command10_Click();
    l->Combo_Hipodromo3->setEditText(kNombrePrueba);
    l->Command7_Click();
    ASSERT_EQ(l->DataGrid1->rows(), 1);
    ASSERT_EQ(l->ListView1->rowCount(), 1);
    conexion_central = db::Connection::create();  // never opened: every statement fails
    // The exotics are chosen so that a grid replaced in spite of the failure would show six
    // columns instead of the eight checked below.
    l->Option1[1]->setChecked(true);
    l->Command12_Click();
    l->Command7_Click();
    EXPECT_EQ(l->DataGrid1->rows(), 1);
    EXPECT_EQ(l->DataGrid1->recordsetModel()->columnCount(), 8) << "the win/place/show list stays";
    EXPECT_EQ(l->ListView1->rowCount(), 1);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // The sheet says it.
    l->Command8_Click();
    // Failed list reads stay silent and keep the old rows, but a sheet that can't be printed must
    // be reported. This is the first message of the test.
    EXPECT_EQ(d.messages().size(), 1u);
}

// Fixed values in every field, because the sheet's bytes are compared with a stored file. The
// single digits in the date and the time check the leading zeros, and the races cover one and two
// digits, one horse and several.
DatosImpresionRetirados DatosPrueba()
{
    DatosImpresionRetirados d;
    d.centro = QStringLiteral("CENTRO HÍPICO EL TRÉBOL");
    d.taquilla = QStringLiteral("Teresa Taquilla");
    d.fecha = QDate(2024, 3, 4);
    d.hora = QTime(14, 7, 9);
    d.hipodromo = QStringLiteral("LA RINCONADA");
    d.carreras = {{QStringLiteral("2"), QStringLiteral("3,7,11")}, {QStringLiteral("12"), QStringLiteral("1")}};
    return d;
}

TEST_F(ListasVentaTest, ScratchedSheetRawBytes)
{
    const QTemporaryDir dir;
    // A path used as the port makes the sheet's raw bytes land in a file that the test can read
    // back.
    puerto_impresion = dir.filePath(QStringLiteral("retirados.prn"));
    QString error;
    ASSERT_TRUE(ImprimirRetirados(DatosPrueba(), &error)) << error.toStdString();
    const QByteArray esperado = testing_support::readGolden("cashier", "retirados.prn");
    const QByteArray visto = testing_support::readFile(puerto_impresion);
    // Shown in hexadecimal on failure, since the control bytes of the printer wouldn't be visible
    // as text.
    EXPECT_EQ(visto, esperado) << "expected " << esperado.toHex(' ').toStdString() << "\nsaw      "
                               << visto.toHex(' ').toStdString();

    // No racetrack found: the header, the name as typed, the two dashed lines.
    DatosImpresionRetirados vacio = DatosPrueba();
    vacio.hipodromo = QStringLiteral("NINGUNO");
    vacio.carreras.clear();
    const QStringList lineas = LineasRetirados(vacio);
    // Six header lines, the date and time, the racetrack and two dashed lines. With races, their
    // lines would add to these ten.
    ASSERT_EQ(lineas.size(), 10);
    EXPECT_EQ(lineas.mid(6), (QStringList{"Fecha: 2024-03-04Hora: 14:07:09", "H.: NINGUNO", QString(38, '-'),
                                          QString(38, '-')}));
}

// The height of the first word `palabra` of a PDF (points); 0 when absent.
double AltoPalabra(const QString& pdf, const QString& palabra)
{
    QProcess p;
    // With -bbox pdftotext writes each word with the corners of its box, and the final dash sends
    // that to standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    // A tool that can't start, or takes more than a minute, gives 0 just like a missing word, so
    // callers must check for 0 before they divide by the result.
    if (!p.waitForFinished(60000))
        return 0;
    const QString texto = QString::fromUtf8(p.readAllStandardOutput());
    // Captures the top, the bottom and the text of a word. It is static, so the expression is
    // built once for all the calls.
    static const QRegularExpression re(
        QStringLiteral("<word xMin=\"[-\\d.]+\" yMin=\"([-\\d.]+)\" xMax=\"[-\\d.]+\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(texto); it.hasNext();) {
        const auto m = it.next();
        // The whole word must match, so a caller has to pass a single word as it stands between
        // spaces on the page.
        if (m.captured(3) == palabra)
            return m.captured(2).toDouble() - m.captured(1).toDouble();
    }
    return 0;
}

TEST_F(ListasVentaTest, SheetOnThePagePrinterTitleLargeRacetrackSmall)
{
    const QTemporaryDir dir;
    const AjustesInstalacion antes = Ajustes();
    AjustesInstalacion a = antes;
    a.impresion_pdf = dir.filePath(QStringLiteral("retirados.pdf"));
    FijarAjustes(a);
    puerto_impresion = QStringLiteral("WINDOWS2:");
    const std::int16_t tamano = tamano_letra;
    tamano_letra = 20;
    QString error;
    const bool impreso = ImprimirRetirados(DatosPrueba(), &error);
    // The font size and the settings are global, so they are put back before the ASSERT: a failed
    // ASSERT leaves the test at once and would carry them into the next ones.
    tamano_letra = tamano;
    FijarAjustes(antes);
    ASSERT_TRUE(impreso) << error.toStdString();
    const double titulo = AltoPalabra(a.impresion_pdf, QStringLiteral("MORVIK"));
    const double hipodromo = AltoPalabra(a.impresion_pdf, QStringLiteral("RINCONADA"));
    const double taquilla = AltoPalabra(a.impresion_pdf, QStringLiteral("Teresa"));
    // Also protects the two divisions below from a word that wasn't found.
    ASSERT_GT(hipodromo, 0);
    // 14, 10 and the workstation's 20 points.
    EXPECT_NEAR(titulo / hipodromo, 1.4, 0.15);
    // Ratios are compared because a word's box is taller than its nominal size by a factor of the
    // font, which cancels out: 20 / 10 = 2.0 and 14 / 10 = 1.4. The margins leave room for
    // rounding.
    EXPECT_NEAR(taquilla / hipodromo, 2.0, 0.2);
    EXPECT_GT(AltoPalabra(a.impresion_pdf, QStringLiteral("C(12)")), 0) << "a race line is missing";
}

TEST_F(ListasVentaTest, SheetDatesItsRacesBusinessDayAndSaysAFailure)
{
    caballo(3, 4, true);
    caballo(3, 9, true);
    ListasVenta* l = abrir();
    l->Combo_Hipodromo3->setEditText(kNombrePrueba);
    // Five days back there are no scratches for this racetrack, so using that date would change
    // the printed day and lose the race line as well.
    Vista(*w).DTPicker1->setDate(hoy.addDays(-5));  // the day summary's date: not the sheet's
    const QTemporaryDir dir;
    puerto_impresion = dir.filePath(QStringLiteral("retirados.prn"));
    imprimir_ticket = 0;  // the sheet prints whatever the ticket setting
    l->Command8_Click();
    const QByteArray visto = testing_support::readFile(puerto_impresion);
    const QByteArray fecha = "Fecha: " + hoy.toString(QStringLiteral("yyyy-MM-dd")).toLatin1() + "Hora: ";
    EXPECT_TRUE(visto.contains(fecha)) << visto.toStdString();
    EXPECT_TRUE(visto.contains("C(3) : 4,9\x1b\x19\r\n")) << visto.toStdString();
    // The sheet is written in Latin-1, where the Ó is one byte; in UTF-8 it would be two and this
    // search would fail.
    EXPECT_TRUE(visto.contains(QStringLiteral("H.: HIPÓDROMO DE PRUEBA").toLatin1())) << visto.toStdString();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // The directory doesn't exist, so the file can't be created and the print fails.
    puerto_impresion = dir.filePath(QStringLiteral("no/existe/retirados.prn"));
    l->Command8_Click();
    ASSERT_EQ(d.messages().size(), 1u);
    // Only the fixed beginning is compared, because the text after it depends on the cause of the
    // failure.
    EXPECT_TRUE(d.messages()[0].text.startsWith(QStringLiteral("LA HOJA DE RETIRADOS NO SE IMPRIMIÓ: ")))
        << d.summary().toStdString();
}

}  // namespace
}  // namespace cajero
