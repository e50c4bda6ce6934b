// The racetracks window and the payout caps of a class, against the real
// server.
#include "Maestros.h"

#include "masterdata/Form_Hipodromos.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>

#include <cmath>

namespace maestros {
namespace {

// Fixture that drives the window through its handlers and widgets and then checks the tables, the
// widgets and the recorded dialogs. The window is loaded but not shown; tests that depend on focus
// or visibility call Mostrar first. Tests with a table of cases call SetUp again inside the loop,
// so that no typed text or loaded class passes from one case to the next.
class HipodromosTest : public MaestrosTest {
protected:
    static void SetUpTestSuite() { OpenSuiteDatabase("md_hipodromos", true); }

    // The base set-up comes first because Form_Load already reads the racetracks into the grid.
    // Rows inserted later by a test are not in that first list.
    void SetUp() override
    {
        MaestrosTest::SetUp();
        f = std::make_unique<Form_Hipodromos>();
        f->Form_Load();
    }

    // Shows the racetrack of that name by its grid row.
    void Elegir(const QString& nombre)
    {
        ElegirPorNombre(f->DataGrid1, f->Text_datos[0], nombre);
    }
    // An unknown name gives an empty recordset, so callers test eof before reading a field.
    static db::RecordsetPtr Hipodromo(const QString& nombre)
    {
        return Filas(QStringLiteral("select * from hipodromos where hipodromo = ?"), {nombre});
    }
    // The caps of a class as one text, in the order of the boxes.
    static QString Topes(int id_clase)
    {
        const auto rs = Filas(QStringLiteral("select * from hipodromos_reglas where id_clase = ?"), {id_clase});
        QStringList t;
        for (const char* c : TopesClase::Columnas)
            t << rs->field(QString::fromLatin1(c)).toString();
        return t.join(QLatin1Char('|'));
    }
    // The text of the cap boxes in index order. Boxes show a loaded cap as 80000 where Topes gives
    // 80000.00, so the two texts cannot be compared with each other.
    QString Cajas() const
    {
        QStringList t;
        for (QLineEdit* c : f->Text_datos2)
            t << c->text();
        return t.join(QLatin1Char('|'));
    }

