// The win/place/show entry of the sales window on the demo card: the
// keyboard path (Enter moves on, Backspace on an empty field moves back,
// keys filtered), the horse lookup with a scratched, an unknown and a
// closed horse, the touch path with the keypad and "Aceptar" up to the sale,
// the clearing buttons, the total of the amounts, the focus colours and the
// first-leg check of a pick.
#include "VentaWPSComun.h"
#include "support/MontoPrueba.h"

#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"
#include "sales/VentaWPS.h"
#include "support/Colors.h"
#include "support/VistaVenta.h"

#include <QCheckBox>
#include <QLabel>

#include <functional>
#include <string>

using testing_support::CambiarValores;
using testing_support::Vista;

using namespace venta_wps;

namespace {

using testing_support::bgrText;
// Reads the Base colour of the palette, which is what a line edit paints behind its text, and
// turns it into text. bgr() sends a plain number through the same bgrText, so an expected and an
// actual colour are compared as strings and a failure prints both in one notation.
QString fondo(const QWidget* w) { return bgrText(w->palette().color(QPalette::Base)); }
QString bgr(quint32 v) { return bgrText(v); }

class EntradaWPSTest : public VentaWPSFixture {
protected:
    // Sends the key straight to the given field, so the event reaches that field whether or not it
    // holds the focus. Tests that check where the focus goes put it in the field first.
    static void enter(QLineEdit* campo) { QTest::keyClick(campo, Qt::Key_Return); }

    // The horse list is non-empty and shows the given horse at its row.
    static QString filaLista(const Form_Venta& w, int numero)
    {
        // Horse n sits at row n - 1, so numero must be at least 1. Horse 3 of race 5 gives
        // "3:CANDELA"; a row emptied because its race was not found gives just ":".
        return Vista(w).Label_nu[numero - 1]->text() + QStringLiteral(":") + Vista(w).Label_caballo_mostrar[numero - 1]->text();
    }
};

// Walks one whole sale by keyboard. Each Enter is followed by a check of the focus, because the
// next step types into the field that Enter should have reached.
TEST_F(EntradaWPSTest, KeyboardPathMovesWithEnterAndLooksTheHorseUp)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    // Points into the window's own array of fields, so it is valid only while w lives. The indices
    // used here are 0 race, 1 horse, 2 WIN, 3 PLACE and 4 SHOW.
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    ASSERT_EQ(c[0]->text(), QStringLiteral("1"));

    // Choosing the racetrack left "1" in the race field. With that text selected the typed 5
    // replaces it; without the selection the field would hold two digits and look up another race.
    ui::focusAndSelect(c[0]);
    QTest::keyClicks(c[0], QStringLiteral("5"));
    EXPECT_EQ(c[0]->text(), QStringLiteral("5"));
    // Checked before Enter is sent, so it is the change of the text and not the key that fills the
    // horse list.
    EXPECT_EQ(filaLista(*w, 3), QStringLiteral("3:CANDELA")) << "the race loads as it is typed";
    enter(c[0]);
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();
    // Enter in the race field must not bring up the total; it first appears after Enter in an
    // amount field, below.
    EXPECT_TRUE(Vista(*w).Label_Monto->isHidden());

    QTest::keyClicks(c[1], QStringLiteral("3"));
    enter(c[1]);
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QStringLiteral("CANDELA"));
    EXPECT_EQ(w->ValoresActuales().nombrecaballo, QStringLiteral("CANDELA"));
    EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_TRUE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), c[2]) << foco().toStdString();

    QTest::keyClicks(c[2], QStringLiteral("100"));
    enter(c[2]);
    EXPECT_FALSE(Vista(*w).Label_Monto->isHidden());
    EXPECT_EQ(Vista(*w).Label_Monto->text(), QStringLiteral("$100,00"));
    EXPECT_EQ(QApplication::focusWidget(), c[3]) << foco().toStdString();
    // PLACE and SHOW are left empty. Enter still moves on from each, so one amount is enough to
    // reach the sale button.
    enter(c[3]);
    EXPECT_EQ(QApplication::focusWidget(), c[4]) << foco().toStdString();
    enter(c[4]);
    EXPECT_EQ(QApplication::focusWidget(), Vista(*w).Boton_procesar) << foco().toStdString();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // Enter on the button sells.
    const qlonglong antes = filas();
    // The row count was taken just before this key, so the check is on the difference and does not
    // depend on how many tickets the table already held.
    QTest::keyClick(Vista(*w).Boton_procesar, Qt::Key_Return);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_EQ(filas(), antes + 1);
    // A sale empties the horse and the amounts but keeps the race, ready for the next ticket on
    // the same race.
    EXPECT_EQ(campos(*w), (QStringList{"5", "", "", "", ""}));
}

