// A frame shown as a modal box over a board, on real widgets, offscreen: the
// box stands in front where it is asked; the board stays whole and as it
// was beneath it and takes no click, key, wheel or focus while the box
// shows; closing the box gives the focus and the window back. A box over
// its container leaves what lies off the board in use, shortcuts included;
// a box over its whole window leaves nothing of the window in use but
// itself, and closes with Escape.
#include "platform/ui/ModalBox.h"

#include "support/CajaModal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window 500x320: `fuera`, a button off the board (left), and the board
// `tablero` (at 100,0 400x320) with a field beside the box, a field and a
// button each half under it, a list box wholly under it, and the box `caja`
// (at 100,100 200x120, hidden at first) with a field and two buttons; a
// second box `otra` (at 60,60 200x120) on the same board; a box over the
// whole window `ventanal` (200x100, on the board, closed by Escape) with a
// button; the window's shortcut Ctrl+P.
class ModalBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(500, 320);
        fuera = boton(window.get(), QStringLiteral("fuera"), 10, 10, 70, 24);
        tablero = new QWidget(window.get());
        tablero->setObjectName(QStringLiteral("tablero"));
        tablero->setGeometry(100, 0, 400, 320);
        aparte = campo(tablero, QStringLiteral("aparte"), 10, 10, 80, 22);
        mitad = campo(tablero, QStringLiteral("mitad"), 60, 120, 80, 22);
        medio = boton(tablero, QStringLiteral("medio"), 260, 150, 80, 24);
        lista = new QComboBox(tablero);
        lista->setObjectName(QStringLiteral("lista"));
        lista->addItems({QStringLiteral("uno"), QStringLiteral("dos")});
        lista->setGeometry(150, 140, 80, 24);
        caja = marco(QStringLiteral("caja"), 100, 100);
        dentro = campo(caja, QStringLiteral("dentro"), 10, 10, 80, 22);
        aceptar = boton(caja, QStringLiteral("aceptar"), 10, 80, 80, 24);
        salir = boton(caja, QStringLiteral("salir"), 100, 80, 80, 24);
        QObject::connect(salir, &QPushButton::clicked, caja, &QWidget::hide);
        otra = marco(QStringLiteral("otra"), 60, 60);
        enOtra = campo(otra, QStringLiteral("enOtra"), 10, 10, 80, 22);
        ventanal = marco(QStringLiteral("ventanal"), 0, 0);
        ventanal->resize(200, 100);
        enVentanal = boton(ventanal, QStringLiteral("enVentanal"), 10, 10, 80, 24);
        atajo = new QAction(QStringLiteral("atajo"), window.get());
        atajo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
        window->addAction(atajo);
        ui::makeModalBox(caja);
        ui::makeModalBox(otra);
        ui::makeModalBox(caja);  // once is enough
        ui::makeModalBox(ventanal, {.scope = ui::ModalScope::Window, .escapeCloses = true, .focusFirst = true});
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QFrame* marco(const QString& nombre, int x, int y)
    {
        auto* f = new QFrame(tablero);
        f->setObjectName(nombre);
        f->setFrameShape(QFrame::Box);
        f->setAutoFillBackground(true);
        f->setGeometry(x, y, 200, 120);
        f->hide();
        return f;
    }
    static QLineEdit* campo(QWidget* padre, const QString& nombre, int x, int y, int w, int h)
    {
        auto* e = new QLineEdit(padre);
        e->setObjectName(nombre);
        e->setGeometry(x, y, w, h);
        return e;
    }
    static QPushButton* boton(QWidget* padre, const QString& nombre, int x, int y, int w, int h)
    {
        auto* b = new QPushButton(nombre, padre);
        b->setObjectName(nombre);
        b->setGeometry(x, y, w, h);
        return b;
    }
    static QString foco()
    {
        QWidget* f = QApplication::focusWidget();
        return f ? f->objectName() : QStringLiteral("(nothing)");
    }

    std::unique_ptr<QWidget> window;
    QWidget* tablero = nullptr;
    QPushButton *fuera = nullptr, *medio = nullptr, *aceptar = nullptr, *salir = nullptr;
    QLineEdit *aparte = nullptr, *mitad = nullptr, *dentro = nullptr, *enOtra = nullptr;
    QComboBox* lista = nullptr;
    QFrame *caja = nullptr, *otra = nullptr, *ventanal = nullptr;
    QPushButton* enVentanal = nullptr;
    QAction* atajo = nullptr;
};

