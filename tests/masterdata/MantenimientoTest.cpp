// The machine shared by the maintenance windows: the toolbar's states after
// each operation under both sets of rules, navigation at the ends of the
// browse list, the search box, the field moves of Enter and Backspace, the
// focus colours and the required-field marks. Driven through the real
// windows over the demo rows.
#include "Maestros.h"

#include "masterdata/Form_Hipicos.h"
#include "masterdata/Form_Hipodromos.h"
#include "masterdata/Form_Usuarios.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include <functional>

namespace maestros {
namespace {

// Colours are compared as the text that name() gives, so a failed expectation prints both values
// readably. The Base role is the background behind the text of a box or list.
QString colorDe(QWidget* w) { return w->palette().color(QPalette::Base).name(); }
QString bgr(quint32 v) { return ui::colorBgr(v).name(); }

// W is the window class, so one table type serves the users, racetrack and centre windows.
template <class W>
struct Caso {
    const char* que;
    // The steps get a window already loaded and shown. Answers and typed texts must be queued in
    // the dialogs before the click that opens a box, because the click runs to its end before the
    // next step.
    std::function<void(W&, ScriptedDialogs&)> pasos;
    // Position i of the text is button i: in "1011101" buttons 2 (Guardar) and 6 (Cancelar) are
    // disabled and the other five enabled.
    const char* esperado;  // buttons 1..7
};

class MantenimientoTest : public MaestrosTest {
protected:
    // The database is opened once for the suite. SetUp reloads the demo rows before each test, so
    // a test may store or delete users without disturbing the next one.
    static void SetUpTestSuite() { OpenSuiteDatabase("md_mant", true); }

    // Each case on a new window over fresh demo rows: its steps, then the
    // toolbar's state.
    template <class W, size_t N>
    void CorrerCasos(const Caso<W> (&casos)[N])
    {
        // The framework calls SetUp once per test, not per case, so the loop calls it again: a
        // case that stores or deletes rows would otherwise change what the following ones find.
        // The dialogs are also new each time, so no unused answer carries over, and they are
        // declared before the window so that they outlive it.
        for (const auto& c : casos) {
            SetUp();
            ScriptedDialogs d;
            auto f = std::make_unique<W>();
            f->Form_Load();
            Mostrar(f.get());
            c.pasos(*f, d);
            // An expectation, not an assertion, so one wrong state does not hide the remaining
            // cases; the case name and the dialog summary tell which one failed and what it asked.
            EXPECT_EQ(EstadoBarra(*f), QString::fromLatin1(c.esperado)) << c.que << "; boxes: " << d.summary().toStdString();
        }
    }