// The horse's name under the fields goes with the race it was looked up
// in: "Limpiar", a race typed, a race button and "Nueva Jugada" leave no
// name (nor "RETIRADO", nor a total) of another race on screen.
TEST_F(EntradaWPSTest, TheHorseNameGoesWithItsRace)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // Brings the window to the state that each action must clean up: the race loads through its
    // text change, Enter in the horse field looks the name up, and Enter in WIN asks for a total
    // of 8. The last step addresses WIN directly, so it also runs after a scratched horse, whose
    // look-up keeps the focus in the horse field.
    const auto buscar = [&](const char* carrera, const char* caballo) {
        c[0]->setText(QString::fromLatin1(carrera));
        ui::focusAndSelect(c[1]);
        c[1]->setText(QString::fromLatin1(caballo));
        enter(c[1]);
        c[2]->setText(QStringLiteral("8"));
        enter(c[2]);
    };
    // The actions capture w and c by reference, which holds because the table is used up inside
    // this test. All cases share one window, so each starts from what the one before left and
    // depends on buscar to set the fields again.
    struct Caso {
        const char* nombre;
        const char* carrera;
        const char* caballo;
        const char* visto;  // the name looked up
        std::function<void()> accion;
    } casos[] = {
        {"Limpiar", "5", "3", "CANDELA", [&] { Vista(*w).Command1->click(); }},
        {"another race typed", "5", "3", "CANDELA",
         [&] {
             // Selecting first makes the typed digit replace the race: the field goes from "5" to
             // "2", not to "52".
             ui::focusAndSelect(c[0]);
             QTest::keyClicks(c[0], QStringLiteral("2"));
         }},
        {"a scratched horse, then another race typed", "3", "4", "BAMBINO",
         [&] {
             ui::focusAndSelect(c[0]);
             QTest::keyClicks(c[0], QStringLiteral("4"));
         }},
        {"a race button", "5", "3", "CANDELA", [&] { QTest::mouseClick(Vista(*w).Label_numero[1], Qt::LeftButton); }},
        {"Nueva Jugada", "5", "3", "CANDELA", [&] { Vista(*w).nv_menu_opciones->trigger(); }},
    };
    for (const Caso& k : casos) {
        SCOPED_TRACE(k.nombre);
        buscar(k.carrera, k.caballo);
        d.clear();
        // Proves that a name was on screen before the action. Without it, the empty label expected
        // afterwards would also pass if the look-up had never worked.
        ASSERT_EQ(Vista(*w).Label_caballo->text(), QString::fromLatin1(k.visto));
        k.accion();
        EXPECT_EQ(Vista(*w).Label_caballo->text(), QString()) << "race field " << c[0]->text().toStdString();
        EXPECT_TRUE(Vista(*w).Label_Retirado->isHidden());
        // Only this case checks the total. A hidden label and an empty one both count, since the
        // clerk sees no amount either way.
        if (std::string(k.nombre) == "Limpiar") {
            EXPECT_TRUE(Vista(*w).Label_Monto->isHidden() || Vista(*w).Label_Monto->text().isEmpty())
                << Vista(*w).Label_Monto->text().toStdString();
        }
    }
}

