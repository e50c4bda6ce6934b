/*
 * Keeps one label per field as a borderless window that is the field's child, found again by its
 * object name, so no table of notices is needed and the label goes with the field. The first
 * showFieldNotice for a field creates the label; later calls give it new text and place it again.
 * The timer, the field's FocusOut or Hide event and hideFieldNotice only hide it, so its text
 * stays behind while it is invisible.
 */
#include "platform/ui/FieldNotice.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPalette>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

std::function<void()> g_beepHook;

const QString kNoticeName = QStringLiteral("FieldNotice");
constexpr int kShownMs = 5000;

// The notice of one field: a borderless window of its own over everything
// (it never takes the focus or a click), white bold text on dark red
// (8:1), hidden again when the field loses the focus or hides.
class Notice : public QLabel {
public:
    explicit Notice(QWidget* field) : QLabel(field, Qt::ToolTip | Qt::FramelessWindowHint), field_(field)
    {
        setObjectName(kNoticeName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xA0, 0x00, 0x00));
        p.setColor(QPalette::WindowText, Qt::white);
        setPalette(p);
        QFont f = QApplication::font();
        f.setBold(true);
        // A font sized in pixels reports -1 points, which this raises to 9.
        f.setPointSizeF(std::max(f.pointSizeF(), 9.0));
        setFont(f);
        setMargin(4);
        timer_.setSingleShot(true);
        timer_.setInterval(kShownMs);
        QObject::connect(&timer_, &QTimer::timeout, this, &QWidget::hide);
        field->installEventFilter(this);
    }

    void showText(const QString& text)
    {
        setText(text);
        adjustSize();
        // With the field's top at y 1000, a height of 24 and a notice 22 high, the notice starts
        // at 1025 and ends at 1047; on a screen whose bottom is 1039 it moves to 1000 - 22 - 1 =
        // 977.
        QPoint at = field_->mapToGlobal(QPoint(0, field_->height() + 1));
        if (const QScreen* s = field_->screen()) {
            const QRect area = s->availableGeometry();
            if (at.y() + height() > area.bottom())
                at.setY(field_->mapToGlobal(QPoint(0, 0)).y() - height() - 1);
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires; a notice wider than the screen starts at its left edge.
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() - width() + 1)));
        }
        move(at);
        show();
        raise();
        // Restarts a running timer, so a replaced notice gets the full time.
        timer_.start();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == field_ && (e->type() == QEvent::FocusOut || e->type() == QEvent::Hide))
            hide();
        return false;
    }

private:
    QWidget* field_;
    QTimer timer_;
};

Notice* noticeOf(const QWidget* field)
{
    return field ? field->findChild<Notice*>(kNoticeName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void beep()
{
    if (g_beepHook)
        g_beepHook();
    else
        QApplication::beep();
}

void setBeepHook(std::function<void()> hook) { g_beepHook = std::move(hook); }

void showFieldNotice(QWidget* field, const QString& text)
{
    beep();
    if (!field)
        return;
    Notice* n = noticeOf(field);
    if (!n)
        n = new Notice(field);
    n->showText(text);
}

void hideFieldNotice(QWidget* field)
{
    if (Notice* n = noticeOf(field))
        n->hide();
}

QString fieldNotice(const QWidget* field)
{
    const Notice* n = noticeOf(field);
    return n && n->isVisible() ? n->text() : QString();
}

}  // namespace ui
