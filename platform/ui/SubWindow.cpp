/*
 * Maximises a hosted window's frame through one lambda, run directly or from the event loop.
 */
#include "platform/ui/SubWindow.h"

#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ui {

void maximizeSubWindowOnce(QWidget* window, bool& done, bool deferred)
{
    if (done)
        return;
    // Set even when no frame is found, so later calls do nothing.
    done = true;
    const auto maximize = [w = QPointer<QWidget>(window)] {
        if (!w)
            return;
        if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget()))
            sub->showMaximized();
    };
    if (deferred)
        QTimer::singleShot(0, window, maximize);
    else
        maximize();
}

}  // namespace ui