    // Owns the window. Assigning a new one destroys the old one, so pointers to its widgets must
    // not be kept across SetUp.
    std::unique_ptr<Form_Hipodromos> f;
};

TEST_F(HipodromosTest, ListShowsOnlyRacetracksWithAClassAndFiltersByTheSearchText)
{
    ScriptedDialogs d;
    // Class 9 does not exist, so this racetrack must not be listed. The window from SetUp has read
    // its list already, which is why a second one is built after the insert.
    tdb->conn()->execute(QStringLiteral("insert into hipodromos (hipodromo, estatus, id_clase) values ('SIN CLASE', 1, 9)"));
    f = std::make_unique<Form_Hipodromos>();
    f->Form_Load();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Hipódromos"));
    ASSERT_EQ(f->DataGrid1->rows(), 3);
    EXPECT_EQ(f->rs_lista->recordCount(), 3);
    // -1 is the answer for a name that is in no row.
    EXPECT_EQ(FilaDe(f->DataGrid1, 1, QStringLiteral("SIN CLASE")), -1);
    const auto* modelo = f->DataGrid1->recordsetModel();
    QStringList titulos;
    for (int c = 0; c < 4; ++c)
        titulos << modelo->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(titulos.join(QLatin1Char('|')), QStringLiteral(" ID | HIPODROMO | ESTATUS | CLASE "));
    EXPECT_EQ(f->DataGrid1->columnWidth(1), ui::twipsToPixels(4000));
    EXPECT_EQ(f->DataGrid1->cellText(2, 3), QStringLiteral("INTERNACIONAL"));

    // Setting the text is enough to filter again, with no button pressed. "park" finds GULFSTREAM
    // PARK, so letter case does not count.
    f->Text_Hipodromo->setText(QStringLiteral("park"));
    ASSERT_EQ(f->DataGrid1->rows(), 1);
    EXPECT_EQ(f->DataGrid1->cellText(0, 1), QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(f->rs_lista->recordCount(), 1) << "the browse list is the list shown";
    // No demo name holds a percent sign, so plain text finds nothing, while a pattern would have
    // listed all three.
    f->Text_Hipodromo->setText(QStringLiteral("%"));
    EXPECT_EQ(f->DataGrid1->rows(), 0) << "the search text is no pattern";
    f->Text_Hipodromo->clear();
    EXPECT_EQ(f->DataGrid1->rows(), 3);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(HipodromosTest, NewRacetrackIsStoredActiveWithoutOuterBlanks)
{
    ScriptedDialogs d;
    // The filter is set before the save so that the four rows expected below, three demo rows and
    // the new one, prove that the list was read again without it.
    f->Text_Hipodromo->setText(QStringLiteral("SANTA"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Text_datos[0]->setText(QStringLiteral("  VALENCIA  "));
    // The status typed is ignored for a new racetrack: the row below holds 1, not the 0 that
    // "Baja" stands for.
    f->Combo1->setEditText(QStringLiteral("Baja"));
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
    const auto h = Hipodromo(QStringLiteral("VALENCIA"));
    ASSERT_FALSE(h->eof());
    EXPECT_EQ(h->field(QStringLiteral("estatus")).toInt(), 1);
    EXPECT_EQ(h->field(QStringLiteral("id_clase")).toInt(), 1);
    // Keys 1 to 3 are the demo rows, so a higher key shows an insert and not an overwritten
    // racetrack.
    EXPECT_GT(h->field(QStringLiteral("id_hipodromo")).toInt(), 3);
    // The whole list returns while the search text stays; fields empty and
    // locked.
    EXPECT_EQ(f->DataGrid1->rows(), 4);
    EXPECT_EQ(f->Text_Hipodromo->text(), QStringLiteral("SANTA"));
    EXPECT_EQ(f->Text_datos[0]->text(), QString());
    EXPECT_FALSE(f->Text_datos[0]->isEnabled());
    EXPECT_FALSE(f->Combo_Clase->isEnabled());
}

// Each case goes through the toolbar as a user would, with Nuevo, the fields and then Guardar. A
// refusal must give one message, leave the table at three rows and keep the name in its box for
// correction.
TEST_F(HipodromosTest, RefusalsOfANewRacetrack)
{
    struct Caso {
        const char* que;
        QString filtro, nombre, estatus, clase;
        QString mensaje;
        // Whether the status box takes the colour of a required field. The two cases without a
        // name share a message, and this is what tells them apart.
        bool amarilloEstatus;
    } casos[] = {
        {"name listed", "", "LA RINCONADA", "Activo", "NACIONAL", Form_Hipodromos::MensajeNombreExiste, false},
        {"empty name", "", "   ", "", "NACIONAL", Mantenimiento::MensajeRequeridos, true},
        {"empty name, status given", "", "", "Activo", "NACIONAL", Mantenimiento::MensajeRequeridos, false},
        {"class TODOS", "", "VALENCIA", "Activo", "TODOS", Form_Hipodromos::MensajeClaseInvalida, false},
        {"no class", "", "VALENCIA", "Activo", "", Form_Hipodromos::MensajeClaseInvalida, false},
    };
    for (const auto& c : casos) {
        SetUp();
        ScriptedDialogs d;
        f->Text_Hipodromo->setText(c.filtro);
        f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
        f->Text_datos[0]->setText(c.nombre);
        f->Combo1->setEditText(c.estatus);
        f->Combo_Clase->setEditText(c.clase);
        f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
        // Exactly one message: the save stops at the first fault and does not go on to report
        // others.
        ASSERT_EQ(d.messages().size(), 1u) << c.que << ": " << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, c.mensaje) << c.que;
        EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << c.que;
        EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos")), 3) << c.que;
        EXPECT_EQ(f->Combo1->palette().color(QPalette::Base) == ui::colorBgr(Mantenimiento::ColorRequerido),
                  c.amarilloEstatus)
            << c.que;
        EXPECT_EQ(f->Text_datos[0]->text(), c.nombre) << c.que;
    }
    // The repeated-name check sees only the racetracks listed.
    ScriptedDialogs d;
    SetUp();
    // With this filter the list holds SANTA ANITA alone, so LA RINCONADA is not found in it and a
    // second row of that name is stored, which makes the count 2.
    f->Text_Hipodromo->setText(QStringLiteral("SANTA"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Text_datos[0]->setText(QStringLiteral("LA RINCONADA"));
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos where hipodromo = 'LA RINCONADA'")), 2);
}

TEST_F(HipodromosTest, GridClickSearchAndChangeOfTheRacetrackShown)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    // SANTA ANITA is stored with status 0 and class 2, so it shows both translations: 0 to "Baja"
    // and the class key to its name.
    Elegir(QStringLiteral("SANTA ANITA"));
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("Baja"));
    EXPECT_EQ(f->Combo_Clase->currentText(), QStringLiteral("INTERNACIONAL"));

    // The answer is queued before the button is pressed, because the search asks for the name
    // while the click is being handled.
    d.type(QStringLiteral("GULFSTREAM PARK"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonBuscar);
    EXPECT_EQ(d.inputs().at(0).prompt, QStringLiteral("Ingrese el nombre del hipódromo  a buscar "));
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("GULFSTREAM PARK"));
    EXPECT_EQ(f->Combo1->currentText(), QStringLiteral("Activo"));
    // The button's search compares letter case, unlike the filter box. A name not found leaves the
    // racetrack on display as it was.
    d.type(QStringLiteral("gulfstream park"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonBuscar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("La nacionalidad no existe"));
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("GULFSTREAM PARK"));

    // Changing keeps the blanks typed and stores 0 for "Baja".
    d.clear();
    f->Text_datos[0]->setText(QStringLiteral(" GULFSTREAM "));
    f->Combo1->setEditText(QStringLiteral("Baja"));
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron Modificados satisfactoriamente"));
    // Read by key, since the name itself has just changed.
    const auto h = Filas(QStringLiteral("select * from hipodromos where id_hipodromo = 2"));
    EXPECT_EQ(h->field(QStringLiteral("hipodromo")).toString(), QStringLiteral(" GULFSTREAM "));
    EXPECT_EQ(h->field(QStringLiteral("estatus")).toInt(), 0);
    EXPECT_EQ(h->field(QStringLiteral("id_clase")).toInt(), 1);
    // Of the other racetracks SANTA ANITA alone has class 2; finding it still there shows that the
    // class change stayed within key 2.
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos where id_hipodromo <> 2 and id_clase = 2")), 1);
    EXPECT_FALSE(f->Text_datos[0]->isEnabled());

    // Back to "Activo".
    d.clear();
    // The grid can be searched by the new name, blanks included, so the change has also refreshed
    // the list. Selecting the row is needed because the fields were locked after the change.
    Elegir(QStringLiteral(" GULFSTREAM "));
    f->Combo1->setEditText(QStringLiteral("Activo"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    EXPECT_EQ(Cuenta(QStringLiteral("select estatus from hipodromos where id_hipodromo = 2")), 1);
}

TEST_F(HipodromosTest, ChangeAndDeleteOfARacetrackGoneMeanwhileSaySo)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(QStringLiteral("LA RINCONADA"));
    // Deleted past the window, which still shows the racetrack and holds its key, as when another
    // user removes it.
    tdb->conn()->execute(QStringLiteral("delete from hipodromos where id_hipodromo = 1"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, Form_Hipodromos::MensajeNoExiste);
    d.clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    // A deletion gives two messages, the outcome being the second; a change gives just one.
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].text, Form_Hipodromos::MensajeNoExiste);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos")), 2);

    // Modificar with no racetrack shown (after a save) changes nothing.
    d.clear();
    // A save empties the fields and leaves no racetrack on display, which is the state the next
    // step needs.
    f->Toolbar1_ButtonClick(Mantenimiento::BotonNuevo);
    f->Text_datos[0]->setText(QStringLiteral("VALENCIA"));
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonGuardar);
    // The button stays active after a save, so the click does reach the change and the refusal
    // comes from there, not from a disabled button.
    ASSERT_TRUE(f->BotonActivo(Mantenimiento::BotonModificar));
    d.clear();
    f->Toolbar1_ButtonClick(Mantenimiento::BotonModificar);
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, Form_Hipodromos::MensajeNoExiste);
}

// The grid shows rows read earlier, so a click may land on a racetrack that no longer exists. The
// window must then keep its fields and buttons and put its list back at the start.
TEST_F(HipodromosTest, GridClickOnARacetrackDeletedSinceTheListWasReadShowsNothing)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(QStringLiteral("LA RINCONADA"));
    // Moves the list to its last row, away from the first one, so that its return there can be
    // seen at the end.
    f->boton_last_Click();
    ASSERT_EQ(f->Text_datos[0]->text(), QStringLiteral("SANTA ANITA"));
    // The row number is taken while the racetrack still exists; the grid is not read again after
    // the deletion, so the number stays valid for the click.
    const int fila = FilaDe(f->DataGrid1, 1, QStringLiteral("GULFSTREAM PARK"));
    ASSERT_GE(fila, 0);
    tdb->conn()->execute(QStringLiteral("delete from hipodromos where id_hipodromo = 2"));
    const QString barra = EstadoBarra(*f);
    ClicFila(f->DataGrid1, fila);
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("SANTA ANITA")) << "the deleted racetrack was shown";
    EXPECT_EQ(EstadoBarra(*f), barra);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // The list is back on its first row: "previous" stays there.
    f->boton_previous_Click();
    // From the last row, "previous" would have led to the second racetrack, not to LA RINCONADA.
    EXPECT_EQ(f->Text_datos[0]->text(), QStringLiteral("LA RINCONADA"));
}

TEST_F(HipodromosTest, DeleteRemovesTheRacetrackShown)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    Elegir(QStringLiteral("GULFSTREAM PARK"));
    f->Toolbar1_ButtonClick(Mantenimiento::BotonEliminar);
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[1].text, QStringLiteral("El Registro fue Eliminado Satisfactoriamente"));
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos where id_hipodromo = 2")), 0);
    EXPECT_EQ(Cuenta(QStringLiteral("select count(*) from hipodromos")), 2);
    // The grid has been read again, so the deleted row is gone from it as well.
    EXPECT_EQ(f->DataGrid1->rows(), 2);
}

