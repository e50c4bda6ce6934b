#include "platform/ui/ModalBox.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace ui {

namespace {

const QString kBoxName = QStringLiteral("ui_modalBox");

class ModalBox;
std::vector<ModalBox*>& boxes()
{
    static std::vector<ModalBox*> all;
    return all;
}

// The controls of the box that Tab reaches, in the order of the focus chain.
std::vector<QWidget*> tabStops(QWidget* box)
{
    std::vector<QWidget*> stops;
    for (QWidget* w = box->nextInFocusChain(); w && w != box; w = w->nextInFocusChain()) {
        if (!box->isAncestorOf(w))
            continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && !w->focusProxy() &&
            std::find(stops.begin(), stops.end(), w) == stops.end())
            stops.push_back(w);
    }
    return stops;
}

class ModalBox : public QObject {
public:
    ModalBox(QWidget* box, ModalBoxOptions options) : QObject(box), box_(box), options_(options)
    {
        setObjectName(kBoxName);
        box->installEventFilter(this);
        if (options.escapeCloses) {
            auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), box);
            escape->setContext(Qt::WidgetWithChildrenShortcut);
            connect(escape, &QShortcut::activated, box, &QWidget::hide);
        }
        boxes().push_back(this);
        installGuard();
        if (box->isVisible())
            opened();
    }
    ~ModalBox() override { std::erase(boxes(), this); }

    QWidget* box() const { return box_; }
    bool open() const { return box_ && box_->isVisible(); }
    // What takes nothing while the box shows: its container or its window.
    QWidget* board() const
    {
        if (!box_)
            return nullptr;
        return options_.scope == ModalScope::Window ? box_->window() : box_->parentWidget();
    }

    // Whether a shortcut (of an action or a shortcut object, `o`) belongs to
    // the window under a box of window scope: it waits until the box closes.
    // The box's own shortcuts (Escape) act.
    bool blocksShortcut(const QObject* o) const
    {
        if (!open() || options_.scope != ModalScope::Window)
            return false;
        const QWidget* window = board();
        for (const QObject* p = o; p; p = p->parent()) {
            if (p == box_)
                return false;
            if (p == window)
                return true;
        }
        return false;
    }

    // Whether `w` lies on the board under this box: in the box's
    // container, out of the box and out of any box opened after it (a box
    // opened over an open one has the older one on its board).
    bool onBoard(const QObject* o) const
    {
        if (!open())
            return false;
        const auto* w = qobject_cast<const QWidget*>(o);
        const QWidget* board = this->board();
        if (!w || !board || w == box_ || box_->isAncestorOf(w))
            return false;
        if (w != board && !board->isAncestorOf(w))
            return false;
        for (const ModalBox* b : boxes())
            if (b != this && b->open() && b->opened_ > opened_ && (w == b->box_ || b->box_->isAncestorOf(w)))
                return false;
        return true;
    }

    // The focus landed on the board: back into the box.
    void bounce(Qt::FocusReason reason)
    {
        const std::vector<QWidget*> stops = tabStops(box_);
        QWidget* to = nullptr;
        if (reason == Qt::BacktabFocusReason && !stops.empty())
            to = stops.back();
        else if (reason == Qt::TabFocusReason && !stops.empty())
            to = stops.front();
        else if (last_ && last_->isVisible() && last_->isEnabled() && box_->isAncestorOf(last_))
            to = last_;
        else
            to = box_;
        to->setFocus(reason == Qt::BacktabFocusReason || reason == Qt::TabFocusReason ? reason
                                                                                       : Qt::OtherFocusReason);
    }

    void focusInBox(QWidget* w) { last_ = w; }

    // Whether the box shows and `w` is the box or one of its controls.
    bool holds(const QWidget* w) const { return open() && w && (w == box_ || box_->isAncestorOf(w)); }
    bool openedAfter(const ModalBox& other) const { return open() && opened_ > other.opened_; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == box_) {
            if (e->type() == QEvent::Show)
                opened();
            else if (e->type() == QEvent::Hide)
                closed();
        }
        return false;
    }

