// The race-card window driven offscreen: entering horses through its keys
// and buttons, the name list, the horse rows' actions on a card with gaps,
// the race deletion and the purges, and its place in the main window.
#include "CarrerasComun.h"
#include "app/Ventanas.h"
#include "core/MenuPrincipal.h"
#include "core/ModuloDatos.h"
#include "core/Sesion.h"
#include "masterdata/Form_Carreras.h"
#include "racecontrol/RetiroCaballo.h"
#include "masterdata/RegistroCarreras.h"
#include "platform/ui/RecordsetModel.h"
#include "platform/ui/Twips.h"
#include "support/FixtureBase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace carreras_test;
using testing_support::ScriptedDialogs;

namespace {

// Drives the race-card window with synthetic keys and clicks, or by calling its handlers, and then
// compares what the controls show with what the tables hold. SetUp builds a new window over
// emptied race rows; elegir sets racetrack, date and race, entrar carries a name from the search
// box to the chosen box along with a proposed number, and Boton_Aceptar stores the horse.
// ScriptedDialogs collects the messages, so an empty list means that the window said nothing. Much
// of the behaviour hangs on the keyboard focus, so the window must be active and focus changes are
// often followed by processEvents.
const QDate D(2031, 3, 10);
// The window is given the racetrack by name and the read-backs ask by key, so this must be the
// name of the row whose key is Rinconada.
const QString kRinconada = QStringLiteral("LA RINCONADA");

// Base and Text are the palette roles that entry fields and lists paint with. The colour name,
// such as #ffffff, compares as text and can be read in a failure.
QString colorFondo(QWidget* w) { return w->palette().color(QPalette::Base).name(); }
QString colorTexto(QWidget* w) { return w->palette().color(QPalette::Text).name(); }
// The number holds blue, green and red from high to low byte: 0x000000FF is red, and 0x0080FFFF is
// #ffff80, a light yellow.
QString bgr(quint32 v) { return ui::colorBgr(v).name(); }

class CarrerasVentanaTest : public testing_support::DatabaseFixture {
protected:
    static void SetUpTestSuite()
    {
        OpenSuiteDatabase("md_carreras_vent", true);
        RegistrarRetiroCaballos();
    }
    void SetUp() override
    {
        tdb->useAsCentral();
        SinCarreras(conn());
        w = new Form_Carreras();
        // Called by hand, before the window is shown, because no main window opens the form here.
        w->Form_Load();
        w->show();
        w->activateWindow();
        // Qt gives the keyboard focus only within the active window; without it hasFocus stays
        // false and the focus handlers do not run. A failed ASSERT in SetUp keeps the test body
        // from running.
        ASSERT_TRUE(QTest::qWaitForWindowActive(w)) << "the window never became active";
    }
    // TearDown also runs after a failed SetUp. A form that is already gone leaves the QPointer
    // null, and deleting null does nothing.
    void TearDown() override { delete w.data(); }

    // The left-hand choice: racetrack, date and race.
    void elegir(const QString& hipodromo, const QDate& fecha, int carrera)
    {
        // Only sets the texts. That is not a choice from the race list, so the horse rows stay as
        // they are until a test calls MostrarCarrera.
        w->Combo_Hipodromo->setEditText(hipodromo);
        w->DTPicker1->setDate(fecha);
        w->Combo_Carreras->setEditText(QString::number(carrera));
    }
    // Types a name in the search box, presses Enter, then saves.
    void entrar(const QString& tecleado)
    {
        // Cleared first, because keyClicks adds to the text already there. Enter is the last step
        // of this helper; pressing Boton_Aceptar is left to the test.
        w->Text_caballo->clear();
        QTest::keyClicks(w->Text_caballo, tecleado);
        QTest::keyClick(w->Text_caballo, Qt::Key_Return);
    }
    // Rows with neither number nor name are skipped without a mark, so a position in this list is
    // the row's index only while the rows are filled from the top without gaps.
    QStringList filas()
    {
        QStringList out;
        for (int i = 0; i < Form_Carreras::Filas; ++i)
            if (!w->Label_numero[i]->text().isEmpty() || !w->Label_caballos[i]->text().isEmpty())
                out << QStringLiteral("%1=%2").arg(w->Label_numero[i]->text(), w->Label_caballos[i]->text());
        return out;
    }
    // Horses 1, 2 and 5 stand in rows 0, 1 and 2. In the last row neither the index nor the index
    // plus one is the horse's number, so an action that confuses them changes the wrong horse or
    // none. The ASSERT at the end leaves only this helper, not the test that called it.
    void cartaConHueco()
    {
        Caballo(conn(), D, Rinconada, 4, 1, QStringLiteral("ALFA"));
        Caballo(conn(), D, Rinconada, 4, 2, QStringLiteral("BRAVO"));
        Caballo(conn(), D, Rinconada, 4, 5, QStringLiteral("ECO"));
        elegir(kRinconada, D, 4);
        w->MostrarCarrera();
        ASSERT_EQ(filas(), (QStringList{QStringLiteral("1=ALFA"), QStringLiteral("2=BRAVO"), QStringLiteral("5=ECO")}));
    }