// Whether a condition holds within two seconds of events.
bool Llega(const std::function<bool()>& condicion)
{
    for (int i = 0; i < 200 && !condicion(); ++i)
        QTest::qWait(10);
    return condicion();
}

// The control a click at `p` (window coordinates) lands on.
QWidget* Debajo(QWidget& window, QPoint p) { return window.childAt(p); }

// The board before and while the box shows: every control in sight stays
// in sight, and not a pixel of it changes beside the box.
TEST_F(ModalBoxTest, TheBoardStaysWholeAndAsItWasBesideTheBox)
{
    aparte->setFocus();
    QTest::qWait(20);
    const testing_support::FotoTablero antes = testing_support::fotoTablero(tablero, caja);
    ASSERT_TRUE(antes.enVista.contains(QStringLiteral("mitad")));
    caja->show();
    QTest::qWait(20);
    // The field that had the focus loses it to the box: it may repaint.
    const QStringList faltas = testing_support::faltasTablero(antes, tablero, caja, aparte);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    caja->hide();
    QTest::qWait(20);
    EXPECT_EQ(testing_support::fotoTablero(tablero, caja).enVista, antes.enVista);
}

// While the box shows, a click on the board, a turn of the wheel and a key
// go nowhere, the focus cannot land on the board, and Tab goes round the
// box; the button off the board works. Once it hides, the board works and
// the field that had the focus has it again.
TEST_F(ModalBoxTest, TheBoardTakesNoInputWhileTheBoxShows)
{
    QSignalSpy clicMedio(medio, &QPushButton::clicked);
    QSignalSpy clicFuera(fuera, &QPushButton::clicked);
    QSignalSpy clicAceptar(aceptar, &QPushButton::clicked);
    mitad->setFocus();
    QTest::qWait(10);
    caja->show();
    QTest::qWait(10);
    EXPECT_EQ(QApplication::focusWidget(), caja) << "focus on " << foco().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(aparte), static_cast<QWidget*>(mitad), static_cast<QWidget*>(medio),
                       static_cast<QWidget*>(lista), tablero})
        EXPECT_TRUE(ui::blockedByModalBox(w)) << w->objectName().toStdString();
    for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(dentro), static_cast<QWidget*>(fuera)})
        EXPECT_FALSE(ui::blockedByModalBox(w)) << w->objectName().toStdString();

    QTest::mouseClick(medio, Qt::LeftButton, {}, QPoint(70, 12));  // its part beside the box
    EXPECT_EQ(clicMedio.count(), 0) << "a click on the board pressed its button";
    QTest::mouseClick(aparte, Qt::LeftButton);
    EXPECT_FALSE(aparte->hasFocus()) << "a click on the board took the focus";
    const int antes = lista->currentIndex();
    QWheelEvent rueda(QPointF(5, 5), lista->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista, &rueda);
    EXPECT_EQ(lista->currentIndex(), antes) << "the wheel turned the board's list";
    aparte->setFocus();
    EXPECT_FALSE(aparte->hasFocus()) << "the board's field took the focus";
    QTest::mouseClick(fuera, Qt::LeftButton);
    EXPECT_EQ(clicFuera.count(), 1) << "the button off the board is in use";

    // Tab and Shift+Tab go round the box.
    salir->setFocus();
    QTest::keyClick(salir, Qt::Key_Tab);
    EXPECT_TRUE(dentro->hasFocus()) << "Tab from the last control went to " << foco().toStdString();
    QTest::keyClick(dentro, Qt::Key_Backtab);
    EXPECT_TRUE(salir->hasFocus()) << "Shift+Tab from the first control went to " << foco().toStdString();
    QTest::mouseClick(aceptar, Qt::LeftButton);
    EXPECT_EQ(clicAceptar.count(), 1) << "the box's own button";

    QTest::mouseClick(salir, Qt::LeftButton);
    QTest::qWait(10);
    EXPECT_FALSE(caja->isVisible());
    EXPECT_TRUE(mitad->hasFocus()) << "the focus came back to " << foco().toStdString();
    QTest::mouseClick(medio, Qt::LeftButton, {}, QPoint(70, 12));
    EXPECT_EQ(clicMedio.count(), 1) << "the board works again";
    EXPECT_FALSE(ui::blockedByModalBox(medio));
}