private:
    void opened()
    {
        static unsigned long long order = 0;
        opened_ = ++order;
        // In front of what it is shown over.
        box_->raise();
        QWidget* f = QApplication::focusWidget();
        // The box itself takes it (no control of the box runs its focus
        // handlers for it); Tab then goes to the box's controls.
        const bool fromBoard = f && onBoard(f);
        if (fromBoard)
            giveBack_ = f;
        const std::vector<QWidget*> stops = options_.focusFirst ? tabStops(box_) : std::vector<QWidget*>{};
        if (!stops.empty())
            stops.front()->setFocus(Qt::TabFocusReason);
        else if (fromBoard)
            box_->setFocus(Qt::OtherFocusReason);
    }

    void closed()
    {
        QWidget* f = QApplication::focusWidget();
        if (giveBack_ && giveBack_->isVisible() && giveBack_->isEnabled() && !blockedByModalBox(giveBack_) &&
            (!f || f == box_ || box_->isAncestorOf(f)))
            giveBack_->setFocus(Qt::OtherFocusReason);
        giveBack_ = nullptr;
        last_ = nullptr;
    }

    static void installGuard();

    QPointer<QWidget> box_;
    ModalBoxOptions options_;
    QPointer<QWidget> giveBack_;  // the board's control that had the focus
    QPointer<QWidget> last_;      // the box's control that had the focus last
    unsigned long long opened_ = 0;  // when it opened, among the boxes
};

// Whether `w` lies in an open box opened after `b`.
bool inNewerBox(const ModalBox* b, const QWidget* w)
{
    for (const ModalBox* n : boxes())
        if (n != b && n->openedAfter(*b) && n->holds(w))
            return true;
    return false;
}

// One filter for the application: input meant for a board under an open
// box goes nowhere, and the focus stays in the box.
class Guard : public QObject {
    QPointer<QWidget> leaving_;  // the control the focus is leaving

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ContextMenu:
        case QEvent::Enter:
        case QEvent::HoverEnter:
        case QEvent::HoverMove:
        case QEvent::ToolTip:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::TouchBegin:
            if (!o->isWidgetType())
                return false;
            for (ModalBox* b : boxes())
                if (b->onBoard(o))
                    return true;
            return false;
        case QEvent::Shortcut:
            for (ModalBox* b : boxes())
                if (o->isWidgetType() ? b->onBoard(o) : b->blocksShortcut(o))
                    return true;
            return false;
        case QEvent::FocusOut:
            if (o->isWidgetType())
                leaving_ = static_cast<QWidget*>(o);
            return false;
        case QEvent::FocusIn: {
            if (!o->isWidgetType())
                return false;
            auto* w = static_cast<QWidget*>(o);
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            const bool tab = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
            for (ModalBox* b : boxes()) {
                // Onto the board, or out of the box by Tab: back into the box.
                if (b->onBoard(w) || (tab && leaving_ && b->holds(leaving_) && !b->holds(w) && !inNewerBox(b, w))) {
                    b->bounce(reason);
                    return true;
                }
            }
            for (ModalBox* b : boxes())
                if (b->holds(w))
                    b->focusInBox(w);
            return false;
        }
        default:
            return false;
        }
    }
};

void ModalBox::installGuard()
{
    static QPointer<Guard> guard;
    if (!guard && qApp) {
        guard = new Guard;
        guard->setParent(qApp);
        qApp->installEventFilter(guard);
    }
}

ModalBox* boxOf(const QWidget* w)
{
    if (!w)
        return nullptr;
    for (ModalBox* b : boxes())
        if (b->box() == w)
            return b;
    return nullptr;
}

}  // namespace

void makeModalBox(QWidget* box, ModalBoxOptions options)
{
    if (box && !boxOf(box))
        new ModalBox(box, options);
}

void showModalBox(QWidget* box, QWidget* over, std::optional<QPoint> at)
{
    if (!box)
        return;
    makeModalBox(box);
    QWidget* container = box->parentWidget();
    if (!over)
        over = container;
    if (container && over) {
        const QPoint local =
            at ? *at : QPoint((over->width() - box->width()) / 2, (over->height() - box->height()) / 2);
        box->move(container->mapFromGlobal(over->mapToGlobal(local)));
    }
    box->show();
    box->raise();
}

bool isModalBox(const QWidget* box) { return boxOf(box) != nullptr; }

bool blockedByModalBox(const QWidget* w)
{
    return std::any_of(boxes().begin(), boxes().end(), [w](const ModalBox* b) { return b->onBoard(w); });
}

}  // namespace ui
