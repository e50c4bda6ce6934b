// A frame shown over a window's controls hides those it covers in part and
// gives them back as the code left them, on real widgets, offscreen.
#include "platform/ui/CoveringFrame.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A window 400x300 with, from left to right under a frame at 100,100
// 200x100 (shown over them, hidden at first):
// - `aparte`: a field beside the frame, never under it;
// - `entero`: a field wholly under it;
// - `mitad`: a field half under its left edge;
// - `panel`: a container half under its right edge, holding `dentro`
//   (wholly beside the frame) and `cortado` (half under it);
// - `oculto`: a field half under it that the code keeps hidden.
class CoveringFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        aparte = campo(window.get(), QStringLiteral("aparte"), 10, 10, 60, 20);
        entero = campo(window.get(), QStringLiteral("entero"), 150, 140, 60, 20);
        mitad = campo(window.get(), QStringLiteral("mitad"), 70, 120, 60, 20);
        oculto = campo(window.get(), QStringLiteral("oculto"), 120, 180, 60, 40);
        oculto->hide();
        panel = new QWidget(window.get());
        panel->setObjectName(QStringLiteral("panel"));
        panel->setGeometry(250, 50, 140, 200);
        dentro = campo(panel, QStringLiteral("dentro"), 60, 10, 60, 20);
        cortado = campo(panel, QStringLiteral("cortado"), 30, 80, 60, 20);
        frame = new QFrame(window.get());
        frame->setObjectName(QStringLiteral("frame"));
        frame->setAutoFillBackground(true);
        frame->setGeometry(100, 100, 200, 100);
        boton = new QPushButton(QStringLiteral("Salir"), frame);
        boton->setGeometry(10, 10, 60, 24);
        frame->hide();
        ui::hidePartlyCovered(frame);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static QLineEdit* campo(QWidget* padre, const QString& nombre, int x, int y, int w, int h)
    {
        auto* e = new QLineEdit(padre);
        e->setObjectName(nombre);
        e->setGeometry(x, y, w, h);
        return e;
    }

    // Which of the controls are in sight, by name.
    QStringList enVista() const
    {
        QStringList r;
        for (QWidget* w : {aparte, entero, mitad, oculto, dentro, cortado})
            if (w->isVisible())
                r << w->objectName();
        return r;
    }

    std::unique_ptr<QWidget> window;
    QLineEdit *aparte = nullptr, *entero = nullptr, *mitad = nullptr, *oculto = nullptr, *dentro = nullptr,
              *cortado = nullptr;
    QWidget* panel = nullptr;
    QFrame* frame = nullptr;
    QPushButton* boton = nullptr;
};

const QStringList Todos{QStringLiteral("aparte"), QStringLiteral("entero"), QStringLiteral("mitad"),
                        QStringLiteral("dentro"), QStringLiteral("cortado")};
const QStringList ConMarco{QStringLiteral("aparte"), QStringLiteral("entero"), QStringLiteral("dentro")};

TEST_F(CoveringFrameTest, WhatTheFrameCoversInPartHidesWhileItShowsAndComesBackAfter)
{
    ASSERT_EQ(enVista(), Todos);
    frame->show();
    EXPECT_EQ(enVista(), ConMarco);
    EXPECT_TRUE(panel->isVisible()) << "a container covered in part stays; only its controls hide";
    frame->hide();
    EXPECT_EQ(enVista(), Todos) << "what was hidden before the frame stays hidden";
    // Again, and with setVisible as the windows' code often writes it.
    frame->setVisible(true);
    EXPECT_EQ(enVista(), ConMarco);
    frame->setVisible(false);
    EXPECT_EQ(enVista(), Todos);
}

TEST_F(CoveringFrameTest, WhatTheCodeDoesMeanwhileHolds)
{
    frame->show();
    // Hidden by the code while under the frame: it stays hidden after.
    mitad->hide();
    // Shown by the code while under the frame: hidden until it goes.
    cortado->setVisible(true);
    oculto->show();
    EXPECT_EQ(enVista(), ConMarco);
    frame->hide();
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("aparte"), QStringLiteral("entero"), QStringLiteral("oculto"),
                                      QStringLiteral("dentro"), QStringLiteral("cortado")}));
    EXPECT_TRUE(mitad->isHidden());
}

TEST_F(CoveringFrameTest, NoHiddenControlKeepsTheFocus)
{
    mitad->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(mitad->hasFocus());
    frame->show();
    QApplication::processEvents();
    QWidget* foco = QApplication::focusWidget();
    ASSERT_NE(foco, nullptr);
    EXPECT_TRUE(foco == frame || frame->isAncestorOf(foco)) << "the focus is on " << foco->objectName().toStdString();
    // The code gives the focus to the frame's control as it shows it; when
    // the frame goes, the focus goes back where it was.
    boton->setFocus();
    EXPECT_TRUE(boton->hasFocus());
    frame->hide();
    QApplication::processEvents();
    EXPECT_TRUE(mitad->hasFocus()) << "the focus is on " << QApplication::focusWidget()->objectName().toStdString();
    // A control the frame covers wholly keeps no focus either.
    entero->setFocus();
    frame->show();
    EXPECT_FALSE(entero->hasFocus());
    frame->hide();
    EXPECT_TRUE(entero->hasFocus());
    // The focus moved out of the frame by the user stays where he put it.
    mitad->setFocus();
    frame->show();
    aparte->setFocus();
    frame->hide();
    QApplication::processEvents();
    EXPECT_TRUE(aparte->hasFocus());
}

TEST_F(CoveringFrameTest, AFrameMovedOrShownWithItsWindowCoversAgain)
{
    frame->show();
    frame->move(-30, 100);  // now over `mitad` wholly and `entero` in part
    EXPECT_EQ(enVista(), (QStringList{QStringLiteral("aparte"), QStringLiteral("mitad"), QStringLiteral("dentro"),
                                      QStringLiteral("cortado")}));
    // Its window hidden and shown again: the same controls hidden.
    window->hide();
    window->show();
    EXPECT_FALSE(entero->isVisible());
    EXPECT_TRUE(mitad->isVisible());
    frame->hide();
    EXPECT_EQ(enVista(), Todos);
}

TEST_F(CoveringFrameTest, AFrameRaisedOverAControlMadeAfterItHidesItThen)
{
    QLineEdit* despues = campo(window.get(), QStringLiteral("despues"), 280, 150, 60, 20);
    despues->show();
    frame->show();
    EXPECT_TRUE(despues->isVisible()) << "a control painted over the frame is no control beneath it";
    frame->raise();
    EXPECT_FALSE(despues->isVisible());
    frame->hide();
    EXPECT_TRUE(despues->isVisible());
}

TEST_F(CoveringFrameTest, TwoFramesOverOneControlGiveItBackWhenBothAreGone)
{
    auto* otro = new QFrame(window.get());
    otro->setAutoFillBackground(true);
    otro->setGeometry(40, 130, 50, 50);  // over `mitad`'s left half
    otro->hide();
    ui::hidePartlyCovered(otro);
    ui::hidePartlyCovered(otro);  // once is enough
    frame->show();
    otro->show();
    EXPECT_FALSE(mitad->isVisible());
    frame->hide();
    EXPECT_FALSE(mitad->isVisible()) << "the other frame still covers part of it";
    otro->hide();
    EXPECT_TRUE(mitad->isVisible());
}

}  // namespace