// A box opened over an open one has the older one on its board; closing
// it gives the older one back. A box hidden with its board (another tab)
// blocks nothing; shown again with it, it blocks again.
TEST_F(ModalBoxTest, ABoxOverAnotherAndABoxHiddenWithItsBoard)
{
    caja->show();
    otra->show();
    EXPECT_FALSE(ui::blockedByModalBox(enOtra));
    EXPECT_TRUE(ui::blockedByModalBox(dentro)) << "the older box lies on the newer one's board";
    enOtra->setFocus();
    EXPECT_TRUE(enOtra->hasFocus());
    otra->hide();
    EXPECT_FALSE(ui::blockedByModalBox(dentro));
    dentro->setFocus();
    EXPECT_TRUE(dentro->hasFocus());

    tablero->hide();
    EXPECT_FALSE(ui::blockedByModalBox(aparte));
    QSignalSpy clicFuera(fuera, &QPushButton::clicked);
    QTest::mouseClick(fuera, Qt::LeftButton);
    EXPECT_EQ(clicFuera.count(), 1);
    tablero->show();
    EXPECT_TRUE(caja->isVisible());
    EXPECT_TRUE(ui::blockedByModalBox(aparte));
    EXPECT_TRUE(ui::isModalBox(caja));
    EXPECT_FALSE(ui::isModalBox(tablero));
}