TEST_F(HipodromosTest, CapsFrameLoadsAndSavesTheClassShown)
{
    ScriptedDialogs d;
    Mostrar(f.get());
    f->Combo_Clase->setFocus();
    // Lets pending focus events run before the items are read.
    QApplication::processEvents();
    QStringList clases;
    for (int i = 0; i < f->Combo_Clase->count(); ++i)
        clases << f->Combo_Clase->itemText(i);
    EXPECT_EQ(clases.join(QLatin1Char(',')), QStringLiteral("NACIONAL,INTERNACIONAL,TODOS"));

    const QString antes1 = Topes(1);
    f->Combo_Clase->setEditText(QStringLiteral("INTERNACIONAL"));
    f->Command1_Click();
    EXPECT_TRUE(f->FrameReglas->isVisible());
    EXPECT_EQ(f->N[13]->text(), QStringLiteral("INTERNACIONAL"));
    // Eleven caps in box order, the same order as the columns, so box 8 is the ninth part of this
    // text and of the one from Topes.
    EXPECT_EQ(Cajas(),
              QStringLiteral("30000|80000|150000|15000|40000|80000|150000|300000|8000|5000|3000"));

    // The record fields may change meanwhile: the save goes to the class
    // loaded.
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    // Both number forms are typed here: a decimal comma alone, and a point for thousands with a
    // decimal comma. They are stored as 9500.50 and 31000.25.
    f->Text_datos2[8]->setText(QStringLiteral("9500,5"));
    f->Text_datos2[0]->setText(QStringLiteral("31.000,25"));
    f->Btn_GuardarGeneral_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("Los datos fueron almacenados satisfactoriamente"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Información del Sistema"));
    // Just the first and ninth parts differ from the caps loaded; the other boxes were saved back
    // with their own values.
    EXPECT_EQ(Topes(2), QStringLiteral("31000.25|80000.00|150000.00|15000.00|40000.00|80000.00|150000.00|300000.00|"
                                       "9500.50|5000.00|3000.00"));
    // The class box says NACIONAL by now, yet class 1 keeps its caps.
    EXPECT_EQ(Topes(1), antes1);
    EXPECT_TRUE(f->FrameReglas->isVisible());

    // "SALIR" hides the frame; its boxes keep their text.
    f->Btn_Salir_Click();
    EXPECT_FALSE(f->FrameReglas->isVisible());
    EXPECT_EQ(f->Text_datos2[8]->text(), QStringLiteral("9500,5"));
}

TEST_F(HipodromosTest, TypedCapsAreReadWithoutDroppingDigits)
{
    // With both separators the last one marks the decimals: "1.500,25" and "1,500.25" are 1500.25
    // and 1500.25. A repeated separator groups thousands, so "1.234.567" passes and "1,2,3" does
    // not. One separator before three digits could mean either, so "1.500" is refused; "0,125" is
    // accepted, as a thousands group cannot follow a lone zero.
    const struct {
        const char* tecleado;
        const char* guardado;  // null: refused
    } casos[] = {
        {"1500", "1500.00"},       {"1500,5", "1500.50"},   {"1500.5", "1500.50"},  {"1.500,25", "1500.25"},
        {"1,500.25", "1500.25"},   {"1,5", "1.50"},         {"0,125", "0.13"},       {"", "0.00"},
        {" 2000 ", "2000.00"},     {"1.234.567", "1234567.00"}, {"1.500", nullptr},  {"1,500", nullptr},
        {"abc", nullptr},          {"12abc", nullptr},      {"1,2,3", nullptr},      {"1.5.0", nullptr},
        {"999999999999,99", "999999999999.99"},  {"9999999999999999", nullptr},  // the columns hold 12 whole digits
    };
    for (const auto& c : casos) {
        const std::optional<Monto> v = LeerTope(QString::fromUtf8(c.tecleado));
        // This pass checks only whether a text is accepted; the amounts are compared in the next
        // loop, as stored by the server.
        EXPECT_EQ(v.has_value(), c.guardado != nullptr)
            << "'" << c.tecleado << "' read as " << (v ? v->textoSQL().toStdString() : "nothing");
    }
    // Through the window, into the WIN cap of class 1.
    for (const auto& c : casos) {
        SetUp();
        ScriptedDialogs d;
        const QString antes = Topes(1);
        f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
        f->Command1_Click();
        f->Text_datos2[8]->setText(QString::fromUtf8(c.tecleado));
        // A valid change in another box. When the WIN cap is refused, this 7.25 must not reach the
        // table either, which the comparison of all caps below would reveal.
        f->Text_datos2[10]->setText(QStringLiteral("7,25"));
        f->Btn_GuardarGeneral_Click();
        ASSERT_EQ(d.messages().size(), 1u) << c.tecleado << ": " << d.summary().toStdString();
        const QString win = Filas(QStringLiteral("select win from hipodromos_reglas where id_clase = 1"))->field(0).toString();
        if (c.guardado) {
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Information) << c.tecleado;
            EXPECT_EQ(win, QString::fromLatin1(c.guardado)) << "'" << c.tecleado << "'";
        } else {
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical) << c.tecleado;
            // The message has to name the cap at fault, since the frame holds eleven boxes.
            EXPECT_TRUE(d.messages()[0].text.contains(QStringLiteral("Limite Pago WIN"))) << d.summary().toStdString();
            EXPECT_EQ(Topes(1), antes) << "'" << c.tecleado << "': nothing may be written";
        }
    }
}

