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
#include <QWheelEvent>

#include <functional>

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

// A pick in a combo box as a person makes it with the mouse: a click on
// its arrow opens its list, the pointer goes into the list (to the row
// that will show the item), the wheel turns the list a row at a time until the item lies under
// the pointer, and a click there picks it, at once, the pointer still.
// `mientras` runs while the list is open, before the click. The box's text
// after, or what went wrong.
inline QString pickWithWheel(QComboBox* c, const QString& texto, const std::function<void()>& mientras)
{
    QStyleOptionComboBox o;
    o.initFrom(c);
    o.editable = c->isEditable();
    const QRect flecha = c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxArrow, c);
    QTest::mouseClick(c, Qt::LeftButton, {}, flecha.center());
    QAbstractItemView* vista = c->view();
    if (!vista->isVisible())
        return QStringLiteral("(the list did not open)");
    QWidget* v = vista->viewport();
    const int fila = c->findText(texto, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (fila < 0)
        return QStringLiteral("(no such item)");
    const QModelIndex i = vista->model()->index(fila, c->modelColumn(), c->rootModelIndex());
    // Into the list, on the row that will show the item: its own when it is
    // in sight, else the first row (an item above) or the last (below).
    const QRect r = vista->visualRect(i);
    const int alto = vista->sizeHintForRow(0);
    int y = v->height() - alto / 2 - 1;
    if (r.isValid() && v->rect().contains(r.center()))
        y = r.center().y();
    else if (r.center().y() < 0)
        y = alto / 2;
    QPoint en(v->width() / 2, y);
    QTest::mouseMove(v, en);
    for (int vuelta = 0; vuelta < 40 && vista->indexAt(en) != i; ++vuelta) {
        const int arriba = vista->indexAt(en).row() > fila ? 40 : -40;  // a third of a notch: one row
        QWheelEvent rueda(QPointF(en), QPointF(v->mapToGlobal(en)), QPoint(), QPoint(0, arriba), Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(v, &rueda);
    }
    if (vista->indexAt(en) != i)
        return QStringLiteral("(the wheel did not bring the item under the pointer)");
    if (mientras)
        mientras();
    if (!vista->isVisible())
        return QStringLiteral("(the list closed)");
    QTest::mouseClick(v, Qt::LeftButton, {}, en);
    QTest::qWait(20);
    return c->currentText() + (vista->isVisible() ? QStringLiteral(" (the list stays open)") : QString());
}

}  // namespace testing_support
