// A frame shown as a modal box over a window: the window behind stays the
// same picture with the same controls in sight and takes no click while the
// box is open; the box stands where it is asked, follows its window, closes
// by Escape or by the code, and gives the focus back. Real widgets,
// offscreen.
#include "platform/ui/ModalWindow.h"

#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A window 400x300 with two fields and a frame 200x100 built inside it
// over the second field.
class ModalWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        uno = campo(QStringLiteral("uno"), 10, 10);
        dos = campo(QStringLiteral("dos"), 150, 140);
        frame = new QFrame(window.get());
        frame->setObjectName(QStringLiteral("frame"));
        frame->setAutoFillBackground(true);
        frame->resize(200, 100);
        boton = new QPushButton(QStringLiteral("Salir"), frame);
        boton->setGeometry(10, 10, 60, 24);
        frame->hide();
        ui::makeModalBox(frame);
        ui::makeModalBox(frame);  // once is enough
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    QLineEdit* campo(const QString& nombre, int x, int y)
    {
        auto* e = new QLineEdit(window.get());
        e->setObjectName(nombre);
        e->setGeometry(x, y, 60, 20);
        return e;
    }
    // A click at the middle of a control, as the windowing system delivers it.
    void clic(QWidget* c)
    {
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, c->mapTo(window.get(), c->rect().center()));
        QApplication::processEvents();
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *uno = nullptr, *dos = nullptr;
    QFrame* frame = nullptr;
    QPushButton* boton = nullptr;
};

// Whether a condition holds within two seconds of events.
bool Llega(const std::function<bool()>& condicion)
{
    for (int i = 0; i < 200 && !condicion(); ++i)
        QTest::qWait(10);
    return condicion();
}

TEST_F(ModalWindowTest, TheWindowBehindStaysTheSameAndTakesNoClickWhileTheBoxIsOpen)
{
    window->setFocus();  // no field's cursor in the pictures
    QApplication::processEvents();
    const QImage antes = window->grab().toImage();
    ui::showModalBox(frame, window.get());
    QApplication::processEvents();
    ASSERT_TRUE(frame->isVisible());
    EXPECT_TRUE(frame->isWindow());
    EXPECT_EQ(frame->size(), QSize(200, 100));
    // Centred over the window.
    EXPECT_EQ(frame->mapToGlobal(QPoint(0, 0)), window->mapToGlobal(QPoint(100, 100)));
    EXPECT_TRUE(dos->isVisible()) << "the field under the box stays";
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == frame; })) << "the box takes the activation";
    EXPECT_TRUE(window->grab().toImage() == antes) << "the window's picture changed";
    clic(dos);
    EXPECT_FALSE(dos->hasFocus());
    EXPECT_NE(window->focusWidget(), dos) << "a click reached the window under the box";
    QTest::keyClick(boton, Qt::Key_Escape);
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == window.get(); }));
    EXPECT_FALSE(frame->isVisible());
    clic(dos);
    EXPECT_EQ(QApplication::focusWidget(), dos) << "the window takes a click again";
}

TEST_F(ModalWindowTest, ClosedTheBoxGivesTheFocusBackWhereItWas)
{
    uno->setFocus();
    ASSERT_TRUE(Llega([&] { return QApplication::focusWidget() == uno; }));
    ui::showModalBox(frame, window.get());
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == frame; }));
    EXPECT_TRUE(frame->isAncestorOf(QApplication::focusWidget())) << "the box takes the focus";
    QTest::keyClick(boton, Qt::Key_Escape);
    EXPECT_TRUE(Llega([&] { return QApplication::focusWidget() == uno; }));
}

TEST_F(ModalWindowTest, ABoxStandsWhereItIsAskedFollowsItsWindowAndClosesWhenTheCodeHidesIt)
{
    ui::showModalBox(frame, dos, QPoint(5, 7));
    QApplication::processEvents();
    EXPECT_EQ(frame->mapToGlobal(QPoint(0, 0)), dos->mapToGlobal(QPoint(5, 7)));
    window->move(window->pos() + QPoint(30, 20));
    QApplication::processEvents();
    EXPECT_EQ(frame->mapToGlobal(QPoint(0, 0)), dos->mapToGlobal(QPoint(5, 7))) << "the box stays over its place";
    frame->hide();
    EXPECT_TRUE(Llega([&] { return QApplication::activeWindow() == window.get(); }));
    clic(dos);
    EXPECT_EQ(QApplication::focusWidget(), dos);
    // Shown again, it is a box again.
    ui::showModalBox(frame, window.get());
    QApplication::processEvents();
    clic(uno);
    EXPECT_NE(QApplication::focusWidget(), uno);
    frame->hide();
}

}  // namespace
