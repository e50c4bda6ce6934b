#include "platform/ui/ModalWindow.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QTimer>
#include <QWidget>

namespace ui {

namespace {

const QString Nombre = QStringLiteral("ui_ModalBox");

class ModalBox : public QObject {
public:
    explicit ModalBox(QWidget* frame) : QObject(frame), frame_(frame)
    {
        setObjectName(Nombre);
        // A window of its own, modal to the window it was built in, that
        // still takes its colours and fonts from where it was built.
        frame->setAttribute(Qt::WA_WindowPropagation);
        frame->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
        frame->setWindowModality(Qt::WindowModal);
        frame->installEventFilter(this);
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), frame);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, frame, &QWidget::hide);
    }

    void show(QWidget* over, std::optional<QPoint> at)
    {
        over_ = over;
        at_ = at;
        place();
        frame_->show();
        frame_->raise();
        frame_->activateWindow();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == frame_) {
            if (e->type() == QEvent::Show)
                watch(true);
            else if (e->type() == QEvent::Hide)
                giveBack();
        } else if (over_ && o == over_->window() && (e->type() == QEvent::Move || e->type() == QEvent::Resize)) {
            place();
        }
        return false;
    }

private:
    // At `at` over `over`, or centred on it.
    void place()
    {
        if (!frame_ || !over_)
            return;
        const QPoint local = at_ ? *at_
                                 : QPoint((over_->width() - frame_->width()) / 2,
                                          (over_->height() - frame_->height()) / 2);
        frame_->move(over_->mapToGlobal(local));
    }

    void watch(bool on)
    {
        if (!watched_ && on && over_) {
            watched_ = over_->window();
            watched_->installEventFilter(this);
        } else if (watched_ && !on) {
            watched_->removeEventFilter(this);
            watched_ = nullptr;
        }
    }

    // The window under the box takes the activation back, and with it the
    // focus it held, unless another window took it meanwhile. Done once the
    // box's own hiding has run its course.
    void giveBack()
    {
        QPointer<QWidget> window = watched_ ? watched_.data() : (over_ ? over_->window() : nullptr);
        watch(false);
        if (!window)
            return;
        QTimer::singleShot(0, window, [window, frame = frame_] {
            QWidget* active = QApplication::activeWindow();
            if (window && window->isVisible() && (!active || active == frame))
                window->activateWindow();
        });
    }

    QPointer<QWidget> frame_;
    QPointer<QWidget> over_;
    QPointer<QWidget> watched_;
    std::optional<QPoint> at_;
};

ModalBox* boxOf(QWidget* frame)
{
    return frame->findChild<ModalBox*>(Nombre, Qt::FindDirectChildrenOnly);
}

}  // namespace

void makeModalBox(QWidget* frame)
{
    if (frame && !boxOf(frame))
        new ModalBox(frame);
}

void showModalBox(QWidget* frame, QWidget* over, std::optional<QPoint> at)
{
    if (!frame)
        return;
    makeModalBox(frame);
    boxOf(frame)->show(over ? over : frame->parentWidget(), at);
}

}  // namespace ui
