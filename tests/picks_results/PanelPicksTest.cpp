// The picks panel: opening and closing it, the per-race view and its
// "Abrir"/"Cerrar" on the races the rows show, the result frames, the keys
// of the result boxes, and the buttons' messages.
#include "PicksComun.h"

#include "support/Colors.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace pruebas_picks;
using testing_support::backColorText;
using testing_support::bgrText;

namespace {

// The tests press the panel's own handlers and then look at two things: the widgets, and the
// ventap3 flags or tickets in the database. The helper that prepares the per-race view sets date
// and game before asking for it, and the flags helper condenses the stored state into one string
// that can be compared before and after. Expected messages are counted as well as read, so an
// extra or missing one fails the test. Tests that depend on keyboard focus show and activate the
// window first.
class PanelPicksTest : public PicksFixture {
protected:
    static QString flags(int id = kIdNorte)
    {
        // Printing both the minimum and the maximum shows whether all rows of a race agree: "5:00"
        // is closed throughout, "5:11" open throughout, and "5:01" would mean that only some rows
        // were changed.
        const db::RecordsetPtr rs = rows(
            QStringLiteral("select carrera, min(ventap3), max(ventap3) from carreras where id_hipodromo=? and fecha=? "
                           "group by carrera order by carrera"),
            {id, kFecha});
        QString t;
        for (; !rs->eof(); rs->moveNext())
            t += QStringLiteral("%1:%2%3 ").arg(rs->field(0).toString(), rs->field(1).toString(), rs->field(2).toString());
        return t;
    }
    PanelPicks& vista(const QString& juego = QStringLiteral("PICK3"))
    {
        // The date is set before the view is requested, so that the rows and flags() refer to the
        // same day.
        PanelPicks& p = abrir();
        testing_support::control<QDateEdit>(*w, QStringLiteral("DTPicker1"))->setDate(kFecha);
        p.Combo_Juego2->setEditText(juego);
        p.Btn_ConfPicks_Click();
        return p;
    }
};

TEST_F(PanelPicksTest, OpenAndCloseActOnTheRaceEachRowShows)
{
    // Races 1, 2 and 5 leave a gap on purpose: from row 2 on, the row index plus one no longer
    // equals the race number.
    exec(QStringLiteral("delete from carreras where id_hipodromo=?"), {kIdNorte});
    carreras({1, 2, 5});
    exec(QStringLiteral("update carreras set ventap3=1 where id_hipodromo=?"), {kIdNorte});
    PanelPicks& p = vista();
    ASSERT_TRUE(d.messages().empty()) << d.summary().toStdString();
    // isVisibleTo tells whether a widget would be visible if the given ancestor were, so the
    // window need not be shown.
    EXPECT_TRUE(p.Frame_PC->isVisibleTo(p.Frame_Picks2));
    EXPECT_EQ(p.LabelCarreras[2]->text(), QStringLiteral("5"));
    EXPECT_FALSE(p.LabelCarreras[3]->isVisibleTo(p.Frame_PC));

    p.Check_Pks[2]->setChecked(true);
    p.Command3_Click();
    EXPECT_EQ(flags(), QStringLiteral("1:11 2:11 5:00 ")) << "row 2 shows race 5, not race 3";
    EXPECT_EQ(backColorText(p.Frame_Gan[2]), bgrText(ColorPicks::Cerrada));
    EXPECT_EQ(backColorText(p.Frame_Gan[0]), bgrText(ColorPicks::Abierta));
    // Row 2 is still ticked from the closing, so Command5 now acts on races 1 and 5; race 1 was
    // open already and stays so.
    p.Check_Pks[0]->setChecked(true);
    p.Command5_Click();
    EXPECT_EQ(flags(), QStringLiteral("1:11 2:11 5:11 "));
    EXPECT_EQ(backColorText(p.Frame_Gan[2]), bgrText(ColorPicks::Abierta));

    // A card of more races hides nothing it shows; a shorter one hides
    // and unticks the rows beyond it.
    exec(QStringLiteral("delete from carreras where id_hipodromo=? and carrera=5"), {kIdNorte});
    p.Btn_ConfPicks_Click();
    EXPECT_FALSE(p.Check_Pks[2]->isVisibleTo(p.Frame_PC));
    EXPECT_FALSE(p.Check_Pks[2]->isChecked());
    // Row 0 kept its tick through the new view, so closing acts on race 1 alone; a tick surviving
    // on hidden row 2 must have no effect.
    p.Command3_Click();
    EXPECT_EQ(flags(), QStringLiteral("1:00 2:11 "));
    EXPECT_FALSE(p.Label_MasCarreras->isVisibleTo(p.Frame_PC));
}

TEST_F(PanelPicksTest, MoreThanEighteenRacesShowsTheFirstAndSaysSo)
{
    exec(QStringLiteral("delete from carreras where id_hipodromo=?"), {kIdNorte});
    std::vector<int> v;
    for (int c = 1; c <= 20; ++c)
        v.push_back(c);
    carreras(v);
    PanelPicks& p = vista();
    // Rows count from 0, so index 17 is the eighteenth row; races 19 and 20 get none and are only
    // announced by the label.
    EXPECT_EQ(p.LabelCarreras[17]->text(), QStringLiteral("18"));
    EXPECT_TRUE(p.Label_MasCarreras->isVisibleTo(p.Frame_PC));
    EXPECT_EQ(p.Label_MasCarreras->text(), TextosPicks::MasDe18);
}

TEST_F(PanelPicksTest, GameAndRacetrackAreRefusedByTheViewAndTheButtons)
{
    struct Caso {
        const char* juego;
        const char* hipodromo;
        const char* mensaje;
    } casos[] = {
        {"", "PRUEBA NORTE", "DEBE SELECCIONAR UN JUEGO"},
        {"pick3", "PRUEBA NORTE", "DEBE SELECCIONAR UN JUEGO"},
        {"PICK3", "TODOS", "DEBE SELECCIONAR UN HIPODROMO"},
        {"PICK3", "NINGUNO", "DEBE SELECCIONAR UN HIPODROMO"},
    };
    PanelPicks& p = vista();
    // With a race ticked, opening or closing has something to act on: whichever state it is in,
    // one of the two buttons would change flags() if it were not refused.
    p.Check_Pks[0]->setChecked(true);
    const QString antes = flags();
    MarcoResultados& m = *MarcoResultados::De(*w);
    for (const Caso& c : casos) {
        // Button 0 asks for the view, 1 opens and 2 closes; both boxes are set again for each
        // press, so no run depends on the one before.
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(QStringLiteral("%1 / %2 / button %3").arg(QString::fromLatin1(c.juego),
                                                                   QString::fromLatin1(c.hipodromo)).arg(b).toStdString());
            d.clear();
            p.Combo_Juego2->setEditText(QString::fromLatin1(c.juego));
            m.Combo_Hipodromo->setEditText(QString::fromLatin1(c.hipodromo));
            if (b == 0)
                p.Btn_ConfPicks_Click();
            else if (b == 1)
                p.Command5_Click();
            else
                p.Command3_Click();
            ASSERT_EQ(d.messages().size(), 1u);
            EXPECT_EQ(d.messages()[0].text, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
            EXPECT_EQ(flags(), antes);
        }
    }
}

TEST_F(PanelPicksTest, PanelAndResultFrames)
{
    PanelPicks& p = abrir();
    MarcoResultados& m = *MarcoResultados::De(*w);
    // The panel is a box over the results panel, which stays whole
    // beneath it: its race box and label too.
    EXPECT_TRUE(m.Text_Datos[0]->isVisibleTo(w->contexto().marcoProcesar()));
    EXPECT_TRUE(m.Label15->isVisibleTo(w->contexto().marcoProcesar()));
    p.Combo_Juego2->setEditText(QStringLiteral("PICK4"));
    p.Btn_PremiarPks_Click();
    // Choosing a game shows its frame and hides the other four, so the loop checks all of them and
    // not just PICK4.
    for (int n = 2; n <= 6; ++n)
        EXPECT_EQ(p.Marco(n).marco->isVisibleTo(p.Frame_Picks2), n == 4) << n;
    EXPECT_EQ(p.Marco(4).marco->geometry(), QRect(16, 48, 409, 329));
    p.Btn_SalirFramePIcks_Click();
    EXPECT_TRUE(m.Text_Datos[0]->isVisibleTo(w->contexto().marcoProcesar()));
    p.Btn_Picks2_Click();
    EXPECT_TRUE(p.Marco(4).marco->isVisibleTo(p.Frame_Picks2)) << "reopened as it was";
    p.Combo_Juego2->setEditText(QString());
    p.Btn_PremiarPks_Click();
    // Nothing was cleared since the panel opened, so a count of one also proves that opening,
    // closing and reopening gave no message.
    ASSERT_EQ(d.messages().size(), 1u);
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("DEBE SELECCIONAR UN JUEGO"));
}