// A box over its whole window: shown centred over the board, in front of
// it; the board beside it stays as it was; nothing of the window takes a
// click, a key, the wheel or the window's shortcut, not even what lies off
// the board; Escape closes it, the focus comes back where it was and the
// window stays the active one, in use again.
TEST_F(ModalBoxTest, ABoxOverItsWholeWindowHoldsEverythingUntilEscapeClosesIt)
{
    QSignalSpy clicFuera(fuera, &QPushButton::clicked);
    QSignalSpy clicMedio(medio, &QPushButton::clicked);
    QSignalSpy disparos(atajo, &QAction::triggered);
    QTest::keyClick(aparte, Qt::Key_P, Qt::ControlModifier);
    ASSERT_EQ(disparos.count(), 1) << "the window's shortcut works before the box";
    aparte->setFocus();
    QTest::qWait(20);
    const testing_support::FotoTablero antes = testing_support::fotoTablero(tablero, ventanal);
    ui::showModalBox(ventanal, tablero);
    QTest::qWait(20);
    ASSERT_TRUE(ventanal->isVisible());
    EXPECT_FALSE(ventanal->isWindow()) << "a box is a frame of its window";
    EXPECT_EQ(ventanal->size(), QSize(200, 100));
    EXPECT_EQ(ventanal->mapToGlobal(QPoint(0, 0)), tablero->mapToGlobal(QPoint(100, 110))) << "centred on the board";
    const QPoint centro = ventanal->mapTo(window.get(), ventanal->rect().center());
    QWidget* arriba = Debajo(*window, centro);
    EXPECT_TRUE(arriba == ventanal || ventanal->isAncestorOf(arriba)) << "the box is in front";
    EXPECT_EQ(QApplication::focusWidget(), enVentanal) << "the box's first control takes the focus, not "
                                                       << foco().toStdString();
    const QStringList faltas = testing_support::faltasTablero(antes, tablero, ventanal, aparte);
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
    for (QWidget* w : {static_cast<QWidget*>(aparte), static_cast<QWidget*>(medio), static_cast<QWidget*>(fuera),
                       static_cast<QWidget*>(lista), tablero, window.get()})
        EXPECT_TRUE(ui::blockedByModalBox(w)) << w->objectName().toStdString();
    EXPECT_FALSE(ui::blockedByModalBox(enVentanal));

    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, fuera->mapTo(window.get(), fuera->rect().center()));
    QTest::mouseClick(medio, Qt::LeftButton, {}, QPoint(70, 12));
    EXPECT_EQ(clicFuera.count(), 0) << "a click reached the window off the board";
    EXPECT_EQ(clicMedio.count(), 0) << "a click reached the board";
    const int antesLista = lista->currentIndex();
    QWheelEvent rueda(QPointF(5, 5), lista->mapToGlobal(QPointF(5, 5)), {}, QPoint(0, -120), Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(lista, &rueda);
    EXPECT_EQ(lista->currentIndex(), antesLista) << "the wheel turned the board's list";
    QTest::keyClick(aparte, Qt::Key_X);
    EXPECT_TRUE(aparte->text().isEmpty()) << "a key reached the board";
    QTest::keyClick(enVentanal, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(disparos.count(), 1) << "the window's shortcut ran under the box";
    aparte->setFocus();
    EXPECT_FALSE(aparte->hasFocus()) << "the board's field took the focus";

    QTest::keyClick(enVentanal, Qt::Key_Escape);
    QTest::qWait(10);
    EXPECT_FALSE(ventanal->isVisible()) << "Escape closes the box";
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_TRUE(aparte->hasFocus()) << "the focus came back to " << foco().toStdString();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, fuera->mapTo(window.get(), fuera->rect().center()));
    EXPECT_EQ(clicFuera.count(), 1) << "the window takes a click again";
    QTest::keyClick(aparte, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(disparos.count(), 2) << "the window's shortcut works again";
}

// A box stands where it is asked: at a point of a control, or centred on
// it; it stays there when its window moves; hidden by the code it gives the
// window back, and shown again it holds the window again.
TEST_F(ModalBoxTest, ABoxStandsWhereItIsAskedAndShownAgainHoldsAgain)
{
    ui::showModalBox(ventanal, mitad, QPoint(5, 7));
    QTest::qWait(10);
    EXPECT_EQ(ventanal->mapToGlobal(QPoint(0, 0)), mitad->mapToGlobal(QPoint(5, 7)));
    window->move(window->pos() + QPoint(30, 20));
    QTest::qWait(10);
    EXPECT_EQ(ventanal->mapToGlobal(QPoint(0, 0)), mitad->mapToGlobal(QPoint(5, 7))) << "the box stays over its place";
    ventanal->hide();
    QTest::qWait(10);
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == window.get(); }));
    QTest::mouseClick(aparte, Qt::LeftButton);
    EXPECT_TRUE(aparte->hasFocus());
    ui::showModalBox(ventanal, tablero);
    QTest::qWait(10);
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, mitad->mapTo(window.get(), QPoint(3, 3)));
    EXPECT_FALSE(mitad->hasFocus()) << "shown again, the box holds the window again";
    ventanal->hide();
}

// A box over its container keeps the ways it has now: Escape does not
// close it, and the window's shortcuts go on.
TEST_F(ModalBoxTest, ABoxOverItsContainerHasNoEscapeAndLeavesTheShortcuts)
{
    QSignalSpy disparos(atajo, &QAction::triggered);
    dentro->setFocus();
    caja->show();
    QTest::qWait(10);
    dentro->setFocus();
    QTest::keyClick(dentro, Qt::Key_Escape);
    EXPECT_TRUE(caja->isVisible());
    QTest::keyClick(dentro, Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(disparos.count(), 1);
    caja->hide();
}

}  // namespace