    QPointer<Form_Carreras> w;
};

TEST_F(CarrerasVentanaTest, FirstHorseOfANewRaceThroughTheKeys)
{
    // Lives until the end of the test, so a message raised by any step is collected and can be
    // checked.
    ScriptedDialogs d;
    elegir(kRinconada, D, 3);
    QTest::keyClicks(w->Text_caballo, QStringLiteral("rayo de luz!"));
    EXPECT_EQ(w->Text_caballo->text(), QStringLiteral("RAYO DE LUZ")) << "upper case, the refused key dropped";
    QTest::keyClick(w->Text_caballo, Qt::Key_Return);
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RAYO DE LUZ"));
    // The race has no rows yet, so the count plus one is 1.
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("1"));
    EXPECT_TRUE(w->Boton_Aceptar->isEnabled());
    EXPECT_TRUE(w->Command1->isEnabled()) << "the focus reached a non-empty Text_CaballoSel";
    EXPECT_TRUE(w->Text_CaballoSel->hasFocus());
    EXPECT_EQ(w->Text_CaballoSel->selectedText(), QStringLiteral("RAYO DE LUZ"));

    // Enter walks through the form: from the chosen name to the number, and from there to the save
    // button.
    QTest::keyClick(w->Text_CaballoSel, Qt::Key_Return);
    EXPECT_TRUE(w->Text_nucab->hasFocus());
    QTest::keyClick(w->Text_nucab, Qt::Key_Return);
    EXPECT_TRUE(w->Boton_Aceptar->hasFocus());
    // Enter on the focused button saves.
    QTest::keyClick(w->Boton_Aceptar, Qt::Key_Return);
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());

    EXPECT_EQ(Carta(conn(), D, Rinconada, 3), QStringLiteral("1:RAYO DE LUZ:0"));
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where hora = '12:00:00'")), 1)
        << "the post time combos at their design values";
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("RAYO DE LUZ")});
    EXPECT_EQ(filas(), QStringList{QStringLiteral("1=RAYO DE LUZ")});
    // The save carries date and race over to the right-hand side, whose grid then lists the same
    // race.
    EXPECT_EQ(w->DTPicker2->date(), D);
    EXPECT_EQ(w->Combo_Carreras2->currentText(), QStringLiteral("3"));
    ASSERT_EQ(w->DataGrid_Carrera2->rows(), 1);
    EXPECT_EQ(w->DataGrid_Carrera2->cellText(0, 2), QStringLiteral("RAYO DE LUZ"));
    EXPECT_EQ(w->DataGrid_Carrera2->cellText(0, 3), QStringLiteral("12:00:00"));
    EXPECT_TRUE(w->DataGrid_Carrera2->isColumnHidden(0)) << "the key column is 1 twip wide";
    const auto* m = w->DataGrid_Carrera2->recordsetModel();
    QStringList captions;
    for (int c = 0; c < 4; ++c)
        captions << m->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral(" ID "), QStringLiteral(" Nº "), QStringLiteral(" CABALLO "),
                                     QStringLiteral(" HORA ")}));
    EXPECT_FALSE(w->Boton_Aceptar->isEnabled());
    EXPECT_TRUE(w->Text_caballo->text().isEmpty());
    EXPECT_TRUE(w->Text_caballo->hasFocus());
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RAYO DE LUZ")) << "keeps its text";
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("1")) << "keeps its text";
    EXPECT_EQ(w->DataGrid_Carrera->rows(), 1) << "the cleared search lists every name";

    // The second horse, with its own post time: proposed number 2.
    w->Combo_Tiempo[0]->setEditText(QStringLiteral("00"));
    // An empty minute counts as 0, whereas a text that is not a whole number is refused, as the
    // test of refused entries shows.
    w->Combo_Tiempo[1]->setEditText(QStringLiteral(""));
    entrar(QStringLiteral("luna"));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("2"));
    // click() does nothing on a disabled button, so this also relies on entrar having brought the
    // focus to a non-empty Text_CaballoSel, which enables the button.
    w->Boton_Aceptar->click();
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());
    EXPECT_EQ(Carta(conn(), D, Rinconada, 3), QStringLiteral("1:RAYO DE LUZ:0,2:LUNA:0"));
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where caballo = 'LUNA' and hora = '00:00:00'")),
              1)
        << "hour 00 and an empty minute store 00:00:00";
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("1=RAYO DE LUZ"), QStringLiteral("2=LUNA")}));
}

TEST_F(CarrerasVentanaTest, EachHorseKeepsThePostTimeChosenWhenItWasSaved)
{
    ScriptedDialogs d;
    elegir(kRinconada, D, 8);
    const struct {
        QString hora, minuto, guardada;
    } casos[] = {
        {QStringLiteral("12"), QStringLiteral("00"), QStringLiteral("12:00:00")},
        {QStringLiteral("00"), QStringLiteral("00"), QStringLiteral("00:00:00")},
        {QStringLiteral("23"), QStringLiteral("59"), QStringLiteral("23:59:00")},
        {QStringLiteral("7"), QStringLiteral("5"), QStringLiteral("07:05:00")},
    };
    int numero = 0;
    for (const auto& c : casos) {
        w->Combo_Tiempo[0]->setEditText(c.hora);
        w->Combo_Tiempo[1]->setEditText(c.minuto);
        // The increment happens here; the number field on the next line then uses the same value,
        // so horse and number stay in step.
        w->Text_CaballoSel->setText(QStringLiteral("HORA %1").arg(++numero));
        w->Text_nucab->setText(QString::number(numero));
        // Enabled by hand in every pass, because each save disables the button and the fields are
        // filled here without moving the focus.
        w->Boton_Aceptar->setEnabled(true);
        w->Boton_Aceptar->click();
    }
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());
    auto rs = conn()->query(QStringLiteral("select hora from carreras where fecha = ? and id_hipodromo = ? and "
                                           "carrera = 8 order by nu_caballo"),
                            {D, Rinconada});
    QStringList horas, esperadas;
    for (; !rs->eof(); rs->moveNext())
        horas << rs->field(0).toString();
    for (const auto& c : casos)
        esperadas << c.guardada;
    // All four are compared after the last save. If a save set the time for the whole race, every
    // row would read 07:05:00.
    EXPECT_EQ(horas, esperadas) << "no save aligns the earlier horses' post times";
}