// The header row of the panel: the caption "Juego" whole, beside its box
// and clear of it and of the buttons.
TEST_F(PanelPicksTest, TheHeaderRowLeavesEveryControlWhole)
{
    PanelPicks& p = abrir();
    // When the variable names a folder, a picture of the panel is saved there for viewing; the
    // checks below do not depend on it.
    if (const QString carpeta = qEnvironmentVariable("VENTANAS_GRAB"); !carpeta.isEmpty())
        p.Frame_Picks2->grab().save(carpeta + QStringLiteral("/panel_picks.png"));
    QLabel* juego = nullptr;
    // The caption is found by its text, among direct children only, so that a label inside a
    // nested frame cannot be taken for it.
    for (QLabel* l : p.Frame_Picks2->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
        if (l->text() == QStringLiteral("Juego"))
            juego = l;
    ASSERT_NE(juego, nullptr);
    // The text needs its full advance inside the label's contents; a narrower label would cut the
    // word.
    EXPECT_GE(juego->contentsRect().width(), juego->fontMetrics().horizontalAdvance(juego->text()));
    const std::vector<QWidget*> fila = {p.Combo_Juego2, juego, p.Btn_PremiarPks, p.Btn_ConfPicks,
                                        p.Btn_SalirFramePIcks};
    // Starting j after i compares each pair once, ten pairs for five widgets. Geometry is relative
    // to the parent, so the comparison only means something while the five share one.
    for (std::size_t i = 0; i < fila.size(); ++i)
        for (std::size_t j = i + 1; j < fila.size(); ++j)
            EXPECT_FALSE(fila[i]->geometry().intersects(fila[j]->geometry()))
                << fila[i]->objectName().toStdString() << " and " << fila[j]->objectName().toStdString()
                << (fila[i] == juego || fila[j] == juego ? " (the caption \"Juego\")" : "");
}

TEST_F(PanelPicksTest, KeysOfTheResultBoxes)
{
    PanelPicks& p = abrir();
    w->show();
    QApplication::setActiveWindow(w.get());
    p.Combo_Juego2->setEditText(QStringLiteral("PICK6"));
    p.Btn_PremiarPks_Click();
    auto& b6 = p.Marco(6).casillas;
    b6[0]->setText(QStringLiteral("3"));
    b6[0]->setFocus();
    // Enter in the first-race box works out the last race from the number of legs: 3 + 6 - 1 = 8
    // goes into box 1, which takes the focus.
    QTest::keyClick(b6[0], Qt::Key_Return);
    EXPECT_EQ(b6[1]->text(), QStringLiteral("8"));
    EXPECT_TRUE(b6[1]->hasFocus());
    // Box 26 closes the frame, at 2 + 4 x 6, just as 14 does for three legs at 2 + 4 x 3; Enter
    // there moves on to the process button.
    b6[26]->setFocus();
    QTest::keyClick(b6[26], Qt::Key_Return);
    EXPECT_TRUE(p.Marco(6).procesar->hasFocus());
    b6[7]->clear();
    b6[7]->setFocus();
    // Backspace in an empty box steps back to the previous one, which is why box 7 is cleared
    // first.
    QTest::keyClick(b6[7], Qt::Key_Backspace);
    EXPECT_TRUE(b6[6]->hasFocus());
    // The letter is dropped and the point kept, unlike in the race boxes of pick 2 below.
    QTest::keyClicks(b6[6], QStringLiteral("1a.5"));
    EXPECT_EQ(b6[6]->text(), QStringLiteral("1.5"));

    // Pick 2: no point, and Enter in box 0 fills nothing.
    p.Combo_Juego2->setEditText(QStringLiteral("PICK2"));
    p.Btn_PremiarPks_Click();
    auto& b2 = p.Marco(2).casillas;
    QTest::keyClicks(b2[0], QStringLiteral("3.1"));
    EXPECT_EQ(b2[0]->text(), QStringLiteral("31"));
    QTest::keyClick(b2[0], Qt::Key_Return);
    // In pick 2, box 1 takes a winner and not the last race, so Enter only moves the focus there.
    EXPECT_TRUE(b2[1]->text().isEmpty());
    EXPECT_TRUE(b2[1]->hasFocus());
}

// The frame's buttons: the result and its confirmation, the reset's
// wording per member, a refusal.
TEST_F(PanelPicksTest, ProcessAndResetButtons)
{
    const qlonglong A = pick({{{1, 2, 3}}});
    PanelPicks& p = abrir();
    auto& b = p.Marco(3).casillas;
    const std::map<int, QString> tipeado = {{0, QStringLiteral("3")}, {1, QStringLiteral("5")}, {2, QStringLiteral("1")},
                                            {6, QStringLiteral("2")}, {10, QStringLiteral("3")}, {14, QStringLiteral("10")}};
    for (const auto& [i, t] : tipeado)
        b[i]->setText(t);
    p.Procesar(3);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("PICK3 PROCESADA CON EXITO"));
    EXPECT_EQ(d.messages()[0].title, QStringLiteral("CONFIRMACION DE LA EXACTA"));
    // 4 units at a dividend of 10 on base 1 give 40.
    EXPECT_EQ(boleto(A).cobrado, M("40"));
    // The reset asks first, naming the pick, its races and the racetrack;
    // "No" leaves the prize as it is.
    d.clear();
    // The answer is queued before Limpiar, which asks its question during the call.
    d.answer(ui::Answer::No);
    p.Limpiar(3);
    // A single message means the question was the end of it: after "No" there is no success text.
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR EL PICK3 DE LAS CARRERAS 3 A 5 DE ") + kNorte +
                                        QStringLiteral("?"));
    EXPECT_EQ(d.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(d.messages()[0].defaultButton, ui::Answer::No);
    EXPECT_EQ(boleto(A).cobrado, M("40"));
    d.clear();
    p.Limpiar(3);
    // With no answer queued the reset goes ahead, giving two messages: the question and the
    // confirmation.
    ASSERT_EQ(d.messages().size(), 2u) << d.summary().toStdString();
    EXPECT_EQ(d.messages().back().text, QStringLiteral("PICK3 LIMPIADO CON EXITO"));
    // Resetting also undoes the payment: the ticket goes back to its sold state.
    EXPECT_EQ(boleto(A).estatus, Codigo(EstadoBoleto::Vendido));

    // Every member's reset message; pick 2 reads its last race in box 6.
    const char* esperado[] = {"PICK2 LIMPIADA  CON EXITO", "PICK3 LIMPIADO CON EXITO", "PICK4 LIMPIADO CON EXITO",
                              "PICK5 LIMPIADO CON EXITO", "PICK6 LIMPIADO CON EXITO"};
    for (const MiembroPick& m : MiembrosPick()) {
        auto& c = p.Marco(m.piernas).casillas;
        c[0]->setText(QStringLiteral("3"));
        // Starting at race 3, a pick of n legs ends at 3 + n - 1 = 2 + n, so pick 4 ends at race
        // 6. casillaFinal supplies the box, since it is not the same for every member.
        c[m.casillaFinal]->setText(QString::number(2 + m.piernas));
        d.clear();
        // Apart from pick 3, none of these was processed in this test, so a reset with no result
        // behind it still asks and confirms.
        p.Limpiar(m.piernas);
        ASSERT_EQ(d.messages().size(), 2u);
        EXPECT_EQ(d.messages()[0].text, QStringLiteral("¿DESEA LIMPIAR EL %1 DE LAS CARRERAS 3 A %2 DE %3?")
                                            .arg(m.nombre())
                                            .arg(2 + m.piernas)
                                            .arg(kNorte));
        // The members run from 2 to 6 legs, hence the offset of 2. The texts are compared exactly,
        // including the double space in that of pick 2.
        EXPECT_EQ(d.messages()[1].text, QString::fromUtf8(esperado[m.piernas - 2]));
        // A refusal comes before the question.
        c[0]->clear();
        d.clear();
        p.Limpiar(m.piernas);
        // One message means that the missing first race stopped the reset before the question was
        // asked.
        ASSERT_EQ(d.messages().size(), 1u);
        EXPECT_EQ(d.messages()[0].text, m.mensajeCarrera());
    }
}

}  // namespace
