// Focus colours follow a focus change made by code while the field's
// window is not the active one: a validation message has just closed and
// the check gives the focus back to a field before its window is active
// again.
#include "platform/ui/ControlArray.h"
#include "platform/ui/Focus.h"
#include "platform/ui/Twips.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QString base(QWidget* w) { return w->palette().color(QPalette::Base).name(); }
QString bgrName(quint32 v) { return ui::colorBgr(v).name(); }

TEST(FocoPorCodigo, FieldGivenTheFocusByCodeWhileAnotherWindowIsActiveTurnsYellowAndTheOldOneWhite)
{
    QWidget ventana;
    auto* layout = new QVBoxLayout(&ventana);
    auto campos = ui::makeControlArray<QLineEdit, 3>(&ventana, QStringLiteral("Text_datos_V1"));
    for (auto* c : campos) {
        layout->addWidget(c);
        ui::attachFocusColors(c);
    }
    ventana.show();
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    campos[2]->setFocus(Qt::MouseFocusReason);  // the field clicked last
    QApplication::processEvents();
    ASSERT_EQ(base(campos[2]), bgrName(ui::FocusYellow));

    // The message box (another window) is active; the check gives the
    // focus back to the first field.
    {
        QWidget caja;
        auto* boton = new QLineEdit(&caja);
        caja.show();
        caja.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&caja));
        boton->setFocus();
        QApplication::processEvents();
        ui::focusAndSelect(campos[0]);
        QApplication::processEvents();
        EXPECT_EQ(base(campos[0]), bgrName(ui::FocusYellow)) << "the field given the focus";
        EXPECT_EQ(base(campos[2]), bgrName(ui::LostWhite)) << "the field clicked last";
    }
    ventana.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ventana));
    QApplication::processEvents();
    EXPECT_TRUE(campos[0]->hasFocus());
    EXPECT_EQ(base(campos[0]), bgrName(ui::FocusYellow));
    EXPECT_EQ(base(campos[2]), bgrName(ui::LostWhite));

    // And by a plain setFocus in the active window.
    campos[1]->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(base(campos[1]), bgrName(ui::FocusYellow));
    EXPECT_EQ(base(campos[0]), bgrName(ui::LostWhite));
}

}  // namespace