TEST_F(HipodromosTest, AFailedFillEmptiesTheFrameAndNothingIsSavedFromIt)
{
    ScriptedDialogs d;
    const QString antes1 = Topes(1), antes2 = Topes(2);
    // A class with caps is loaded first, so that the boxes hold something the failed fills below
    // must remove.
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Command1_Click();
    ASSERT_EQ(f->Text_datos2[8]->text(), QStringLiteral("5000"));
    for (const char* clase : {"TODOS", "", "NO EXISTE"}) {
        f->Combo_Clase->setEditText(QString::fromLatin1(clase));
        f->Command1_Click();
        // isHidden and not isVisible: the window itself is not shown in this test, and isVisible
        // is false for a child of a window that is not shown.
        EXPECT_FALSE(f->FrameReglas->isHidden()) << clase;
        EXPECT_EQ(f->N[13]->text(), QString::fromLatin1(clase));
        // Ten bars between eleven empty boxes.
        EXPECT_EQ(Cajas(), QStringLiteral("||||||||||")) << clase << ": the boxes keep another class's caps";
        d.clear();
        // The save must not fall back on NACIONAL, the class loaded before the failed fill; the
        // unchanged caps checked after the loop confirm it.
        f->Btn_GuardarGeneral_Click();
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, Form_Hipodromos::MensajeSinClase) << clase;
    }
    EXPECT_EQ(Topes(1), antes1);
    EXPECT_EQ(Topes(2), antes2);

    // A class deleted after its caps were loaded: the save says so.
    f->Combo_Clase->setEditText(QStringLiteral("INTERNACIONAL"));
    f->Command1_Click();
    tdb->conn()->execute(QStringLiteral("delete from hipodromos_reglas where id_clase = 2"));
    d.clear();
    f->Btn_GuardarGeneral_Click();
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    // A different message from the one above: here a class was loaded and its row has gone since,
    // while there no class was loaded at all.
    EXPECT_EQ(d.messages()[0].text, Form_Hipodromos::MensajeClaseNoExiste);
    EXPECT_EQ(Topes(1), antes1);
}

