#include "platform/ui/WorkArea.h"

#include "platform/ui/TabOrder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// Hidden by the work area, not by the code: a later hide() of the code is
// still told (HideToParent), and a later show() shows it.
void hideAside(QWidget* w)
{
    w->hide();
    w->setAttribute(Qt::WA_WState_ExplicitShowHide, false);
}

bool inside(const QWidget* w, const QWidget* frame) { return w && frame && (w == frame || frame->isAncestorOf(w)); }

}  // namespace

WorkArea::WorkArea(QWidget* owner) : QObject(owner), owner_(owner)
{
    setObjectName(QStringLiteral("ui_WorkArea"));
}

WorkArea::~WorkArea() = default;

const WorkArea::Frame* WorkArea::registered(const QObject* frame) const
{
    for (const Frame& f : frames_)
        if (f.frame && f.frame == frame)
            return &f;
    return nullptr;
}

void WorkArea::setBase(QWidget* frame, QWidget* first)
{
    addFrame(frame, nullptr, first);
    stack_.insert(stack_.begin(), Open{frame, nullptr});
    // At the bottom: shown where nothing else is open, not raised.
    if (stack_.size() == 1) {
        busy_ = true;
        frame->show();
        busy_ = false;
    } else
        putAside(frame);
    updateGroups();
}

void WorkArea::addFrame(QWidget* frame, QAbstractButton* exit, QWidget* first)
{
    if (!frame || registered(frame))
        return;
    frames_.push_back(Frame{frame, exit, first});
    frame->installEventFilter(this);
    if (!isOpen(frame) && !frame->isHidden()) {
        busy_ = true;
        frame->hide();
        busy_ = false;
    }
}

void WorkArea::addGroup(const std::vector<QWidget*>& members)
{
    Group g;
    for (QWidget* m : members)
        if (m)
            g.members.emplace_back(m);
    groups_.push_back(std::move(g));
    updateGroups();
}

QWidget* WorkArea::front() const { return stack_.empty() ? nullptr : stack_.back().frame.data(); }

bool WorkArea::isOpen(const QWidget* frame) const
{
    return frame && std::any_of(stack_.begin(), stack_.end(), [frame](const Open& o) { return o.frame == frame; });
}

void WorkArea::open(QWidget* frame)
{
    if (busy_ || !registered(frame))
        return;
    if (isOpen(frame)) {
        // Back to it, as its closing ones would bring it back.
        while (front() && front() != frame)
            closeFront(true);
        bringForward(frame);
        updateGroups();
        focusFront();
        return;
    }
    QWidget* focus = QApplication::focusWidget();
    if (focus && owner_ && !owner_->isAncestorOf(focus))
        focus = nullptr;
    QWidget* before = front();
    if (!stack_.empty())
        stack_.back().focus = focus;
    stack_.push_back(Open{frame, nullptr});
    bringForward(frame);
    if (before)
        putAside(before);
    updateGroups();
    // No key goes to a control out of sight: the frame opened takes the
    // keys on its first field (not on whatever control the toolkit moved
    // the focus to when the one before was put aside).
    firstField(frame)->setFocus(Qt::OtherFocusReason);
}

void WorkArea::close(QWidget* frame)
{
    if (busy_)
        return;
    const auto it = std::find_if(stack_.begin(), stack_.end(), [frame](const Open& o) { return o.frame == frame; });
    if (it == stack_.end() || it == stack_.begin())
        return;  // not open, or the base
    if (it + 1 == stack_.end()) {
        closeFront(true);
        return;
    }
    // Aside: it goes; the one in front stays, and closing it later brings
    // back the one below, with the focus it had then.
    stack_.erase(it);
    if (frame && !frame->isHidden()) {
        busy_ = true;
        frame->hide();
        busy_ = false;
    }
}

void WorkArea::closeFront(bool restoreFocus)
{
    if (stack_.size() <= 1)
        return;
    QPointer<QWidget> gone = stack_.back().frame;
    QWidget* focus = QApplication::focusWidget();
    bool lost = !focus || inside(focus, gone);
    stack_.pop_back();
    if (gone && !gone->isHidden()) {
        busy_ = true;
        gone->hide();
        busy_ = false;
    }
    QWidget* back = front();
    bringForward(back);
    updateGroups();
    if (!restoreFocus)
        return;
    focus = QApplication::focusWidget();
    lost = lost || !canTakeKeys(focus);
    if (!lost || !back)
        return;
    // Where the user left it, or the first field when that control can no
    // longer take keys.
    QWidget* saved = stack_.back().focus;
    if (canTakeKeys(saved))
        saved->setFocus(Qt::OtherFocusReason);
    else
        firstField(back)->setFocus(Qt::OtherFocusReason);
}

