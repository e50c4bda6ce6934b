#include "platform/ui/BusyCursor.h"

#include "platform/db/WaitHook.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QThread>

namespace ui {

bool busyCursorShown()
{
    const QCursor* c = QGuiApplication::overrideCursor();
    return c && c->shape() == Qt::WaitCursor;
}

namespace {

// A key that starts something rather than typing a character.
bool actingKey(const QKeyEvent* k)
{
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return true;
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
    case Qt::Key_Delete:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return true;
    default:
        return k->key() >= Qt::Key_F1 && k->key() <= Qt::Key_F35;
    }
}

}  // namespace

BusyCursorDuringActions::BusyCursorDuringActions()
{
    QCoreApplication::instance()->installEventFilter(this);
    // The program waits for the user again: the action ended, or a modal
    // box waits for an answer.
    if (QAbstractEventDispatcher* d = QAbstractEventDispatcher::instance())
        connect(d, &QAbstractEventDispatcher::aboutToBlock, this, &BusyCursorDuringActions::end);
    // Whatever started it (a click, a key, a button pressed by code, a
    // timer), a wait on the server shows the cursor until the program waits
    // for the user again.
    db::setWaitHook([this] {
        if (!shown_ && QThread::currentThread() == thread())
            begin();
    });
}

BusyCursorDuringActions::~BusyCursorDuringActions()
{
    db::setWaitHook({});
    end();
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool BusyCursorDuringActions::eventFilter(QObject* watched, QEvent* event)
{
    // An event reaches a window's native surface and then its widget: the
    // widget's copy is the one counted.
    if (!shown_ && watched->isWidgetType()) {
        switch (event->type()) {
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            begin();
            break;
        case QEvent::KeyPress:
            if (actingKey(static_cast<const QKeyEvent*>(event)))
                begin();
            break;
        default:
            break;
        }
    }
    return false;
}

void BusyCursorDuringActions::begin()
{
    shown_ = true;
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void BusyCursorDuringActions::end()
{
    if (!shown_)
        return;
    shown_ = false;
    QGuiApplication::restoreOverrideCursor();
}

}  // namespace ui
