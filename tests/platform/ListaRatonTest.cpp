// A combo box keeps the item picked with the mouse on its drop-down list:
// an item of a long list reached with the wheel and clicked at once, and a
// pick made while the box's list is read again with other items (a timer's
// refresh), on real widgets, offscreen.
#include "platform/ui/RefreshedList.h"

#include "support/MousePick.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

// The horses of a race box: "01".."17", then "TODOS".
QStringList caballos()
{
    QStringList r;
    for (int i = 1; i <= 17; ++i)
        r << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    return r << QStringLiteral("TODOS");
}

class ListaRatonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->resize(400, 300);
        otro = new QPushButton(QStringLiteral("Buscar"), window.get());
        otro->setGeometry(10, 10, 80, 24);
        caja = new QComboBox(window.get());
        caja->setObjectName(QStringLiteral("caja"));
        caja->setEditable(true);
        caja->setInsertPolicy(QComboBox::NoInsert);
        caja->setGeometry(120, 40, 73, 21);
        ui::takeTypedText(caja);
        lista = caballos();
        ui::refreshListOnFocus(caja, [this] { return std::optional(ui::listItems(lista)); });
        ui::refreshList(caja);
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    std::unique_ptr<QWidget> window;
    QPushButton* otro = nullptr;
    QComboBox* caja = nullptr;
    QStringList lista;
};

// Each horse picked as a user does, the wheel bringing it under the pointer
// and a click at once: the box shows it and tells its action, also once
// the focus moves on.
TEST_F(ListaRatonTest, AnItemReachedWithTheWheelAndClickedAtOnceIsPicked)
{
    QSignalSpy elegida(caja, &QComboBox::textActivated);
    for (const QString& t : {QStringLiteral("03"), QStringLiteral("12"), QStringLiteral("15"), QStringLiteral("17"),
                             QStringLiteral("TODOS"), QStringLiteral("01")}) {
        SCOPED_TRACE(t.toStdString());
        otro->setFocus();
        EXPECT_EQ(testing_support::pickWithWheel(caja, t, {}), t);
        ASSERT_FALSE(elegida.isEmpty());
        EXPECT_EQ(elegida.takeLast().at(0).toString(), t);
        otro->setFocus();
        QTest::qWait(5);
        EXPECT_EQ(caja->currentText(), t) << "once the focus moved on";
    }
}

// The list read again while the drop-down is open, with an item more at its
// head (what a timer's refresh may bring): the item under the pointer is
// the one picked, and the new list comes once the drop-down closed. The
// same list read again changes nothing at all.
TEST_F(ListaRatonTest, AListReadAgainWhileTheDropDownIsOpenLeavesThePickUnderThePointer)
{
    for (const bool otraLista : {false, true}) {
        SCOPED_TRACE(otraLista ? "another list" : "the same list");
        otro->setFocus();
        const QString visto = testing_support::pickWithWheel(caja, QStringLiteral("15"), [&] {
            if (otraLista)
                lista.prepend(QStringLiteral("00"));
            ui::refreshList(caja);
            QTest::qWait(5);
        });
        EXPECT_EQ(visto, QStringLiteral("15"));
        QTest::qWait(10);
        EXPECT_EQ(caja->currentText(), QStringLiteral("15"));
        EXPECT_EQ(caja->itemText(caja->currentIndex()), QStringLiteral("15"));
        EXPECT_EQ(caja->count(), lista.size()) << "the list read while it was open comes after";
    }
}

}  // namespace