TEST_F(CarrerasVentanaTest, ProposalOnACardWithGapsIsTheNextFreeNumber)
{
    cartaConHueco();
    entrar(QStringLiteral("nuevo"));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("4")) << "three rows: 4, which is free";
    // Inserted without the window's knowledge, so the next proposal is right only if it is worked
    // out from the database and not from the rows on screen.
    Caballo(conn(), D, Rinconada, 4, 4, QStringLiteral("DELTA"));
    entrar(QStringLiteral("nuevo"));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("6")) << "four rows, 5 taken: the next free";
    // Typing in the race list empties the proposal.
    QTest::keyClicks(w->Combo_Carreras, QStringLiteral("1"));
    EXPECT_TRUE(w->Text_nucab->text().isEmpty());
}

TEST_F(CarrerasVentanaTest, ANumberTypedTwiceIsRefusedWithAClearMessage)
{
    cartaConHueco();
    ScriptedDialogs d;
    entrar(QStringLiteral("intruso"));
    // Replaces the proposed 4 with the number that ECO already holds.
    w->Text_nucab->setText(QStringLiteral("5"));
    w->Boton_Aceptar->click();
    // The lines below read messages()[0], which exists only if this holds.
    ASSERT_EQ(d.messages().size(), 1u) << S(d.summary());
    EXPECT_EQ(d.messages()[0].text,
              QStringLiteral("EL CABALLO Nº 5 YA ESTÁ EN LA CARRERA 4 DE ESTE HIPÓDROMO Y FECHA. ESCRIBA OTRO NÚMERO"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_TRUE(w->Text_nucab->hasFocus());
    // With the refused number selected, the next digits typed replace it.
    EXPECT_EQ(w->Text_nucab->selectedText(), QStringLiteral("5"));
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:0"));
    EXPECT_FALSE(Nombres(conn()).contains(QStringLiteral("INTRUSO")));
    EXPECT_EQ(filas().size(), 3);
}

TEST_F(CarrerasVentanaTest, ChoosingARaceFromTheListShowsItsHorsesAndKeepsTheNumber)
{
    // Race 1 has two horses, race 2 three and race 3 four, so the number of rows shown is enough
    // to tell which race is on screen.
    for (int carrera = 1; carrera <= 3; ++carrera)
        for (int n = 1; n <= carrera + 1; ++n)
            Caballo(conn(), D, Rinconada, carrera, n, QStringLiteral("C%1-%2").arg(carrera).arg(n));
    elegir(kRinconada, D, 1);
    // The proposals for these races would be 3, 4 and 5. A 7 found later was therefore kept and
    // not worked out again.
    w->Text_nucab->setText(QStringLiteral("7"));

    // From the drop-down list with the mouse: race 2.
    w->Combo_Carreras->showPopup();
    // Lets the list finish opening, so that visualRect below has a laid-out entry to measure.
    QApplication::processEvents();
    QAbstractItemView* lista = w->Combo_Carreras->view();
    // Index 1 is the second entry, race 2. The rectangle is used again further down, when the list
    // is opened a second time.
    const QRect r = lista->visualRect(w->Combo_Carreras->model()->index(1, 0));
    // Goes to the viewport, because that is the widget which receives the mouse in an item view
    // and visualRect is in its coordinates.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("2"));
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("1=C2-1"), QStringLiteral("2=C2-2"), QStringLiteral("3=C2-3")}));
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("7")) << "a choice from the list keeps the number";

    // With the arrow key: the next entry, race 3.
    w->Combo_Carreras->setFocus();
    // On a closed list the arrow key picks the neighbouring entry. That counts as a choice, so the
    // rows follow and the number stays.
    QTest::keyClick(w->Combo_Carreras, Qt::Key_Down);
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("3"));
    EXPECT_EQ(filas().size(), 4);
    EXPECT_EQ(w->Text_nucab->text(), QStringLiteral("7")) << "a choice from the list keeps the number";

    // Typing empties it and shows no other race, neither on Enter nor on
    // leaving the list.
    w->Combo_Carreras->lineEdit()->selectAll();
    QTest::keyClicks(w->Combo_Carreras, QStringLiteral("1"));
    // The typed text equals an entry of the list, yet that alone must not count as choosing race
    // 1.
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("1"));
    EXPECT_TRUE(w->Text_nucab->text().isEmpty()) << S(w->Text_nucab->text());
    QTest::keyClick(w->Combo_Carreras, Qt::Key_Return);
    // Leaving the field is the other moment at which an editable combo might take its text for a
    // choice.
    w->Text_caballo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(w->Combo_Carreras->currentText(), QStringLiteral("1"));
    EXPECT_EQ(filas().size(), 4) << "the rows still show race 3: " << S(filas().join(QLatin1Char(' ')));

    // Opening the list after typing and choosing the typed entry is a choice.
    w->Combo_Carreras->setFocus();
    w->Combo_Carreras->lineEdit()->selectAll();
    QTest::keyClicks(w->Combo_Carreras, QStringLiteral("2"));
    w->Combo_Carreras->showPopup();
    QApplication::processEvents();
    // The entry equals the text already typed, so nothing changes in the combo; the choice itself
    // has to bring the rows of race 2.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, r.center());
    QApplication::processEvents();
    EXPECT_EQ(filas().size(), 3) << "race 2: " << S(filas().join(QLatin1Char(' ')));
    w->Text_caballo->setFocus();
}