// The Tab key on the win/place/show frame stops only at what the clerk
// sees, in the order of the screen: the racetrack list, race and horse,
// WIN, PLACE and SHOW, the new play and, once a horse passed its look-up,
// the sale.
TEST_F(EntradaWPSTest, TheTabKeyStopsOnlyAtWhatTheClerkSees)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // Uses the race that choosing the racetrack filled in. The horse has to pass its look-up
    // because Tab skips disabled widgets: with the sale button disabled, the last expected stop
    // would be missing.
    c[1]->setText(QStringLiteral("2"));
    ui::focusAndSelect(c[1]);
    enter(c[1]);
    ASSERT_TRUE(Vista(*w).Boton_procesar->isEnabled()) << d.summary().toStdString();
    Vista(*w).Combo_Hipodromo->setFocus();
    QStringList orden;
    // Each stop is noted before Tab leaves it, so the first entry is the racetrack list itself.
    // Nine stops are visited but only eight names are compared; the ninth, where the focus goes
    // after the sale button, only has to exist and be visible.
    for (int k = 0; k < 9; ++k) {
        QWidget* f = QApplication::focusWidget();
        ASSERT_NE(f, nullptr);
        EXPECT_TRUE(f->isVisible()) << "an invisible stop: " << f->objectName().toStdString();
        orden << f->objectName();
        QTest::keyClick(f, Qt::Key_Tab);
    }
    EXPECT_EQ(orden.mid(0, 8), (QStringList{"Combo_Hipodromo", "Text_datos_V1(0)", "Text_datos_V1(1)", "Text_datos_V1(2)",
                                            "Text_datos_V1(3)", "Text_datos_V1(4)", "Command4", "Boton_procesar"}));
}

TEST_F(EntradaWPSTest, KeysAreFilteredAndBackspaceOnAnEmptyFieldMovesBack)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    c[2]->setFocus();
    // Of the eight keys only 1, 2 and 5 get through. Both decimal signs and the minus are dropped
    // along with the letters, which leaves "125".
    QTest::keyClicks(c[2], QStringLiteral("1a2-,b5."));
    EXPECT_EQ(c[2]->text(), QStringLiteral("125")) << "digits only: the amounts are whole";

    c[3]->setFocus();
    QTest::keyClick(c[3], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), c[2]) << foco().toStdString();
    // Moving back selects the whole amount, so the next digit typed would replace it.
    EXPECT_EQ(c[2]->selectedText(), QStringLiteral("125"));

    // The move back left "125" selected, and Backspace on a selection erases all of it. Dropping
    // the selection and putting the cursor at the end lets the key erase one digit, giving "12".
    c[2]->deselect();
    c[2]->end(false);
    QTest::keyClick(c[2], Qt::Key_Backspace);
    EXPECT_EQ(c[2]->text(), QStringLiteral("12")) << "in a field with text it only erases";
    EXPECT_EQ(QApplication::focusWidget(), c[2]);

    // The race field has none before it.
    c[0]->clear();
    c[0]->setFocus();
    QTest::keyClick(c[0], Qt::Key_Backspace);
    EXPECT_EQ(QApplication::focusWidget(), c[0]);
    // Also covers the clear() above: emptying the race field is no failed race look-up and reports
    // nothing.
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(EntradaWPSTest, ScratchedUnknownAndClosedHorses)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // Set by code rather than typed; the text change loads the race just the same.
    c[0]->setText(QStringLiteral("3"));

    // Scratched: no message, the label, back to the horse field.
    c[1]->setFocus();
    QTest::keyClicks(c[1], QStringLiteral("4"));
    enter(c[1]);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    EXPECT_FALSE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QStringLiteral("BAMBINO"));
    // The name is kept for a scratched horse, so this flag, the label and the disabled button are
    // what tell it from one that can be sold.
    EXPECT_EQ(w->ValoresActuales().retiradocaballo, 1);
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();
    EXPECT_EQ(c[1]->selectedText(), QStringLiteral("4"));

    // Another horse passes and hides the label.
    QTest::keyClicks(c[1], QStringLiteral("5"));
    enter(c[1]);
    EXPECT_TRUE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QStringLiteral("CARAMELO"));
    EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c[2]) << foco().toStdString();

    // Not in the race.
    c[1]->setText(QStringLiteral("30"));
    c[1]->setFocus();
    enter(c[1]);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("EL NUMERO DE CABALLO NO EXISTE"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Validación del Sistema"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
    // The name of CARAMELO, found just before, must not survive a failed look-up, or the window
    // would hold a horse that is not the one in the field.
    EXPECT_EQ(w->ValoresActuales().nombrecaballo, QString());
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();

    // A race closed for sale (GULFSTREAM PARK race 1).
    elegir(*w, QStringLiteral("GULFSTREAM PARK"));
    c[0]->setText(QStringLiteral("1"));
    c[1]->setText(QStringLiteral("2"));
    c[1]->setFocus();
    // The message about horse 30 is still recorded; without clearing it the count of one below
    // would fail.
    d.clear();
    enter(c[1]);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("Validación del Sistema"));
    // A closed race differs from an unknown horse: the horse is found and named, yet the sale
    // stays disabled and the focus stays in the horse field.
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QStringLiteral("GOLDEN HARBOR"));
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();
}

