// The busy cursor over the windows while an action runs: from the click or
// the acting key until the program waits for the user again, also when a
// box in the middle of the action waits for an answer; never for typing.
#include "platform/ui/BusyCursor.h"

#include <QEventLoop>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The program waits for the user: its event loop runs with nothing to do.
void esperarAlUsuario()
{
    // The quit timer is the only thing this loop is given to do, so it sits idle for about 30 ms.
    // That idle spell is what the tests rely on to see the busy cursor taken away; reading the
    // cursor straight after a click would still find it.
    QEventLoop espera;
    QTimer::singleShot(30, &espera, &QEventLoop::quit);
    espera.exec();
}

// Each test builds its own BusyCursorDuringActions as a local, so that object is gone before
// TearDown runs and before the window is destroyed.
class BusyCursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ventana.resize(320, 200);
        boton = new QPushButton(QStringLiteral("Buscar"), &ventana);
        boton->setGeometry(10, 10, 100, 30);
        aceptar = new QPushButton(QStringLiteral("Aceptar"), &ventana);
        aceptar->setGeometry(120, 10, 100, 30);
        campo = new QLineEdit(&ventana);
        campo->setGeometry(10, 60, 200, 30);
        ventana.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&ventana));
        esperarAlUsuario();
        // Override cursors belong to the whole application, so a leftover one would falsify every
        // later check. A fatal failure here keeps the test body from running.
        ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    void TearDown() override
    {
        // Override cursors form a stack and each restore takes off one, so a failed test that left
        // several needs the loop to keep them from the next test.
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    }

    QWidget ventana;
    // The window is the parent of these three and deletes them.
    QPushButton* boton = nullptr;
    QPushButton* aceptar = nullptr;
    QLineEdit* campo = nullptr;
};

TEST_F(BusyCursorTest, AClickedActionShowsItUntilTheProgramWaitsForTheUserAgain)
{
    ui::BusyCursorDuringActions cursor;
    std::vector<bool> durante;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        durante.push_back(ui::busyCursorShown());
        // A slow action with a wait cursor of its own.
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        // Sleeping blocks the thread without running an event loop, so the program does not count
        // as waiting for the user here.
        QThread::msleep(150);
        // This takes off only the action's own cursor; the second sample checks that the busy one
        // is still there beneath it.
        QGuiApplication::restoreOverrideCursor();
        durante.push_back(ui::busyCursorShown());
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    // The click is delivered synchronously, so both samples are in the vector by now.
    EXPECT_EQ(durante, (std::vector<bool>{true, true}));
    esperarAlUsuario();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the user's cursor is back once the program waits";

    // Every click again.
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_EQ(durante.size(), 4u);
    EXPECT_TRUE(durante.at(2));
    esperarAlUsuario();
    EXPECT_FALSE(ui::busyCursorShown());
}

TEST_F(BusyCursorTest, ABoxInTheMiddleOfTheActionHasTheUsersCursorAndItsAnswerGoesOnBusy)
{
    ui::BusyCursorDuringActions cursor;
    // Both flags start at the opposite of what is expected, so the test fails if the handlers
    // never run.
    bool mientrasPregunta = true;
    bool trasLaRespuesta = false;
    QObject::connect(boton, &QPushButton::clicked, [&] {
        // What a modal box does: a loop of its own that waits for a click.
        QEventLoop caja;
        QObject::connect(aceptar, &QPushButton::clicked, &caja, &QEventLoop::quit);
        // Started before exec, the timer fires inside the box's loop. The sample comes before the
        // click on aceptar because that click is itself an action and shows the cursor again.
        QTimer::singleShot(30, [&] {
            mientrasPregunta = ui::busyCursorShown();
            QTest::mouseClick(aceptar, Qt::LeftButton);
        });
        caja.exec();
        trasLaRespuesta = ui::busyCursorShown();
    });
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_FALSE(mientrasPregunta) << "the box waiting for an answer showed the wait cursor";
    EXPECT_TRUE(trasLaRespuesta) << "the action going on after the answer showed no wait cursor";
    esperarAlUsuario();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(BusyCursorTest, ActingKeysShowItAndTypedCharactersNever)
{
    ui::BusyCursorDuringActions cursor;
    std::vector<bool> alTeclear;
    bool alEntrar = false;
    QObject::connect(campo, &QLineEdit::textChanged, [&] { alTeclear.push_back(ui::busyCursorShown()); });
    QObject::connect(campo, &QLineEdit::returnPressed, [&] { alEntrar = ui::busyCursorShown(); });
    campo->setFocus();
    QTest::keyClicks(campo, QStringLiteral("12 a"));
    // Four characters give four text changes, the space included, and each must have seen no busy
    // cursor.
    EXPECT_EQ(alTeclear, (std::vector<bool>(4, false)));
    EXPECT_FALSE(ui::busyCursorShown());
    QTest::keyClick(campo, Qt::Key_Return);
    EXPECT_TRUE(alEntrar);
    esperarAlUsuario();
    EXPECT_FALSE(ui::busyCursorShown());

    const struct {
        Qt::Key tecla;
        Qt::KeyboardModifiers mods;
        bool muestra;
    } teclas[] = {{Qt::Key_F6, {}, true},       {Qt::Key_Escape, {}, true}, {Qt::Key_Delete, {}, true},
                  {Qt::Key_S, Qt::ControlModifier, true}, {Qt::Key_5, {}, false}, {Qt::Key_Space, {}, false}};
    for (const auto& t : teclas) {
        SCOPED_TRACE(QKeySequence(t.tecla | t.mods).toString().toStdString());
        // Press and release are sent apart so the check falls while the key is down; the wait
        // afterwards lets the next key start without a busy cursor.
        QTest::keyPress(campo, t.tecla, t.mods);
        EXPECT_EQ(ui::busyCursorShown(), t.muestra);
        QTest::keyRelease(campo, t.tecla, t.mods);
        esperarAlUsuario();
        EXPECT_FALSE(ui::busyCursorShown());
    }
}

TEST_F(BusyCursorTest, WithoutItClicksShowNothingAndNoCursorIsLeftBehind)
{
    bool visto = true;
    QObject::connect(boton, &QPushButton::clicked, [&] { visto = ui::busyCursorShown(); });
    {
        // No event loop runs between the click and the end of this block, so the cursor is still
        // shown when its owner is destroyed, and the destructor has to remove it.
        ui::BusyCursorDuringActions cursor;
        QTest::mouseClick(boton, Qt::LeftButton);
        EXPECT_TRUE(visto);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << "the cursor outlived the busy cursor's owner";
    QTest::mouseClick(boton, Qt::LeftButton);
    EXPECT_FALSE(visto);
}

}  // namespace