    // Setting the edit text does not emit activated, which the combo sends only for a user's
    // choice, so the signal is emitted by hand. The index sent is 0 whatever the text, and the
    // combo must be editable for the text to be taken.
    static void ElegirCentro(QComboBox* c, const QString& texto)
    {
        c->setEditText(texto);
        emit c->activated(0);
    }
    // Fills the boxes and lists but presses nothing. Call it after Nuevo and before Guardar; a
    // test of a refused save then clears one value, so that value alone is the reason.
    static void NuevoUsuarioValido(Form_Usuarios& f)
    {
        f.Text_datos[0]->setText(QStringLiteral("nuevo"));
        f.Text_datos[1]->setText(QStringLiteral("clave1"));
        f.Text_datos[2]->setText(QStringLiteral("Nuevo Usuario"));
        f.Combo_estatus->setEditText(QStringLiteral("Activo"));
        f.Combo_grupo->setEditText(QStringLiteral("EL TRÉBOL"));
        f.Combo_nivel->setEditText(NivelUsuario::Taquilla);
    }
};

TEST_F(MantenimientoTest, ToolbarAfterEachOperationUnderTheUsersRules)
{
    using F = Form_Usuarios;
    const auto T = [](F& f, int i) { f.Toolbar1_ButtonClick(i); };
    // The users window enables Cancelar with Nuevo and keeps it enabled when navigation abandons
    // the new record: "1100011" becomes "1010111", with Buscar still disabled. After a save,
    // change or deletion it returns to the opening state "1001001".
    const Caso<F> casos[] = {
        {"window opened", [](F&, ScriptedDialogs&) {}, "1001001"},
        {"Nuevo", [&](F& f, ScriptedDialogs&) { T(f, 1); }, "1100011"},
        {"Nuevo then Cancelar", [&](F& f, ScriptedDialogs&) { T(f, 1); T(f, 6); }, "1001001"},
        {"a row shown by navigation", [](F& f, ScriptedDialogs&) { f.boton_first_Click(); }, "1011101"},
        {"Nuevo abandoned by navigation (Cancelar stays)",
         [&](F& f, ScriptedDialogs&) { T(f, 1); f.boton_next_Click(); }, "1010111"},
        {"Buscar found", [&](F& f, ScriptedDialogs& d) { d.type(QStringLiteral("gerente")); T(f, 4); }, "1011101"},
        {"Buscar not found", [&](F& f, ScriptedDialogs& d) { d.type(QStringLiteral("nadie")); T(f, 4); }, "1001001"},
        {"a row shown by a grid click",
         [](F& f, ScriptedDialogs&) {
             // The centre is chosen first so the grid has rows to click; ClicFila fails when row 0
             // does not exist.
             ElegirCentro(f.Combo_Carreras2, QStringLiteral("LA HERRADURA"));
             ClicFila(f.DataGrid_Usuarios, 0);
         },
         "1011101"},
        {"Guardar succeeded",
         [&](F& f, ScriptedDialogs&) {
             // Guardar is disabled in the opening state "1001001", so Nuevo has to come first or
             // the save would do nothing.
             T(f, 1);
             NuevoUsuarioValido(f);
             T(f, 2);
         },
         "1001001"},
        {"Guardar refused (missing values)",
         [&](F& f, ScriptedDialogs&) {
             T(f, 1);
             NuevoUsuarioValido(f);
             // Only the password is missing. The toolbar stays as Nuevo left it, so the entry can
             // be corrected and saved again.
             f.Text_datos[1]->clear();
             T(f, 2);
         },
         "1100011"},
        {"Modificar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_first_Click(); T(f, 3); }, "1001001"},
        {"Eliminar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_last_Click(); T(f, 5); }, "1001001"},
        {"Eliminar answered No",
         [&](F& f, ScriptedDialogs& d) {
             f.boton_last_Click();
             // Queued before Eliminar is pressed. The refusal leaves the shown row's state
             // "1011101", while the successful case above, which scripts no answer, ends in
             // "1001001".
             d.answer(ui::Answer::No);
             T(f, 5);
         },
         "1011101"},
        {"disabled buttons do nothing", [&](F& f, ScriptedDialogs&) { T(f, 2); T(f, 3); T(f, 5); T(f, 6); }, "1001001"},
    };
    CorrerCasos(casos);
}

TEST_F(MantenimientoTest, ToolbarAfterEachOperationUnderTheRacetrackAndCentreRules)
{
    {
        using F = Form_Hipodromos;
        const auto T = [](F& f, int i) { f.Toolbar1_ButtonClick(i); };
        // Presses Nuevo and fills the name and class, leaving the save to the caller so that the
        // refused case can empty the name in between.
        const auto nuevo = [&](F& f) {
            T(f, 1);
            f.Text_datos[0]->setText(QStringLiteral("VALENCIA"));
            f.Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
        };
        // Here Nuevo gives "1100101": Eliminar is enabled and Cancelar is not, so pressing button
        // 6 changes nothing. Navigation after Nuevo gives the plain shown-row state, and a save or
        // deletion leaves Buscar disabled ("1010001"), while a change enables it ("1001001").
        const Caso<F> casos[] = {
            {"racetracks: window opened", [](F&, ScriptedDialogs&) {}, "1001001"},
            {"racetracks: Nuevo (Eliminar enabled)", [&](F& f, ScriptedDialogs&) { T(f, 1); }, "1100101"},
            {"racetracks: Cancelar stays disabled", [&](F& f, ScriptedDialogs&) { T(f, 1); T(f, 6); }, "1100101"},
            {"racetracks: a row shown", [](F& f, ScriptedDialogs&) { f.boton_last_Click(); }, "1011101"},
            {"racetracks: Nuevo then navigation", [&](F& f, ScriptedDialogs&) { T(f, 1); f.boton_next_Click(); },
             "1011101"},
            {"racetracks: Buscar found",
             [&](F& f, ScriptedDialogs& d) { d.type(QStringLiteral("SANTA ANITA")); T(f, 4); }, "1011101"},
            {"racetracks: Guardar succeeded", [&](F& f, ScriptedDialogs&) { nuevo(f); T(f, 2); }, "1010001"},
            {"racetracks: Guardar refused (empty name)",
             [&](F& f, ScriptedDialogs&) { nuevo(f); f.Text_datos[0]->clear(); T(f, 2); }, "1100101"},
            {"racetracks: Modificar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_first_Click(); T(f, 3); },
             "1001001"},
            {"racetracks: Eliminar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_first_Click(); T(f, 5); },
             "1010001"},
        };
        CorrerCasos(casos);
    }
    {
        using F = Form_Hipicos;
        const auto T = [](F& f, int i) { f.Toolbar1_ButtonClick(i); };
        // Unlike the other two windows, this one opens with Buscar disabled; showing a row enables
        // it.
        const Caso<F> casos[] = {
            {"centres: window opened (Buscar disabled)", [](F&, ScriptedDialogs&) {}, "1000001"},
            {"centres: Nuevo", [&](F& f, ScriptedDialogs&) { T(f, 1); }, "1100101"},
            {"centres: a row shown", [](F& f, ScriptedDialogs&) { f.boton_first_Click(); }, "1011101"},
            {"centres: Guardar succeeded",
             [&](F& f, ScriptedDialogs&) {
                 T(f, 1);
                 f.Text_datos[0]->setText(QStringLiteral("CENTRO NUEVO"));
                 T(f, 2);
             },
             "1010001"},
            {"centres: Modificar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_first_Click(); T(f, 3); },
             "1001001"},
            {"centres: Eliminar succeeded", [&](F& f, ScriptedDialogs&) { f.boton_first_Click(); T(f, 5); },
             "1010001"},
            {"centres: Buscar does nothing",
             [&](F& f, ScriptedDialogs& d) {
                 // A row must be shown first: that enables button 4, so the case tests an enabled
                 // Buscar that asks nothing rather than a disabled button.
                 f.boton_first_Click();
                 T(f, 4);
                 EXPECT_TRUE(d.inputs().empty()) << "the centres window asked for a search";
             },
             "1011101"},
        };
        CorrerCasos(casos);
    }
}

TEST_F(MantenimientoTest, ToolbarSpansTheWholeWidthOfTheWindow)
{
    ScriptedDialogs d;
    Form_Usuarios u;
    Form_Hipicos c;
    Form_Hipodromos h;
    // The list type is written out because the three pointers have different types and none could
    // be deduced. The windows are shown without Form_Load, so the width is checked without any
    // loaded data.
    for (Mantenimiento* w : std::initializer_list<Mantenimiento*>{&u, &c, &h}) {
        Mostrar(w);
        EXPECT_EQ(w->Toolbar1->pos(), QPoint(0, 0)) << w->objectName().toStdString();
        EXPECT_EQ(w->Toolbar1->width(), w->width()) << w->objectName().toStdString() << " as opened";
        // Maximised in the main window the window grows wider than its design.
        w->resize(w->width() + 400, w->height() + 100);
        // Lets pending layout events run before the new width is measured.
        QApplication::processEvents();
        EXPECT_EQ(w->Toolbar1->width(), w->width()) << w->objectName().toStdString() << " widened";
    }
}

TEST_F(MantenimientoTest, NavigationStopsAtBothEndsOfTheBrowseList)
{
    ScriptedDialogs d;
    Form_Usuarios f;
    // The window is never shown; the buttons' methods are called directly and need only the loaded
    // list.
    f.Form_Load();
    // The administrator browses every user but the hidden administrator.
    const struct {
        // Pointers to members of the base class, so the steps use the navigation shared by the
        // windows.
        void (Mantenimiento::*boton)();
        const char* usuario;
    } pasos[] = {
        {&Mantenimiento::boton_first_Click, "admin"},   {&Mantenimiento::boton_previous_Click, "admin"},
        {&Mantenimiento::boton_next_Click, "gerente"},  {&Mantenimiento::boton_next_Click, "supervisor"},
        {&Mantenimiento::boton_last_Click, "socio"},    {&Mantenimiento::boton_next_Click, "socio"},
        {&Mantenimiento::boton_previous_Click, "subasta"},
    };
    // The steps depend on their order, each starting from the row the last one left. A move past
    // an end would show one step later: after "previous" on admin, "next" must give gerente, not
    // admin again, and after "next" on socio, "previous" must give subasta.
    int n = 0;
    for (const auto& p : pasos) {
        (f.*p.boton)();
        EXPECT_EQ(f.Text_datos[0]->text(), QString::fromLatin1(p.usuario)) << "step " << n;
        EXPECT_TRUE(f.Text_datos[0]->isEnabled()) << "step " << n << ": fields unlocked";
        ++n;
    }
    // Seven rows are browsed although the table holds eight users; the hidden administrator is the
    // difference.
    EXPECT_EQ(f.rs_lista->recordCount(), 7);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(MantenimientoTest, SearchComparesExactlyAndGoesBackToTheFirstRowWhenNothingMatches)
{
    ScriptedDialogs d;
    Form_Usuarios f;
    f.Form_Load();
    d.type(QStringLiteral("taquilla2"));
    f.Toolbar1_ButtonClick(Mantenimiento::BotonBuscar);
    // Asserted, because the next lines read the first entry.
    ASSERT_EQ(d.inputs().size(), 1u);
    EXPECT_EQ(d.inputs()[0].prompt, QStringLiteral("Ingrese el grupo del usuario a buscar "));
    EXPECT_EQ(d.inputs()[0].title, QStringLiteral("buscar"));
    EXPECT_EQ(f.Text_datos[0]->text(), QStringLiteral("taquilla2"));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Other letter case: not found; the fields keep the row shown and the
    // list goes back to its first row.
    d.type(QStringLiteral("SUBASTA"));
    // The list does contain "subasta", so only the letter case can make this search fail.
    f.Toolbar1_ButtonClick(Mantenimiento::BotonBuscar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("El número del código no existe"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information);
    EXPECT_EQ(d.messages()[0].title, ui::applicationTitle());
    EXPECT_EQ(f.Text_datos[0]->text(), QStringLiteral("taquilla2"));
    // The fields still show taquilla2 while the list stands on admin, its first row; one step
    // forward therefore gives gerente, the second.
    f.boton_next_Click();
    EXPECT_EQ(f.Text_datos[0]->text(), QStringLiteral("gerente")) << "the list was not back on its first row";

    // An empty browse list: the box is asked, nothing else happens.
    Form_Hipodromos h;
    h.Form_Load();
    // Changing the filter text reloads the list at once, with no button pressed; no name matches,
    // so it becomes empty.
    h.Text_Hipodromo->setText(QStringLiteral("NINGUNO"));
    ASSERT_EQ(h.rs_lista->recordCount(), 0);
    // Drops the two searches and the message recorded so far, so the counts below belong to this
    // window alone.
    d.clear();
    d.type(QStringLiteral("LA RINCONADA"));
    h.Toolbar1_ButtonClick(Mantenimiento::BotonBuscar);
    EXPECT_EQ(d.inputs().size(), 1u);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(h.Text_datos[0]->text(), QString());
}

TEST_F(MantenimientoTest, EnterAndBackspaceMoveBetweenTheBoxes)
{
    ScriptedDialogs d;
    Form_Usuarios f;
    f.Form_Load();
    // A widget reports the focus only in the active window, so each window here is shown and
    // activated before its boxes are checked.
    Mostrar(&f);
    f.Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    ASSERT_TRUE(f.Text_datos[0]->hasFocus());
    QTest::keyClicks(f.Text_datos[0], QStringLiteral("ana"));
    QTest::keyClick(f.Text_datos[0], Qt::Key_Return);
    EXPECT_TRUE(f.Text_datos[1]->hasFocus()) << "Enter in box 0";
    // One character, so that the selection checked after Backspace has length 1.
    QTest::keyClicks(f.Text_datos[1], QStringLiteral("x"));
    QTest::keyClick(f.Text_datos[1], Qt::Key_Return);
    EXPECT_TRUE(f.Text_datos[2]->hasFocus()) << "Enter in box 1";
    QTest::keyClick(f.Text_datos[2], Qt::Key_Return);
    EXPECT_TRUE(f.Combo_estatus->hasFocus()) << "Enter in the last box goes to the status list";

    // Backspace in an empty box goes back and selects the whole text there.
    f.Text_datos[2]->setFocus();
    QTest::keyClick(f.Text_datos[2], Qt::Key_Backspace);
    EXPECT_TRUE(f.Text_datos[1]->hasFocus());
    EXPECT_EQ(f.Text_datos[1]->selectedText().size(), 1);
    // In a box with text Backspace edits.
    f.Text_datos[0]->setFocus();
    // The cursor goes to the end so that Backspace removes the last letter: "ana" becomes "an".
    f.Text_datos[0]->end(false);
    QTest::keyClick(f.Text_datos[0], Qt::Key_Backspace);
    EXPECT_TRUE(f.Text_datos[0]->hasFocus());
    EXPECT_EQ(f.Text_datos[0]->text(), QStringLiteral("an"));
    // In the empty first box it does nothing.
    f.Text_datos[0]->clear();
    QTest::keyClick(f.Text_datos[0], Qt::Key_Backspace);
    EXPECT_TRUE(f.Text_datos[0]->hasFocus());

    // Racetracks: one box, Enter moves nothing.
    Form_Hipodromos h;
    h.Form_Load();
    Mostrar(&h);
    h.Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    ASSERT_TRUE(h.Text_datos[0]->hasFocus());
    QTest::keyClick(h.Text_datos[0], Qt::Key_Return);
    EXPECT_TRUE(h.Text_datos[0]->hasFocus());

    // Centres: Enter moves up to box 17 and stays there; Backspace does
    // not go into a locked box.
    Form_Hipicos c;
    c.Form_Load();
    Mostrar(&c);
    c.Text_datos[9]->setFocus();
    ASSERT_TRUE(c.Text_datos[9]->hasFocus());
    QTest::keyClick(c.Text_datos[9], Qt::Key_Backspace);
    EXPECT_TRUE(c.Text_datos[9]->hasFocus()) << "box 8 is locked at load";
    c.Text_datos[16]->setFocus();
    QTest::keyClick(c.Text_datos[16], Qt::Key_Return);
    EXPECT_TRUE(c.Text_datos[17]->hasFocus()) << "Enter in box 16";
    QTest::keyClick(c.Text_datos[17], Qt::Key_Return);
    EXPECT_TRUE(c.Text_datos[17]->hasFocus()) << "Enter in box 17 stays";
    // Box 8 was locked at load and a disabled box cannot take the focus, so Nuevo comes before the
    // move from it.
    c.Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    c.Text_datos[8]->setFocus();
    QTest::keyClick(c.Text_datos[8], Qt::Key_Return);
    EXPECT_TRUE(c.Text_datos[9]->hasFocus()) << "Enter in box 8 goes to box 9";
}

TEST_F(MantenimientoTest, FocusColoursAndRequiredMarks)
{
    ScriptedDialogs d;
    Form_Usuarios f;
    f.Form_Load();
    Mostrar(&f);
    f.Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    QApplication::processEvents();
    EXPECT_EQ(colorDe(f.Text_datos[0]), bgr(0x00F8D8A9)) << "users window's focus colour";
    f.Text_datos[1]->setFocus();
    // Focus changes can repaint through pending events, so they are processed before a colour is
    // read.
    QApplication::processEvents();
    EXPECT_EQ(colorDe(f.Text_datos[0]), bgr(0x00FFFFFF));

    // Guardar with the name and password empty: both yellow, the filled
    // status list not.
    f.Text_datos[2]->setFocus();
    QApplication::processEvents();
    // The three lists are filled so that the refusal comes from the text boxes alone.
    f.Combo_estatus->setEditText(QStringLiteral("Activo"));
    f.Combo_grupo->setEditText(QStringLiteral("EL TRÉBOL"));
    f.Combo_nivel->setEditText(NivelUsuario::Taquilla);
    f.Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
    // Several empty boxes still give a single message.
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, Mantenimiento::MensajeRequeridos);
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Informacion del Sistema"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_EQ(colorDe(f.Text_datos[0]), bgr(Mantenimiento::ColorRequerido));
    EXPECT_EQ(colorDe(f.Text_datos[1]), bgr(Mantenimiento::ColorRequerido));
    EXPECT_NE(colorDe(f.Combo_estatus), bgr(Mantenimiento::ColorRequerido));
    // A mark stays until its box gains and loses the focus.
    f.Text_datos[0]->setFocus();
    QApplication::processEvents();
    // Box 0 has now gained and lost the focus and is white again; box 1 was not visited and keeps
    // its mark.
    f.Text_datos[2]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(colorDe(f.Text_datos[0]), bgr(0x00FFFFFF));
    EXPECT_EQ(colorDe(f.Text_datos[1]), bgr(Mantenimiento::ColorRequerido));
    // Counts the table itself, not the browse list: the eight demo users, the hidden one included.
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from usuarios")), 8) << "nothing may be stored";
}

}  // namespace
}  // namespace maestros