// The touch path is driven by campoactual, the number of the field that the keypad fills, and not
// by the keyboard focus. It counts from 1, so field n is c[n - 1]: 1 is the race, c[0], and 5 is
// SHOW, c[4].
TEST_F(EntradaWPSTest, TouchPathWithTheKeypadAndAceptarUpToTheSale)
{
    auto w = abrir();
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // Before any racetrack or field is chosen the keypad does nothing.
    Vista(*w).Bton_numerico[7]->click();
    Vista(*w).Bton_Ok->click();
    EXPECT_EQ(campos(*w), (QStringList{"", "", "", "", ""}));
    EXPECT_EQ(w->ValoresActuales().campoactual, 0);

    elegir(*w, QStringLiteral("LA RINCONADA"));
    EXPECT_EQ(w->ValoresActuales().campoactual, 1);
    QTest::mouseClick(c[2], Qt::LeftButton);
    EXPECT_EQ(w->ValoresActuales().campoactual, 3) << "a click chooses the field";
    QTest::mouseClick(c[0], Qt::LeftButton);
    EXPECT_EQ(w->ValoresActuales().campoactual, 1);
    EXPECT_EQ(QApplication::focusWidget(), c[0]);
    EXPECT_EQ(c[0]->selectedText(), QStringLiteral("1")) << "the click selects the whole text";

    // Empties the current field only. It has to come before the digit, because the keypad adds to
    // the text that is there.
    Vista(*w).Bton_Limpiar->click();
    EXPECT_EQ(c[0]->text(), QString());
    Vista(*w).Bton_numerico[5]->click();
    EXPECT_EQ(c[0]->text(), QStringLiteral("5"));
    EXPECT_EQ(filaLista(*w, 7), QStringLiteral("7:DESTELLO")) << "digits in the race field load the race";
    EXPECT_EQ(QApplication::focusWidget(), c[0]);

    Vista(*w).Bton_Ok->click();
    // "Aceptar" raises the field number by one and takes the focus along, here from the race to
    // the horse.
    EXPECT_EQ(w->ValoresActuales().campoactual, 2);
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();
    // The keyboard moving the focus does not change the field the keypad fills.
    c[2]->setFocus();
    Vista(*w).Bton_numerico[3]->click();
    EXPECT_EQ(c[1]->text(), QStringLiteral("3"));
    EXPECT_EQ(c[2]->text(), QString());
    // The keypad also brings the focus back to the field it fills, so the focus and campoactual
    // agree again after the detour to WIN.
    EXPECT_EQ(QApplication::focusWidget(), c[1]);

    Vista(*w).Bton_Ok->click();  // leaves the horse field: the lookup
    EXPECT_EQ(w->ValoresActuales().campoactual, 3);
    EXPECT_EQ(Vista(*w).Label_caballo->text(), QStringLiteral("CANDELA"));
    EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c[2]) << foco().toStdString();
    Vista(*w).Bton_numerico[1]->click();
    Vista(*w).Bton_numerico[0]->click();
    Vista(*w).Bton_Ok->click();
    EXPECT_EQ(QApplication::focusWidget(), c[3]) << foco().toStdString();
    // One press each for PLACE and for leaving it: the field number goes from 4 to 5 and SHOW,
    // still empty, gets the focus.
    Vista(*w).Bton_numerico[5]->click();
    Vista(*w).Bton_Ok->click();
    EXPECT_EQ(w->ValoresActuales().campoactual, 5);
    EXPECT_EQ(QApplication::focusWidget(), c[4]) << foco().toStdString();
    EXPECT_EQ(campos(*w), (QStringList{"5", "3", "10", "5", ""}));
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();

    // "Aceptar" on SHOW sells at once.
    const qlonglong antes = filas();
    Vista(*w).Bton_Ok->click();
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    ASSERT_EQ(filas(), antes + 1);
    // The highest numero is taken as the ticket just sold. The row count checked before it makes
    // sure that a row was added, so an older ticket is not read by mistake.
    const db::RecordsetPtr rs =
        tdb->conn()->query(QStringLiteral("select carrera, caballo, win, place, showj from ma_principal order by numero desc limit 1"));
    EXPECT_EQ(rs->field(QStringLiteral("carrera")).toInt(), 5);
    EXPECT_EQ(rs->field(QStringLiteral("caballo")).toInt(), 3);
    EXPECT_EQ(rs->field(QStringLiteral("win")).toString(), QStringLiteral("10.00"));
    EXPECT_EQ(rs->field(QStringLiteral("place")).toString(), QStringLiteral("5.00"));
    // After SHOW the number jumps from 5 to 7, which matches none of the five fields. That is what
    // keeps the keypad idle until a field is clicked.
    EXPECT_EQ(w->ValoresActuales().campoactual, 7);
    EXPECT_EQ(campos(*w), (QStringList{"5", "", "", "", ""}));
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());

    // Until a field is touched the keypad, "Aceptar" and "Limpiar" do nothing.
    Vista(*w).Bton_numerico[9]->click();
    Vista(*w).Bton_Limpiar->click();
    Vista(*w).Bton_Ok->click();
    EXPECT_EQ(campos(*w), (QStringList{"5", "", "", "", ""}));
    EXPECT_EQ(w->ValoresActuales().campoactual, 7);
    EXPECT_EQ(filas(), antes + 1);
}

