// The pick dividend typed key by key: read by the dividend rule ("1,235" is
// one and 235 thousandths), "select all, then type" and paste replace it,
// and what is stored is what the box shows.
#include "PicksComun.h"

#include <QClipboard>
#include <QTest>

using namespace pruebas_picks;

namespace {

// Each test fills the result boxes of one pick frame, presses the dividend into its box, runs
// Procesar and then checks the outcome in several places: the text left in the box, the single
// message shown, the dividend column of the pick's last race and, for the typed dividends, what
// the ticket collected. The window must be shown and active before keys are sent. Messages pile up
// across calls, so they are cleared before a later Procesar is judged.
class DividendoPickTest : public PicksFixture {
protected:
    // Pick 3 of races 3 to 5 won by 1, 2 and 3, the dividend box holding
    // `antes`, base 1.
    static void resultado(PanelPicks& p, const QString& antes)
    {
        // Box 0 holds the first race and box 1 the last; the winners sit four boxes apart, at 2, 6
        // and 10, and the dividend follows at 14.
        auto& b = p.Marco(3).casillas;
        const std::map<int, QString> tipeado = {{0, QStringLiteral("3")}, {1, QStringLiteral("5")},
                                                {2, QStringLiteral("1")}, {6, QStringLiteral("2")},
                                                {10, QStringLiteral("3")}, {14, antes}};
        // setText sends no key events, so `antes` can hold text that typing might not produce.
        for (const auto& [i, t] : tipeado)
            b[i]->setText(t);
        p.Marco(3).factor->setEditText(QStringLiteral("1"));
    }
    static QString dividendo()
    {
        // The dividend is read from race 5, the last of races 3 to 5; one row is enough even if
        // the race has several.
        return rows(QStringLiteral("select div_pick3 from carreras where carrera=5 and fecha=? and id_hipodromo=? limit 1"),
                    {kFecha, kIdNorte})
            ->field(0)
            .toString();
    }
};

TEST_F(DividendoPickTest, SelectAllThenTypeReplacesTheDividendAndThreeDecimalsAreThousandths)
{
    const qlonglong A = pick({{{1, 2, 3}}});
    PanelPicks& p = abrir();
    // A widget takes the keyboard focus only in a visible, active window, so both calls come
    // before setFocus.
    w->show();
    QApplication::setActiveWindow(w.get());
    resultado(p, QStringLiteral("80,20"));
    QLineEdit* div = p.Marco(3).casillas[14];
    div->setFocus();
    div->setCursorPosition(div->text().size());
    // With the cursor at the end and no selection, the keys would land after "80,20" instead of
    // replacing it.
    QTest::keyClick(div, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(div, QStringLiteral("1,235"));
    EXPECT_EQ(div->text(), QStringLiteral("1,235"));
    p.Procesar(3);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("PICK3 PROCESADA CON EXITO"));
    EXPECT_EQ(dividendo(), QStringLiteral("1.2350"));
    // 4 x 1.235 = 4.94; read as a thousands separator, the same text would pay 4940.
    EXPECT_EQ(boleto(A).cobrado, M("4.94")) << "4 units at 1,235";

    // Pasted with a point: the same value.
    p.Limpiar(3);
    QApplication::clipboard()->setText(QStringLiteral("12.345"));
    // Selecting all first makes the paste independent of whatever Limpiar left in the box.
    QTest::keyClick(div, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(div, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(div->text(), QStringLiteral("12.345"));
    // Drops the messages of the first run and of the reset, so the last one can only come from the
    // second Procesar.
    d.clear();
    p.Procesar(3);
    ASSERT_FALSE(d.messages().empty());
    EXPECT_EQ(d.messages().back().text, QStringLiteral("PICK3 PROCESADA CON EXITO")) << d.summary().toStdString();
    EXPECT_EQ(dividendo(), QStringLiteral("12.3450"));
}

// The pick 2 dividend box takes a point as the other pick boxes do, and
// reads it by the dividend rule: "1.235" typed is one and 235 thousandths,
// never 1235.
TEST_F(DividendoPickTest, PickTwoDividendTypedWithAPointIsReadAsADecimal)
{
    const qlonglong A = pick({{{1, 2}}}, 1, EstadoBoleto::Vendido, "0", "4", 2);
    PanelPicks& p = abrir();
    w->show();
    QApplication::setActiveWindow(w.get());
    p.Combo_Juego2->setEditText(QStringLiteral("PICK2"));
    p.Btn_PremiarPks_Click();
    auto& b = p.Marco(2).casillas;
    // Pick 2 numbers its boxes differently: races 3 and 4 go in boxes 0 and 6, the winners in 1
    // and 7, and the dividend in 5.
    const std::map<int, QString> tipeado = {
        {0, QStringLiteral("3")}, {6, QStringLiteral("4")}, {1, QStringLiteral("1")}, {7, QStringLiteral("2")}};
    for (const auto& [i, t] : tipeado)
        b[i]->setText(t);
    p.Marco(2).factor->setEditText(QStringLiteral("1"));
    QLineEdit* div = b[5];
    div->setFocus();
    QTest::keyClicks(div, QStringLiteral("1.235"));
    // Checked before Procesar, so a point lost while typing is told apart from one misread
    // afterwards.
    EXPECT_EQ(div->text(), QStringLiteral("1.235")) << "the point was swallowed";
    p.Procesar(2);
    ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
    EXPECT_EQ(d.messages()[0].text, QStringLiteral("PICK2 PROCESADA CON EXITO"));
    EXPECT_EQ(rows(QStringLiteral("select div_pick2 from carreras where carrera=4 and fecha=? and id_hipodromo=? limit 1"),
                   {kFecha, kIdNorte})
                  ->field(0)
                  .toString(),
              QStringLiteral("1.2350"));
    EXPECT_EQ(boleto(A).cobrado, M("4.94")) << "4 units at 1,235";
    // The race boxes of pick 2 still take digits and the comma only.
    b[0]->clear();
    QTest::keyClicks(b[0], QStringLiteral("3.1"));
    EXPECT_EQ(b[0]->text(), QStringLiteral("31"));
}

TEST_F(DividendoPickTest, ADividendThatIsNoNumberSaysWhyAndStoresNothing)
{
    pick({{{1, 2, 3}}});
    PanelPicks& p = abrir();
    // One snapshot serves both cases: anything stored by the first would also show up in the
    // second comparison.
    const QString antes = foto();
    // The first text has two commas and the second mixes point and comma; both are refused rather
    // than read as some nearby number.
    const struct {
        const char* texto;
        const char* mensaje;
    } casos[] = {
        {"1,2,3", "EL DIVIDENDO \"1,2,3\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL"},
        {"1.234,5", "EL DIVIDENDO \"1.234,5\" NO ES UN NUMERO: ESCRIBA SOLO CIFRAS Y UNA COMA DECIMAL"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto);
        resultado(p, QString::fromLatin1(c.texto));
        d.clear();
        p.Procesar(3);
        ASSERT_EQ(d.messages().size(), 1u) << d.summary().toStdString();
        EXPECT_EQ(d.messages()[0].text, QString::fromUtf8(c.mensaje));
        EXPECT_EQ(d.messages()[0].title, QStringLiteral("VALIDACIÓN DE DATOS"));
        EXPECT_EQ(foto(), antes);
    }
}

}  // namespace