bool WorkArea::canTakeKeys(const QWidget* w) const
{
    if (!w || !owner_ || !owner_->isAncestorOf(w))
        return false;
    if (w->focusPolicy() == Qt::NoFocus || !w->isEnabled() || !w->isVisibleTo(owner_))
        return false;
    const QWidget* f = front();
    return std::none_of(frames_.begin(), frames_.end(),
                        [&](const Frame& r) { return r.frame && r.frame != f && inside(w, r.frame); });
}

QWidget* WorkArea::firstField(QWidget* frame) const
{
    if (!frame)
        return nullptr;
    // Shown in the frame (whether the frame shows yet or not) and enabled.
    const auto usable = [frame](const QWidget* w) {
        return w && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && (w == frame || frame->isAncestorOf(w)) &&
               w->isVisibleTo(frame);
    };
    const Frame* r = registered(frame);
    if (r && usable(r->first))
        return r->first;
    for (QWidget* w : tabControlsByScreen(frame))
        if (usable(w))
            return w;
    return frame;
}

bool WorkArea::focusFront()
{
    QWidget* f = front();
    if (!f || canTakeKeys(QApplication::focusWidget()))
        return false;
    firstField(f)->setFocus(Qt::OtherFocusReason);
    return true;
}

bool WorkArea::escape()
{
    if (stack_.size() <= 1)
        return false;
    QWidget* f = front();
    const Frame* r = registered(f);
    if (r && r->exit && r->exit->isVisible() && r->exit->isEnabled())
        r->exit->click();
    else
        close(f);
    return true;
}

void WorkArea::putAside(QWidget* frame)
{
    if (!frame)
        return;
    busy_ = true;
    hideAside(frame);
    busy_ = false;
}

void WorkArea::bringForward(QWidget* frame)
{
    if (!frame)
        return;
    busy_ = true;
    frame->show();
    frame->raise();
    busy_ = false;
}

QRect WorkArea::rectInOwner(const QWidget* w) const
{
    if (owner_ && owner_->isAncestorOf(w))
        return QRect(w->mapTo(owner_, QPoint(0, 0)), w->size());
    return w->geometry();
}

void WorkArea::updateGroups()
{
    QWidget* f = front();
    const QRect zone = f ? rectInOwner(f) : QRect();
    for (Group& g : groups_) {
        const bool meets = f && std::any_of(g.members.begin(), g.members.end(), [&](const QPointer<QWidget>& m) {
                               return m && rectInOwner(m).intersects(zone);
                           });
        if (meets && !g.displaced)
            displace(g);
        else if (!meets && g.displaced)
            giveBack(g);
    }
}

void WorkArea::displace(Group& g)
{
    busy_ = true;
    for (const QPointer<QWidget>& m : g.members) {
        if (!m)
            continue;
        m->installEventFilter(this);
        if (!m->isHidden()) {
            hideAside(m);
            g.hidden.push_back(m);
        }
    }
    g.displaced = true;
    busy_ = false;
}

void WorkArea::giveBack(Group& g)
{
    busy_ = true;
    for (const QPointer<QWidget>& m : g.members)
        if (m)
            m->removeEventFilter(this);
    for (const QPointer<QWidget>& m : g.hidden)
        if (m)
            m->show();
    g.hidden.clear();
    g.displaced = false;
    busy_ = false;
}

WorkArea::Group* WorkArea::groupOf(const QObject* member)
{
    for (Group& g : groups_)
        if (g.displaced)
            for (const QPointer<QWidget>& m : g.members)
                if (m && m == member)
                    return &g;
    return nullptr;
}

bool WorkArea::eventFilter(QObject* obj, QEvent* ev)
{
    if (busy_ || !owner_)
        return false;
    const QEvent::Type t = ev->type();
    if (t != QEvent::ShowToParent && t != QEvent::HideToParent && t != QEvent::Hide)
        return false;
    if (const Frame* r = registered(obj)) {
        QWidget* frame = r->frame;
        if (t == QEvent::ShowToParent) {
            open(frame);
        } else if (frame->isHidden() && isOpen(frame) && frame != stack_.front().frame) {
            // Hidden by the code (its exit): closed. Told at its Hide, while
            // the focus is still in it, so that the focus goes back where
            // it was; a frame aside is told only at its HideToParent.
            close(frame);
        }
        return false;
    }
    if (Group* g = groupOf(obj)) {
        auto* w = static_cast<QWidget*>(obj);
        if (t == QEvent::ShowToParent) {
            // Shown by the code while its group is away: it comes back
            // with the group.
            busy_ = true;
            hideAside(w);
            busy_ = false;
            if (std::find(g->hidden.begin(), g->hidden.end(), w) == g->hidden.end())
                g->hidden.emplace_back(w);
        } else if (t == QEvent::HideToParent) {
            // Hidden by the code: it stays hidden.
            std::erase_if(g->hidden, [w](const QPointer<QWidget>& h) { return h == w; });
        }
    }
    return false;
}

}  // namespace ui