TEST_F(EntradaWPSTest, AceptarStopsAtAFailedLookupAndNeverPressesADisabledButton)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    c[0]->setText(QStringLiteral("3"));
    // Stands in for the click or "Aceptar" that would make the horse the current field; setting a
    // text by code does not choose a field.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 2; });
    c[1]->setText(QStringLiteral("4"));  // scratched
    Vista(*w).Bton_Ok->click();
    // The field number moves on to 3 even though the look-up stopped and the focus stayed in the
    // horse field. The two disagree here on purpose of the check, so neither can be used to infer
    // the other.
    EXPECT_EQ(w->ValoresActuales().campoactual, 3);
    EXPECT_FALSE(Vista(*w).Label_Retirado->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), c[1]) << foco().toStdString();
    EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());

    // Past SHOW with the button disabled: no sale, nothing said.
    c[2]->setText(QStringLiteral("10"));
    // Puts the keypad on SHOW, so that the next "Aceptar" is the one that would sell.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 5; });
    const qlonglong antes = filas();
    Vista(*w).Bton_Ok->click();
    // The number ends at 7 exactly as after a real sale, so 7 alone does not mean that a ticket
    // was sold; the row count below settles that.
    EXPECT_EQ(w->ValoresActuales().campoactual, 7);
    EXPECT_EQ(filas(), antes);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(EntradaWPSTest, EnterShowsTheTotalFromTheAmountFieldsAndHidesItElsewhere)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // Field 1 runs the horse look-up, which passes because horse 1 of race 1 can be sold. Fields
    // 2, 3 and 4 show the total; fields 0, 1 and 5 hide it, and field 5 keeps the focus.
    struct Caso {
        int campo;
        bool totalVisible;
        int foco;  // field that has the focus afterwards, -1 the process button
    } casos[] = {
        {0, false, 1}, {1, false, 2}, {2, true, 3}, {3, true, 4}, {4, true, -1}, {5, false, 5},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(QStringLiteral("Enter in field %1").arg(caso.campo).toStdString());
        // The fields are filled again for each case, so the key in one case cannot change the
        // input of the next.
        c[0]->setText(QStringLiteral("1"));
        c[1]->setText(QStringLiteral("1"));  // running, race open
        c[2]->setText(QStringLiteral("10"));
        // A disabled button cannot take the focus, so the case that ends on it needs it enabled
        // beforehand.
        Vista(*w).Boton_procesar->setEnabled(true);
        // The total shown, or hidden, before the key.
        Vista(*w).Label_Monto->setVisible(!caso.totalVisible);
        c[caso.campo]->setFocus();
        d.clear();

        // Calls the key handler directly with 13, the carriage return. The result is the character
        // left for the field, and 0 means that the key was used up.
        EXPECT_EQ(w->Text_datos_V1_KeyPress(caso.campo, 13), 0) << "Enter is no character of the field";

        EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
        // The label was set to the opposite state before the key, so this passes only if the
        // handler itself changed it.
        EXPECT_EQ(Vista(*w).Label_Monto->isHidden(), !caso.totalVisible);
        if (caso.totalVisible) {
            EXPECT_EQ(Vista(*w).Label_Monto->text(), QStringLiteral("$10,00"));
        }
        // The cast gives both branches a common type; a QLineEdit pointer and a QPushButton
        // pointer have none of their own.
        QWidget* esperado = caso.foco >= 0 ? static_cast<QWidget*>(c[caso.foco]) : Vista(*w).Boton_procesar;
        EXPECT_EQ(QApplication::focusWidget(), esperado) << foco().toStdString();
    }
}

