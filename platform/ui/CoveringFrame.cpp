#include "platform/ui/CoveringFrame.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

// A control shown or hidden as one piece: a caption, a button, a field, a
// list, a tab bar, or any widget without children of its own. Other
// widgets are containers whose children are looked at one by one.
bool wholePiece(const QWidget* w)
{
    if (qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLabel*>(w) ||
        qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
        qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractSlider*>(w) ||
        qobject_cast<const QProgressBar*>(w))
        return true;
    for (const QObject* o : w->children())
        if (auto* c = qobject_cast<const QWidget*>(o); c && !c->isWindow())
            return false;
    return true;
}

// A pixel of a design's rounding where a frame meets a control is no cover.
constexpr int Rounding = 2;

class CoveringFrame;
std::vector<CoveringFrame*>& coveringFrames()
{
    static std::vector<CoveringFrame*> all;
    return all;
}

class CoveringFrame : public QObject {
public:
    explicit CoveringFrame(QWidget* frame) : QObject(frame), frame_(frame)
    {
        setObjectName(QStringLiteral("ui_CoveringFrame"));
        frame->installEventFilter(this);
        coveringFrames().push_back(this);
        if (frame->isVisible())
            cover();
    }
    ~CoveringFrame() override { std::erase(coveringFrames(), this); }

    // Hides the controls beneath the frame that it covers in part and that
    // are still in sight.
    void cover()
    {
        if (!frame_ || !frame_->isVisible())
            return;
        std::vector<QWidget*> nuevos;
        focus_ = QApplication::focusWidget();
        focusUnder_ = false;
        QWidget* branch = frame_;
        // The frame's visible area, in its parent's coordinates.
        QRect zone = frame_->geometry();
        while (QWidget* parent = branch->parentWidget()) {
            zone = zone.intersected(parent->rect());
            const QObjectList kids = parent->children();
            const qsizetype own = kids.indexOf(branch);
            for (qsizetype i = 0; i < own; ++i)
                if (auto* s = qobject_cast<QWidget*>(kids[i]))
                    collect(s, zone, parent->rect(), nuevos);
            if (parent->isWindow() || qobject_cast<QMdiSubWindow*>(parent->parentWidget()))
                break;
            zone.translate(parent->pos());
            branch = parent;
        }
        // The focus leaves a control that the frame covers or that is about
        // to hide for the frame: no key goes to a control out of sight.
        if (QWidget* f = focus_) {
            for (QWidget* n : nuevos)
                if (f == n || n->isAncestorOf(f))
                    focusUnder_ = true;
            if (focusUnder_) {
                giveBack_ = f;
                frame_->setFocus(Qt::OtherFocusReason);
            }
        }
        focus_ = nullptr;
        if (nuevos.empty())
            return;
        busy_ = true;
        for (QWidget* n : nuevos) {
            n->hide();
            // The code's own hide() of this control is then still told
            // (HideToParent), so that it is not shown back.
            n->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            n->installEventFilter(this);
            hidden_.emplace_back(n);
        }
        busy_ = false;
    }

    // Shows back what the frame hid and the code has not hidden since; when
    // the frame goes (`gone`), the control it took the focus from takes it
    // back, unless the focus has moved out of the frame meanwhile.
    void uncover(bool gone = true)
    {
        busy_ = true;
        for (const QPointer<QWidget>& w : watched_)
            if (w)
                w->removeEventFilter(this);
        watched_.clear();
        for (const QPointer<QWidget>& w : hidden_)
            if (w) {
                w->removeEventFilter(this);
                w->show();
            }
        busy_ = false;
        const bool some = !hidden_.empty();
        hidden_.clear();
        if (gone) {
            QWidget* f = QApplication::focusWidget();
            if (giveBack_ && giveBack_->isVisible() && giveBack_->isEnabled() &&
                (!f || f == frame_ || (frame_ && frame_->isAncestorOf(f))))
                giveBack_->setFocus(Qt::OtherFocusReason);
            giveBack_ = nullptr;
        }
        // Another frame shown over what came back hides it again.
        if (some)
            for (CoveringFrame* other : coveringFrames())
                if (other != this)
                    other->cover();
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (busy_)
            return false;
        if (o == frame_) {
            switch (e->type()) {
            case QEvent::Show:
                cover();
                break;
            case QEvent::Hide:
                uncover();
                break;
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::ZOrderChange:
                if (frame_->isVisible()) {
                    uncover(false);
                    cover();
                }
                break;
            default:
                break;
            }
            return false;
        }
        auto* w = qobject_cast<QWidget*>(o);
        if (!w)
            return false;
        if (e->type() == QEvent::HideToParent) {
            // Hidden by the code: it stays hidden when the frame goes.
            w->removeEventFilter(this);
            std::erase_if(hidden_, [w](const QPointer<QWidget>& h) { return h == w; });
        } else if (e->type() == QEvent::ShowToParent && frame_ && frame_->isVisible()) {
            // Shown by the code under the frame: hidden until it goes.
            busy_ = true;
            w->hide();
            w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
            busy_ = false;
            if (std::erase_if(watched_, [w](const QPointer<QWidget>& h) { return h == w; }))
                hidden_.emplace_back(w);
        }
        return false;
    }

private:
    // `s` (a child of a container, `zone` and `clip` in that container's
    // coordinates): hidden when in sight and covered in part; a container
    // covered in part is looked into.
    void collect(QWidget* s, const QRect& zone, const QRect& clip, std::vector<QWidget*>& out)
    {
        if (s->isWindow() || s == frame_ || (s->isHidden() && !wholePiece(s)))
            return;
        const QRect seen = s->geometry().intersected(clip);
        const QRect under = seen.intersected(zone);
        if (under.width() <= Rounding || under.height() <= Rounding)
            return;
        if (zone.adjusted(-Rounding, -Rounding, Rounding, Rounding).contains(seen)) {
            if (focus_ && (s == focus_ || s->isAncestorOf(focus_)) && !s->isHidden())
                focusUnder_ = true;
            return;
        }
        if (s->isHidden()) {
            // Hidden by the code: watched, in case the code shows it.
            if (std::find(watched_.begin(), watched_.end(), s) == watched_.end()) {
                s->installEventFilter(this);
                watched_.emplace_back(s);
            }
            return;
        }
        if (wholePiece(s)) {
            if (std::find(out.begin(), out.end(), s) == out.end())
                out.push_back(s);
            return;
        }
        const QRect inner = zone.translated(-s->pos());
        const QRect innerClip = seen.translated(-s->pos());
        for (QObject* o : s->children())
            if (auto* c = qobject_cast<QWidget*>(o))
                collect(c, inner, innerClip, out);
    }

    QPointer<QWidget> frame_;
    std::vector<QPointer<QWidget>> hidden_;   // hidden by the frame
    std::vector<QPointer<QWidget>> watched_;  // hidden by the code, under it in part
    QPointer<QWidget> giveBack_;  // the control the frame took the focus from
    QWidget* focus_ = nullptr;    // while covering: the focus, and whether it
    bool focusUnder_ = false;     // lies under the frame
    bool busy_ = false;
};

}  // namespace

void hidePartlyCovered(QWidget* frame)
{
    if (!frame || frame->findChild<CoveringFrame*>(QStringLiteral("ui_CoveringFrame"), Qt::FindDirectChildrenOnly))
        return;
    new CoveringFrame(frame);
}

}  // namespace ui