TEST_F(CarrerasVentanaTest, EntriesThatCannotBeStoredAreRefusedAndStoreNothing)
{
    struct Caso {
        QString hipodromo, carrera, nombre, numero, hora, minuto, mensaje;
    } casos[] = {
        {QString(), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("DEBE SELECCIONAR UN HIPODROMO")},
        {QStringLiteral("TODOS"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("DEBE SELECCIONAR UN HIPODROMO")},
        {QStringLiteral("HIPODROMO INEXISTENTE"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"),
         QStringLiteral("12"), QStringLiteral("00"), QStringLiteral("DEBE SELECCIONAR UN HIPODROMO")},
        {kRinconada, QString(), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("00"),
         QStringLiteral("DEBE SELECCIONAR EL NÚMERO DE LA CARRERA")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("  "), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("DEBE ESCRIBIR EL NOMBRE DEL CABALLO")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QString(), QStringLiteral("12"), QStringLiteral("00"),
         QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("tres"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("2,5"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("0"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("24"),
         QStringLiteral("00"), QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("60"), QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA")},
        // Race, horse and time are whole numbers: a fraction or a letter is
        // refused, never cut to its leading digits.
        {kRinconada, QStringLiteral("2.0"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("DEBE SELECCIONAR EL NÚMERO DE LA CARRERA")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1,0"), QStringLiteral("12"),
         QStringLiteral("00"), QStringLiteral("EL NÚMERO DEL CABALLO DEBE SER UN NÚMERO ENTERO MAYOR QUE 0")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("7.5"),
         QStringLiteral("00"), QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA")},
        {kRinconada, QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("12"),
         QStringLiteral("3a"), QStringLiteral("LA HORA DE LA CARRERA NO ES VÁLIDA")},
    };
    for (const auto& c : casos) {
        // New for each case, so the list holds just the message of this save and index 0 is the
        // right one.
        ScriptedDialogs d;
        w->Combo_Hipodromo->setEditText(c.hipodromo);
        w->DTPicker1->setDate(D);
        w->Combo_Carreras->setEditText(c.carrera);
        w->Text_CaballoSel->setText(c.nombre);
        w->Text_nucab->setText(c.numero);
        w->Combo_Tiempo[0]->setEditText(c.hora);
        w->Combo_Tiempo[1]->setEditText(c.minuto);
        w->Boton_Aceptar->setEnabled(true);
        w->Boton_Aceptar->click();
        const std::string caso = S(c.mensaje + QStringLiteral(" / ") + c.hipodromo + QStringLiteral(" / ") + c.numero);
        ASSERT_EQ(d.messages().size(), 1u) << caso << ": " << S(d.summary());
        EXPECT_EQ(d.messages()[0].text, c.mensaje) << caso;
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS")) << caso;
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << caso;
        // The save disables the button; only the focus reaching a
        // non-empty Text_CaballoSel (the blank-name case) enables it again.
        EXPECT_EQ(w->Boton_Aceptar->isEnabled(), w->Text_CaballoSel->hasFocus()) << caso;
        // Nothing is cleared between the cases, so a row stored by one of them would show in every
        // later one as well.
        EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 0) << caso;
        EXPECT_TRUE(Nombres(conn()).isEmpty()) << caso;
    }
}

TEST_F(CarrerasVentanaTest, NameListSearchClickAndTheSecondGesture)
{
    for (const char* n : {"RAYO DE LUZ", "EL RAYO", "LUNA"})
        conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values (?, ?)"), {QString::fromUtf8(n), D});
    QTest::keyClicks(w->Text_caballo, QStringLiteral("ray"));
    // EL RAYO and RAYO DE LUZ contain RAY; LUNA does not.
    ASSERT_EQ(w->DataGrid_Carrera->rows(), 2);
    EXPECT_EQ(w->DataGrid_Carrera->recordsetModel()->headerData(0, Qt::Horizontal).toString(),
              QStringLiteral(" CABALLO "));
    EXPECT_EQ(w->caballo_seleccionado, QStringLiteral("EL RAYO")) << "the first name found";

    // A click on the second row chooses it.
    const QRect r = w->DataGrid_Carrera->visualRect(w->DataGrid_Carrera->recordsetModel()->index(1, 0));
    // The first row was chosen by the search, so the second shows that the click made the choice.
    QTest::mouseClick(w->DataGrid_Carrera->viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w->caballo_seleccionado, QStringLiteral("RAYO DE LUZ"));
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RAYO DE LUZ"));
    EXPECT_TRUE(w->Text_CaballoSel->hasFocus());

    // Enter in the grid: the current name, or the typed text when nothing
    // was found.
    w->DataGrid_Carrera->setFocus();
    QTest::keyClick(w->DataGrid_Carrera, Qt::Key_Return);
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("RAYO DE LUZ"));
    w->Text_caballo->clear();
    QTest::keyClicks(w->Text_caballo, QStringLiteral("potro nuevo"));
    EXPECT_EQ(w->DataGrid_Carrera->rows(), 0);
    // Clearing the box listed every name again and chose the first, EL RAYO, in place of the
    // clicked one. No name contains a P, so from the first key on the list is empty and the choice
    // stays.
    EXPECT_EQ(w->caballo_seleccionado, QStringLiteral("EL RAYO")) << "nothing found keeps the choice";
    w->DataGrid_Carrera->setFocus();
    // With no row in the grid, Enter takes the typed text, raised to upper case by the search box,
    // and not caballo_seleccionado, which still holds EL RAYO.
    QTest::keyClick(w->DataGrid_Carrera, Qt::Key_Return);
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("POTRO NUEVO"));
    EXPECT_TRUE(w->Text_CaballoSel->hasFocus());
}

TEST_F(CarrerasVentanaTest, RacetrackListHoldsTheRacetracksRacingTodayAndTodos)
{
    w->Combo_Hipodromo->setEditText(kRinconada);
    // Moves the focus away first, because setting it on a widget that already has it sends no
    // focus event.
    w->Text_caballo->setFocus();
    QApplication::processEvents();
    w->Combo_Hipodromo->setFocus();
    QApplication::processEvents();
    QStringList lista;
    for (int i = 0; i < w->Combo_Hipodromo->count(); ++i)
        lista << w->Combo_Hipodromo->itemText(i);
    EXPECT_EQ(lista, (QStringList{QStringLiteral("GULFSTREAM PARK"), kRinconada, QStringLiteral("TODOS")}));
    EXPECT_EQ(w->Combo_Hipodromo->currentText(), kRinconada) << "the choice stays";
    EXPECT_EQ(colorFondo(w->Combo_Hipodromo), bgr(0x0080FFFF));
    w->Text_caballo->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colorFondo(w->Combo_Hipodromo), bgr(0x00FFFFFF));
}

TEST_F(CarrerasVentanaTest, SearchFieldsAndGridWearTheFocusColour)
{
    // The element type is written out because the pointers are of different classes, from which no
    // common type would be deduced.
    for (QWidget* c : std::initializer_list<QWidget*>{w->Text_caballo, w->Text_CaballoSel, w->DataGrid_Carrera}) {
        const std::string nombre = S(c->objectName());
        c->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colorFondo(c), bgr(0x0080FFFF)) << nombre << " with the focus";
        // Text_nucab is not among the fields of the loop, so moving there takes the focus from
        // each of them.
        w->Text_nucab->setFocus();
        QApplication::processEvents();
        EXPECT_EQ(colorFondo(c), bgr(0x00FFFFFF)) << nombre << " after losing it";
    }
}

TEST_F(CarrerasVentanaTest, ScratchAndReinstateActOnTheHorseTheRowShows)
{
    cartaConHueco();
    // Row 2 shows horse 5, so the mark must land on ECO and leave numbers 1 and 2 alone.
    QTest::mouseClick(w->Bton_Ret[2], Qt::LeftButton);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:1"));
    EXPECT_EQ(w->Label_caballos[2]->text(), QStringLiteral(" R E T I R A D O "));
    EXPECT_EQ(colorFondo(w->Label_caballos[2]), bgr(0x000000FF));
    EXPECT_EQ(colorTexto(w->Label_caballos[2]), bgr(0x00000000));
    // Only the scratched row turns red; the row above keeps its white background.
    EXPECT_EQ(colorFondo(w->Label_caballos[1]), bgr(0x00FFFFFF));

    // A double-click delivers the click and then the double-click: the
    // horse ends running.
    QTest::mouseDClick(w->Bton_Ret[1], Qt::LeftButton);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:1"));
    // Called without the click that a real double-click delivers first, so this shows the second
    // half by itself: it reinstates a horse that was already scratched.
    w->Bton_Ret_DblClick(2);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:0"));
    EXPECT_EQ(w->Label_caballos[2]->text(), QStringLiteral("ECO"));
    EXPECT_EQ(colorFondo(w->Label_caballos[2]), bgr(0x00FFFFFF));
    EXPECT_EQ(colorTexto(w->Label_caballos[2]), bgr(0x00000000));

    // Empty rows have no horse.
    w->Bton_Ret_Click(3);
    // Rows 3 and 10 lie below the three horses shown. Their handlers must stop there without
    // changing a stored row.
    w->Bton_Eliminar_Click(10);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:0"));
    EXPECT_EQ(filas().size(), 3);
}

TEST_F(CarrerasVentanaTest, ARealDoubleClickScratchesThenReinstates)
{
    cartaConHueco();
    // Leaves the horse scratched before the double-click. The test above starts one from a running
    // horse; both must end with the horse running.
    QTest::mouseClick(w->Bton_Ret[0], Qt::LeftButton);
    ASSERT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:1,2:BRAVO:0,5:ECO:0"));
    // press, release (click: scratched), double-click (reinstated), release.
    QTest::mouseDClick(w->Bton_Ret[0], Qt::LeftButton);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO:0"));
    EXPECT_EQ(w->Label_caballos[0]->text(), QStringLiteral("ALFA"));
}

TEST_F(CarrerasVentanaTest, RenameAndDeleteActOnTheHorseTheRowShows)
{
    cartaConHueco();
    w->Label_caballos[2]->setFocus();
    // Changing the text stores nothing by itself; Enter on the row writes the name.
    w->Label_caballos[2]->setText(QStringLiteral("ECO VELOZ"));
    QTest::keyClick(w->Label_caballos[2], Qt::Key_Return);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,2:BRAVO:0,5:ECO VELOZ:0"));
    EXPECT_TRUE(w->Label_caballos[3]->hasFocus()) << "Enter moves to the next row";
    EXPECT_TRUE(Nombres(conn()).isEmpty()) << "a rename leaves caballos alone";

    // Entered only now, after the check that the rename added no name, so the delete below has a
    // name it could wrongly take away.
    conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values ('BRAVO', ?)"), {D});
    QTest::mouseClick(w->Bton_Eliminar[1], Qt::LeftButton);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,5:ECO VELOZ:0"));
    EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("BRAVO")}) << "the deleted horse's name stays";
    EXPECT_EQ(filas(), (QStringList{QStringLiteral("1=ALFA"), QStringLiteral("5=ECO VELOZ")}));
    // Row 1 now shows horse 5, and its actions follow.
    w->Bton_Ret_Click(1);
    // Horse 5 moved from row 2 to row 1. The keys behind the rows must be reloaded together with
    // the labels, or this click would address the deleted BRAVO.
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:0,5:ECO VELOZ:1"));
}

TEST_F(CarrerasVentanaTest, EnterOnAScratchedRowKeepsTheStoredName)
{
    Caballo(conn(), D, Rinconada, 4, 1, QStringLiteral("ALFA"), 1);
    Caballo(conn(), D, Rinconada, 4, 2, QStringLiteral("BRAVO"));
    elegir(kRinconada, D, 4);
    w->MostrarCarrera();
    ASSERT_EQ(w->Label_caballos[0]->text(), QStringLiteral(" R E T I R A D O "));
    // 13 is the code of Enter. The row shows the scratch mark in place of the name, so storing
    // what it shows would overwrite ALFA with the mark.
    w->Label_caballos_KeyPress(0, 13);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:1,2:BRAVO:0"));
    // Nor is a name typed over the mark stored: as long as the horse is scratched, Enter leaves
    // its name alone, so a rename has to wait until it is reinstated.
    w->Label_caballos[0]->setText(QStringLiteral("OTRO NOMBRE"));
    w->Label_caballos_KeyPress(0, 13);
    EXPECT_EQ(Carta(conn(), D, Rinconada, 4), QStringLiteral("1:ALFA:1,2:BRAVO:0"));
}

TEST_F(CarrerasVentanaTest, EnterInTheLastRowAndBackspaceInEmptyRows)
{
    // Twenty-six horses reach down to row 25, the last one.
    for (int n = 1; n <= 26; ++n)
        Caballo(conn(), D, Rinconada, 5, n, QStringLiteral("C%1").arg(n));
    elegir(kRinconada, D, 5);
    w->MostrarCarrera();
    w->Label_caballos[25]->setFocus();
    w->Label_caballos[25]->setText(QStringLiteral("ULTIMO"));
    QTest::keyClick(w->Label_caballos[25], Qt::Key_Return);
    // There is no row below to move to, so the focus must stay where it is after the name has been
    // stored.
    EXPECT_TRUE(w->Label_caballos[25]->hasFocus());
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where nu_caballo = 26 and caballo = 'ULTIMO'")),
              1);

    // Backspace moves up from a row that is empty. The row above is given a known text, so a
    // character lost to the same key would be noticed.
    w->Label_caballos[4]->clear();
    w->Label_caballos[3]->setText(QStringLiteral("C4"));
    w->Label_caballos[4]->setFocus();
    QTest::keyClick(w->Label_caballos[4], Qt::Key_Backspace);
    EXPECT_TRUE(w->Label_caballos[3]->hasFocus());
    EXPECT_EQ(w->Label_caballos[3]->text(), QStringLiteral("C4")) << "the key does not erase the row above";
    EXPECT_EQ(w->Label_caballos[3]->selectedText(), QStringLiteral("C4"));

    w->Label_caballos[0]->clear();
    w->Label_caballos[0]->setFocus();
    // The first row has none above it, so the same key must leave the focus there.
    QTest::keyClick(w->Label_caballos[0], Qt::Key_Backspace);
    EXPECT_TRUE(w->Label_caballos[0]->hasFocus());
}