TEST_F(EntradaWPSTest, AceptarLeavingTheHorseFieldLooksTheHorseUpAfterARefill)
{
    auto w = abrir();
    elegir(*w, kPrueba);
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // The three ways a look-up can stop. An unknown horse leaves no name, a closed race and a
    // scratched horse do; only the scratched one is reported by the label instead of a message.
    struct Caso {
        const char* que;
        const char* carrera;
        const char* caballo;
        const char* mensaje;  // "" none
        const char* nombre;   // Label_caballo afterwards
        bool retirado;
    } casos[] = {
        {"not on the card", "1", "9", "EL NUMERO DE CABALLO NO EXISTE", "", false},
        {"race closed", "2", "1", "LA CARRERA ESTA CERRADA, NO SE PUEDE HACER NINGUNA VENTA", "ZETA", false},
        {"scratched", "1", "2", "", "BETA", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.que);
        c[0]->setText(QString::fromLatin1(caso.carrera));
        c[1]->setText(QString::fromLatin1(caso.caballo));
        // The name, the label and the button are put in the state of a window with nothing wrong,
        // so what is checked afterwards comes from this look-up and not from the case before.
        Vista(*w).Label_caballo->clear();
        Vista(*w).Label_Retirado->hide();
        Vista(*w).Boton_procesar->setEnabled(true);
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 2; });
        c[1]->setFocus();
        // Needed for the scratched case: the selection found afterwards must have been made by the
        // look-up, not left over.
        c[1]->deselect();
        d.clear();

        Vista(*w).Bton_Ok->click();

        if (*caso.mensaje) {
            ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
            EXPECT_EQ(d.messages()[0].text, QString::fromLatin1(caso.mensaje));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("Validación del Sistema"));
            EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
        } else {
            EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
            EXPECT_EQ(c[1]->selectedText(), c[1]->text()) << "back in the horse field, its text selected";
        }
        EXPECT_EQ(w->ValoresActuales().campoactual, 3) << "a lookup that stops leaves the field number at 3";
        EXPECT_EQ(Vista(*w).Label_caballo->text(), QString::fromUtf8(caso.nombre));
        EXPECT_EQ(Vista(*w).Label_Retirado->isHidden(), !caso.retirado);
        EXPECT_FALSE(Vista(*w).Boton_procesar->isEnabled());
        EXPECT_EQ(QApplication::focusWidget(), c[1]) << "the focus stays in the horse field, saw " << foco().toStdString();
    }

    // The touch lookup refills the configuration row first; the keyboard one
    // (which follows the field's change) does not.
    c[0]->setText(QStringLiteral("1"));
    c[1]->setText(QStringLiteral("1"));
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 2; });
    // Counting starts after the fields are set, because changing the race runs statements of its
    // own. Only those of "Aceptar" are counted.
    db::resetStatementCount();
    Vista(*w).Bton_Ok->click();
    EXPECT_EQ(db::statementCount(), 2) << "configuration row and horse row";
    EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), c[2]) << foco().toStdString();
    c[1]->setFocus();
    // Reset again so that the two statements of the touch look-up are not added to the single one
    // expected here.
    db::resetStatementCount();
    enter(c[1]);
    EXPECT_EQ(db::statementCount(), 1) << "horse row only";
    EXPECT_TRUE(Vista(*w).Boton_procesar->isEnabled());
}

