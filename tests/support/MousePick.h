// A pick in a combo box as a person makes it with the mouse: the box gets
// the focus from another control of its window, its drop-down list opens,
// the pointer goes over the item and a click on the list's view chooses it.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTest>

namespace testing_support {

// Shows and activates the box's window first. Returns false when the list
// opened does not hold `text` (nothing is clicked then).
inline bool pickWithMouse(QComboBox* combo, const QString& text)
{
    QWidget* window = combo->window();
    if (!window->isVisible())
        window->show();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return false;
    // Another control of the window had the focus before.
    if (QWidget* other = combo->nextInFocusChain(); other && other != combo)
        other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    // A press on the box's arrow gives it the focus and opens its list.
    QStyleOptionComboBox option;
    option.initFrom(combo);
    option.editable = combo->isEditable();
    const QRect arrow = combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, combo);
    QTest::mousePress(combo, Qt::LeftButton, {}, arrow.center());
    QApplication::processEvents();
    if (!combo->hasFocus())
        combo->setFocus(Qt::MouseFocusReason);
    if (!combo->view()->isVisible())
        combo->showPopup();
    QApplication::processEvents();
    QAbstractItemView* view = combo->view();
    // The list refuses a release that comes sooner than a double-click.
    QTest::qWait(QApplication::doubleClickInterval() + 100);
    const int row = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (row < 0) {
        combo->hidePopup();
        return false;
    }
    const QPoint at = view->visualRect(view->model()->index(row, combo->modelColumn())).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QApplication::processEvents();
    QTest::qWait(50);
    return true;
}

}  // namespace testing_support
