// The Tab order of a frame as the screen reads it: columns left to right,
// each from top to bottom, a wide control joining the columns it spans.
#include "platform/ui/TabOrder.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList nombres(const std::vector<QWidget*>& ws)
{
    QStringList r;
    for (QWidget* w : ws)
        r << w->objectName();
    return r;
}

template <class W>
W* control(QWidget* padre, const char* nombre, int x, int y, int w, int h)
{
    auto* c = new W(padre);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setGeometry(x, y, w, h);
    return c;
}

// A game frame as the sales window lays it out: the race on the left, two
// box columns with a clearing button on top, the quantity with its - and +
// and the amount under them, and the prices, sale and exit on the right.
// Made in the order a window and a later part make them, not the screen's.
TEST(TabOrder, AGameFrameReadsColumnByColumnDownEachOne)
{
    QWidget ventana;
    ventana.resize(700, 400);
    auto* marco = control<QFrame>(&ventana, "marco", 0, 0, 700, 400);
    control<QLineEdit>(marco, "carrera", 16, 27, 68, 33);
    control<QLabel>(marco, "titulo", 16, 5, 68, 20);  // takes no focus
    control<QPushButton>(marco, "vender", 560, 240, 89, 57);
    control<QPushButton>(marco, "salir", 560, 312, 89, 57);
    control<QLineEdit>(marco, "precio1", 560, 27, 89, 33)->setFocusPolicy(Qt::TabFocus);
    control<QLineEdit>(marco, "precio2", 560, 67, 89, 33)->setFocusPolicy(Qt::TabFocus);
    for (int c = 0; c < 2; ++c) {
        auto* col = new QWidget(marco);  // a container: its children count
        col->setGeometry(112 + 72 * c, 40, 57, 300);
        for (int b = 0; b < 2; ++b)
            control<QPushButton>(col, c == 0 ? (b == 0 ? "c1b1" : "c1b2") : (b == 0 ? "c2b1" : "c2b2"), 0, 8 + 15 * b, 57, 14);
    }
    control<QPushButton>(marco, "x1", 112, 4, 57, 21);
    control<QPushButton>(marco, "x2", 184, 4, 57, 21);
    control<QLineEdit>(marco, "cantidad", 400, 48, 80, 27);
    control<QPushButton>(marco, "menos", 484, 48, 30, 27);
    control<QPushButton>(marco, "mas", 516, 48, 30, 27);
    control<QLineEdit>(marco, "monto", 400, 104, 146, 27);
    control<QPushButton>(marco, "combinar", 400, 144, 146, 33);
    auto* oculto = control<QPushButton>(marco, "oculto", 16, 300, 68, 20);
    oculto->hide();  // keeps its place for when it shows
    control<QPushButton>(marco, "sinfoco", 16, 330, 68, 20)->setFocusPolicy(Qt::NoFocus);

    const QStringList esperado{"carrera", "oculto", "x1", "c1b1", "c1b2", "x2", "c2b1", "c2b2", "cantidad", "menos",
                               "mas", "monto", "combinar", "precio1", "precio2", "vender", "salir"};
    EXPECT_EQ(nombres(ui::tabControlsByScreen(marco)), esperado);

    // The Tab key walks them in that order, the hidden one skipped.
    ui::orderTabsByScreen(marco);
    ventana.show();
    QApplication::setActiveWindow(&ventana);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    marco->findChild<QLineEdit*>(QStringLiteral("carrera"))->setFocus();
    QStringList visto{QApplication::focusWidget()->objectName()};
    for (int k = 1; k < esperado.size() - 1; ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visto << QApplication::focusWidget()->objectName();
    }
    QStringList sinOculto = esperado;
    sinOculto.removeAll(QStringLiteral("oculto"));
    EXPECT_EQ(visto, sinOculto);
}

// A field as wide as the frame joins every column: the frame reads as
// lines, top to bottom, each from left to right. A list's or date box's
// own text field is the control itself.
TEST(TabOrder, AWideFieldMakesOneColumnReadLineByLine)
{
    QFrame marco;
    marco.resize(500, 300);
    control<QPushButton>(&marco, "salir", 400, 250, 80, 30);
    control<QPushButton>(&marco, "limpiar", 112, 250, 80, 30);
    control<QPushButton>(&marco, "cobrar", 16, 250, 80, 30);
    control<QLineEdit>(&marco, "codigo", 16, 40, 460, 40);
    auto* lista = control<QComboBox>(&marco, "lista", 16, 100, 200, 25);
    lista->setEditable(true);
    control<QDateEdit>(&marco, "fecha", 250, 100, 120, 25);
    EXPECT_EQ(nombres(ui::tabControlsByScreen(&marco)),
              (QStringList{"codigo", "lista", "fecha", "cobrar", "limpiar", "salir"}));
}

}  // namespace