TEST_F(CarrerasVentanaTest, DeletingANameFromTheList)
{
    // The search box holds a text, or is empty already (as after a save):
    // either way the list shows every name left afterwards.
    for (const QString& buscado : {QStringLiteral("LU"), QString()}) {
        // Both passes use the same window and tables, so the names are set up afresh each time.
        conn()->execute(QStringLiteral("delete from caballos"));
        conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values ('RAYO', ?), ('LUNA', ?)"),
                        {D, D});
        ScriptedDialogs d;
        // A line edit reports a change only when its text differs. In the second pass the box is
        // empty already, so passing through X makes both passes search again and list the names
        // just inserted.
        w->Text_caballo->setText(QStringLiteral("X"));
        w->Text_caballo->setText(buscado);
        const std::string caso = "search box '" + S(buscado) + "'";
        w->Text_CaballoSel->setText(QStringLiteral("RAYO"));
        // Setting the text does not move the focus to Text_CaballoSel, which is what normally
        // enables this button.
        w->Command1->setEnabled(true);
        w->Command1->click();
        EXPECT_EQ(Nombres(conn()), QStringList{QStringLiteral("LUNA")}) << caso;
        ASSERT_EQ(d.messages().size(), 1u) << caso;
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("Caballo Eliminado con Exito")) << caso;
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("Mantenimiento de Caballos")) << caso;
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information) << caso;
        EXPECT_TRUE(w->Text_caballo->text().isEmpty()) << caso;
        EXPECT_TRUE(w->Text_caballo->hasFocus()) << caso;
        ASSERT_EQ(w->DataGrid_Carrera->rows(), 1) << caso << ": the list shows every name left";
        EXPECT_EQ(w->DataGrid_Carrera->cellText(0, 0), QStringLiteral("LUNA")) << caso;
        // The choice follows the new list, so the deleted RAYO is no longer the chosen name.
        EXPECT_EQ(w->caballo_seleccionado, QStringLiteral("LUNA")) << caso;
    }
}