TEST_F(EntradaWPSTest, KeypadAndLimpiarActOnlyInTheWinPlaceShowGame)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    w->Bton_Juegos_Click(0);  // Exacta
    ASSERT_EQ(w->ValoresActuales().tipojuego, 1);
    // A text is needed for both checks: an added digit would make it "45" and a working "Limpiar"
    // would empty it, so an unchanged "4" rules out both.
    c[2]->setText(QStringLiteral("4"));
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
    Vista(*w).Bton_numerico[5]->click();
    EXPECT_EQ(c[2]->text(), QStringLiteral("4")) << "the keypad adds no digit";
    Vista(*w).Bton_Limpiar->click();
    EXPECT_EQ(c[2]->text(), QStringLiteral("4")) << "\"Limpiar\" empties nothing";
    EXPECT_EQ(w->ValoresActuales().campoactual, 3);

    w->Bton_Juegos_Click(9);  // back to win/place/show
    ASSERT_EQ(w->ValoresActuales().tipojuego, 0);
    // Set again after the change of game, so the check does not rest on what changing the game
    // does to the current field.
    CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
    Vista(*w).Bton_numerico[5]->click();
    // The 5 is appended to the "4" left from the Exacta part, which shows that the same press
    // works once the game is win/place/show again.
    EXPECT_EQ(c[2]->text(), QStringLiteral("45"));
    Vista(*w).Bton_Limpiar->click();
    EXPECT_EQ(c[2]->text(), QString());

    // Two keypad digits in the race field: each loads the race it makes.
    QTest::mouseClick(c[0], Qt::LeftButton);
    ASSERT_EQ(w->ValoresActuales().campoactual, 1);
    // The race chosen with the racetrack is still in the field. It has to go first, or the first
    // digit would be added to it and load a different race.
    Vista(*w).Bton_Limpiar->click();
    d.clear();
    Vista(*w).Bton_numerico[1]->click();
    EXPECT_EQ(filaLista(*w, 1), QStringLiteral("1:EL GRAN ESTELAR")) << "race 1 after the first digit";
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    Vista(*w).Bton_numerico[2]->click();
    EXPECT_EQ(c[0]->text(), QStringLiteral("12"));
    // Exactly one message: race 1 was found after the first digit, and only "12" failed. The
    // failed look-up also empties the list instead of leaving the horses of race 1 under a race
    // 12.
    ASSERT_EQ(d.messages().size(), 1u) << "race 12 is looked up: " << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO SE ENCONTRO INFORMACION SOBRE ESA CARRERA"));
    EXPECT_EQ(filaLista(*w, 1), QStringLiteral(":")) << "the list of race 1 is gone";
}

TEST_F(EntradaWPSTest, ClearingButtonsEmptyTheFiveFieldsOnly)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    // Both buttons go through the same steps, and the fields are filled again for each, so the
    // second does not pass on what the first emptied.
    for (QPushButton* boton : {Vista(*w).Command1, Vista(*w).Command4}) {
        SCOPED_TRACE(boton->objectName().toStdString());
        Vista(*w).Text_datos_V1[0]->setText(QStringLiteral("5"));
        Vista(*w).Text_datos_V1[1]->setText(QStringLiteral("3"));
        Vista(*w).Text_datos_V1[2]->setText(QStringLiteral("100"));
        Vista(*w).Text_datos_V1[3]->setText(QStringLiteral("20"));
        Vista(*w).Text_datos_V1[4]->setText(QStringLiteral("10"));
        CambiarValores(*w, [&](Form_Venta::Valores& valores) { valores.campoactual = 3; });
        boton->click();
        EXPECT_EQ(campos(*w), (QStringList{"", "", "", "", ""}));
        EXPECT_EQ(filaLista(*w, 1), QStringLiteral("1:FUEGO CRUZADO")) << "the list of race 5 stays";
        // Clearing leaves the keypad on the field it was on, here WIN, and does not send it back
        // to the race.
        EXPECT_EQ(w->ValoresActuales().campoactual, 3);
    }
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
}