TEST_F(HipodromosTest, CapBoxesMoveWithEnterAndBackspaceAndTakeTheirColours)
{
    ScriptedDialogs d;
    // The window has to be shown, because a widget in a hidden window cannot hold the keyboard
    // focus.
    Mostrar(f.get());
    f->Combo_Clase->setEditText(QStringLiteral("NACIONAL"));
    f->Command1_Click();
    auto& t = f->Text_datos2;
    t[0]->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(t[0]->palette().color(QPalette::Base), ui::colorBgr(ui::FocusYellow));
    QTest::keyClick(t[0], Qt::Key_Return);
    EXPECT_TRUE(t[1]->hasFocus());
    EXPECT_EQ(t[1]->selectedText(), QString()) << "Enter does not select the next box's text";
    // On losing the focus the box returns to its own colour.
    EXPECT_EQ(t[0]->palette().color(QPalette::Base), ui::colorBgr(0x00C0FFFF));
    t[10]->setFocus();
    QTest::keyClick(t[10], Qt::Key_Return);
    // Box 10 is the last, and Enter does not wrap round to the first.
    EXPECT_TRUE(t[10]->hasFocus()) << "Enter in the last box";
    // Emptied first, because Backspace moves to the previous box from an empty one; with text in
    // it the key has a character to delete.
    t[3]->clear();
    t[3]->setFocus();
    QTest::keyClick(t[3], Qt::Key_Backspace);
    EXPECT_TRUE(t[2]->hasFocus());
    t[0]->clear();
    t[0]->setFocus();
    QTest::keyClick(t[0], Qt::Key_Backspace);
    // There is no box before the first, so the focus stays where it is.
    EXPECT_TRUE(t[0]->hasFocus());
}

}  // namespace
}  // namespace maestros