TEST_F(CarrerasVentanaTest, ANameTypedInTheChosenBoxIsStoredAsTypedAndListed)
{
    conn()->execute(QStringLiteral("insert into caballos (nombre, fecha) values ('ALFA', ?)"), {D});
    ScriptedDialogs d;
    elegir(kRinconada, D, 2);
    // The save clears this box, but clearing an empty one reports no change. The new name can
    // therefore appear in the list only if the save also lists the names itself.
    ASSERT_TRUE(w->Text_caballo->text().isEmpty());
    w->Text_CaballoSel->setFocus();
    // This box keeps the letters as typed; it is the search box that raises them to upper case.
    QTest::keyClicks(w->Text_CaballoSel, QStringLiteral("Potro Nuevo"));
    // The name did not pass through the search box, so no number was proposed and the button has
    // to be enabled by hand as well.
    w->Text_nucab->setText(QStringLiteral("1"));
    w->Boton_Aceptar->setEnabled(true);
    w->Boton_Aceptar->click();
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());
    EXPECT_EQ(Carta(conn(), D, Rinconada, 2), QStringLiteral("1:Potro Nuevo:0")) << "stored as typed";
    EXPECT_EQ(Nombres(conn()), (QStringList{QStringLiteral("ALFA"), QStringLiteral("Potro Nuevo")}));
    // The search box was empty already: clearing it still lists every name
    // and chooses the first.
    ASSERT_EQ(w->DataGrid_Carrera->rows(), 2);
    EXPECT_EQ(w->DataGrid_Carrera->cellText(1, 0), QStringLiteral("Potro Nuevo"));
    EXPECT_EQ(w->caballo_seleccionado, QStringLiteral("ALFA"));
    EXPECT_TRUE(w->Text_caballo->hasFocus());
    // So the chosen box keeps its text when the focus comes back to it.
    w->Text_CaballoSel->setFocus();
    EXPECT_EQ(w->Text_CaballoSel->text(), QStringLiteral("Potro Nuevo"));
}