TEST_F(EntradaWPSTest, TotalOfTheAmountsIsTheTicketsCost)
{
    auto w = abrir();
    // The sums go past the limits of small integers: 30000 + 20000 + 40000 is 90000 and 32767 + 1
    // is 32768, both above 16 bits, and 9999999999 is above 32 bits. Empty amounts count as zero,
    // so three empty fields still give a total.
    struct Caso {
        const char* win;
        const char* place;
        const char* show;
        const char* total;
    } casos[] = {
        {"12,50", "7", "", "MONTO NO VALIDO"},  // an amount is whole: no total of a text it cannot sell
        {"12", "7", "", "$19,00"},
        {"30000", "20000", "40000", "$90.000,00"},
        {"32767", "1", "", "$32.768,00"},
        {"9999999999", "", "", "$9.999.999.999,00"},
        {"", "", "", "$0,00"},
    };
    for (const Caso& c : casos) {
        Vista(*w).Text_datos_V1[2]->setText(QString::fromLatin1(c.win));
        Vista(*w).Text_datos_V1[3]->setText(QString::fromLatin1(c.place));
        Vista(*w).Text_datos_V1[4]->setText(QString::fromLatin1(c.show));
        // Called directly, since filling the fields by code sends no Enter. It reads the three
        // texts and writes the label.
        w->SumarMontosL();
        EXPECT_EQ(Vista(*w).Label_Monto->text(), QString::fromLatin1(c.total)) << c.win << " + " << c.place << " + " << c.show;
    }
    EXPECT_EQ(SumaMontosWPS(QStringLiteral("12"), QStringLiteral("7"), QString()), M(19.0));
    // One text that is not a whole number leaves the whole sum without a value, even though PLACE
    // is fine. The window shows that as "MONTO NO VALIDO".
    EXPECT_EQ(SumaMontosWPS(QStringLiteral("12,50"), QStringLiteral("7"), QString()), std::nullopt);
}

TEST_F(EntradaWPSTest, FocusColoursOfTheFields)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    // The values are in blue, green, red order: 0x80FFFF is blue 0x80 with full green and red, a
    // light yellow.
    const QString amarillo = bgr(0x0080FFFF), blanco = bgr(0x00FFFFFF);
    c[1]->setFocus();
    EXPECT_EQ(fondo(c[1]), amarillo);
    EXPECT_EQ(fondo(c[0]), blanco);
    c[3]->setFocus();
    EXPECT_EQ(fondo(c[1]), blanco);
    EXPECT_EQ(fondo(c[3]), amarillo);

    // The first-leg field keeps its colour.
    w->Bton_Juegos_Click(4);
    // A field inside a hidden frame cannot take the focus, so the colour checks below would say
    // nothing if the frame were not shown.
    ASSERT_FALSE(Vista(*w).Frame_Pick6->isHidden());
    c[8]->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), c[8]);
    // The same colour is expected with the focus and, below, without it, while its neighbour c[9]
    // turns yellow like the other fields.
    EXPECT_EQ(fondo(c[8]), bgr(0x00F3B54B));
    c[9]->setFocus();
    EXPECT_EQ(fondo(c[8]), bgr(0x00F3B54B));
    EXPECT_EQ(fondo(c[9]), amarillo);
}

TEST_F(EntradaWPSTest, FirstLegOfAPickGivesTheLastLegOrRefuses)
{
    auto w = abrir();
    elegir(*w, QStringLiteral("LA RINCONADA"));
    QLineEdit* const* c = Vista(*w).Text_datos_V1.data();
    w->Bton_Juegos_Click(4);  // Pick 3, open from race 2
    ASSERT_EQ(w->ValoresActuales().tipojuego, 5);
    ASSERT_EQ(c[8]->text(), QStringLiteral("2"));
    // Emptied so that the last leg read below can only come from Enter in the first-leg field.
    c[9]->clear();

    c[8]->setFocus();
    enter(c[8]);
    EXPECT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // Three legs starting at race 2 are races 2, 3 and 4, so the last one is 2 + 3 - 1 = 4.
    EXPECT_EQ(c[9]->text(), QStringLiteral("4"));
    // Legs 2, 3 and 4: horse 4 runs in race 2 and is scratched in race 3.
    EXPECT_TRUE(Vista(*w).Check_PS1[3]->isEnabled());
    // Each column of boxes belongs to one leg, and the box at index 3 is horse 4. The second
    // column is race 3, where that horse is scratched, so its box is disabled.
    EXPECT_FALSE(Vista(*w).Check_PS2[3]->isEnabled());

    c[8]->setText(QStringLiteral("3"));
    enter(c[8]);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("NO ESTA HABILITADO EL PICK3 PARA ESTA CARRERA"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("VERIFIQUE E INTENTE DE NUEVO"));
    EXPECT_EQ(d.messages()[0].icon, ui::Icon::Critical);
    // A refusal replaces the earlier "4" with "0", so the last leg of race 2 does not remain
    // beside a first leg of 3.
    EXPECT_EQ(c[9]->text(), QStringLiteral("0"));
    // The grid was rebuilt from race 3: its scratched horse 4 in the first column.
    EXPECT_FALSE(Vista(*w).Check_PS1[3]->isEnabled());
}

}  // namespace