TEST_F(CarrerasVentanaTest, DeletingTheRaceChosenOnTheRight)
{
    // Nine rows. The two races that must stay differ from the target in one part each: the
    // racetrack for the G horses, the race for the S horses.
    for (int n = 1; n <= 3; ++n) {
        Caballo(conn(), D, Rinconada, 6, n, QStringLiteral("R%1").arg(n));
        Caballo(conn(), D, Gulfstream, 6, n, QStringLiteral("G%1").arg(n));
        Caballo(conn(), D, Rinconada, 7, n, QStringLiteral("S%1").arg(n));
    }
    ScriptedDialogs d;
    w->DTPicker2->setDate(D);
    w->Combo_Carreras2->setEditText(QStringLiteral("6"));
    EXPECT_EQ(w->DataGrid_Carrera2->rows(), 0) << "no racetrack: no rows";
    w->Command6->click();
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 9) << "no racetrack: nothing deleted";

    // The right-hand side has a date and a race of its own, but its racetrack is the one chosen on
    // the left.
    w->Combo_Hipodromo->setEditText(kRinconada);
    // Called by hand, because the racetrack has changed and no entry of the right-hand race list
    // was chosen.
    w->Combo_Carreras2_Click();
    EXPECT_EQ(w->DataGrid_Carrera2->rows(), 3);
    w->Command6->click();
    EXPECT_EQ(Carta(conn(), D, Rinconada, 6), QString());
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 6);
    // The deletion runs at once: no question comes before it and no message after it.
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());
}

TEST_F(CarrerasVentanaTest, PurgesKeepTheRowsOfTheChosenDateAndLater)
{
    // Eight rows, two for each date, of which the four from D on must stay.
    for (const QDate& f : {D.addYears(-1), D.addDays(-1), D, D.addDays(3)}) {
        Caballo(conn(), f, Rinconada, 1, 1, QStringLiteral("A"));
        Caballo(conn(), f, Gulfstream, 2, 1, QStringLiteral("B"));
    }
    conn()->execute(QStringLiteral("create table if not exists bitacora (id int not null auto_increment primary key, fecha date)"));
    conn()->execute(QStringLiteral(
        "create table if not exists carreras_remate (id int not null auto_increment primary key, fecha date)"));
    // A table that already exists may have further columns without a default. With the mode
    // emptied, an insert that gives only the date is accepted; the server's mode returns after the
    // loop.
    conn()->execute(QStringLiteral("set session sql_mode = ''"));
    // One date lies before D and two from D on, so each table must end with two rows.
    for (const QDate& f : {D.addDays(-2), D, D.addDays(2)}) {
        conn()->execute(QStringLiteral("insert into bitacora (fecha) values (?)"), {f});
        conn()->execute(QStringLiteral("insert into carreras_remate (fecha) values (?)"), {f});
    }
    conn()->execute(QStringLiteral("set session sql_mode = default"));
    // Tickets of the old races: no purge of this window reaches them.
    for (const QDate& f : {D.addYears(-1), D.addDays(-1)})
        testing_support::insertTicketRow(conn(), {.fecha = f, .id_hipodromo = Rinconada});
    // Counted and not taken as 2, because the table may hold tickets besides the two just entered.
    const qlonglong boletos = Contar(conn(), QStringLiteral("select count(*) from ma_principal"));
    ASSERT_GE(boletos, 2);

    ScriptedDialogs d;
    // Both purge buttons are checked against this one date, set in the left-hand field.
    w->DTPicker1->setDate(D);
    w->Command3->click();
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Carreras Eliminadas con Exito"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Mantenimiento del Sistema"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where fecha >= ?"), {D}), 4);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras where fecha < ?"), {D}), 0);
    // The purge goes by date alone, so both racetracks keep their rows from D on.
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(distinct id_hipodromo) from carreras")), 2);

    w->Command4->click();
    // The same ScriptedDialogs goes on collecting, so the message of this purge is the second, at
    // index 1.
    ASSERT_EQ(d.messages().size(), 2u);
    EXPECT_EQ(d.messages()[1].text, QStringLiteral("Remates,Bitacora,Descargas Eliminadas con Exito"));
    EXPECT_EQ(d.messages()[1].title, QStringLiteral("Mantenimiento del Sistema"));
    for (const char* t : {"bitacora", "carreras_remate"}) {
        auto r = conn()->query(QStringLiteral("select min(fecha), count(*) from %1").arg(QString::fromLatin1(t)));
        EXPECT_EQ(r->field(0).toDate(), D) << t;
        EXPECT_EQ(r->field(1).toInt(), 2) << t;
    }
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from ma_principal")), boletos);
    EXPECT_EQ(Contar(conn(), QStringLiteral("select count(*) from carreras")), 4);

    // "Borrar Boletos Viejos" is disabled and does nothing.
    EXPECT_FALSE(w->Command5->isEnabled());
    // Called directly, since click() on a disabled button would not reach it. The count of
    // messages staying at 2 shows that it says nothing either.
    w->Command5_Click();
    EXPECT_EQ(d.messages().size(), 2u);
}

TEST_F(CarrerasVentanaTest, TheMainWindowOpensItAndItsCloseGivesBackTimerAndToolbar)
{
    ScriptedDialogs d;
    // The user level and the name are globals, set before the main window is built; the name turns
    // up in its title, checked at the end.
    nivel_usuario_actual = NivelUsuario::Administrador;
    nombre_ch_actual = QStringLiteral("EL TRÉBOL");
    // Comes before Elegir, so that the menu entry has its window to open. The form built by SetUp
    // is a separate one and plays no part here.
    RegistrarVentanasCarreras();
    Form_MenuPrincipal m;
    m.show();
    m.Elegir(QStringLiteral("carreras_menu"));
    // A QPointer turns null when the window is destroyed, which is how the test sees later that
    // closing it also deleted it.
    QPointer<QWidget> v = m.VentanaAbierta(QStringLiteral("Form_Carreras"));
    ASSERT_TRUE(v) << S(d.summary());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("IINGRESO DE CARRERAS"));
    // While the window is open the main window's toolbar is hidden and its timer stopped; closing
    // must undo both.
    EXPECT_TRUE(m.Toolbar1->isHidden());
    EXPECT_FALSE(m.Timer_Activo->isActive());
    auto* f = qobject_cast<Form_Carreras*>(v.data());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->DTPicker1->date(), QDate::currentDate());
    EXPECT_EQ(f->DTPicker2->date(), QDate::currentDate());
    f->Bton_Salir->click();
    QApplication::processEvents();
    // processEvents leaves out deletions requested with deleteLater, so they are sent explicitly.
    // Without this line the closed window could still exist and v would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    EXPECT_FALSE(v) << "the window is gone";
    EXPECT_FALSE(m.Toolbar1->isHidden());
    EXPECT_TRUE(m.Timer_Activo->isActive());
    EXPECT_EQ(m.windowTitle(), QStringLiteral("MENU PRINCIPAL -  EL TRÉBOL"));
    EXPECT_TRUE(d.messages().empty()) << S(d.summary());
}

}  // namespace
