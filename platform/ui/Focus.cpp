/*
 * Tracks for each watched control whether it holds the focus, and runs its handlers when that
 * changes. Moves arrive by two paths: the application's focusChanged signal, and followFocusOf,
 * which walks the shared list of watchers for moves the signal does not report because the window
 * is inactive. Both end in focusMoved, whose flag keeps one move from running a handler twice.
 * FocusColors is a watcher whose handlers paint the background. The list holds plain pointers;
 * each watcher is owned by its control.
 */
#include "platform/ui/Focus.h"

#include "platform/ui/Twips.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <vector>

namespace ui {

namespace {

// True when the focus on `w` counts as the control's own focus.
bool owns(const QWidget* control, const QWidget* w)
{
    if (!w)
        return false;
    if (w == control || control->isAncestorOf(w))
        return true;
    const QWidget* proxy = control->focusProxy();
    return proxy && (w == proxy || proxy->isAncestorOf(w));
}

// Follows the application's focus changes for one control. It is a child of
// the control, so it goes with it.
class FocusWatcher;
std::vector<FocusWatcher*>& watchers()
{
    static std::vector<FocusWatcher*> w;
    return w;
}

class FocusWatcher : public QObject {
public:
    FocusWatcher(QWidget* control, std::function<void()> gained, std::function<void()> lost)
        : QObject(control), control_(control), gained_(std::move(gained)), lost_(std::move(lost))
    {
        // A control focused already starts as focused without its gained handler running;
        // attachFocusColors therefore paints it itself.
        focused_ = owns(control, QApplication::focusWidget());
        connect(qApp, &QApplication::focusChanged, this,
                [this](QWidget*, QWidget* now) { focusMoved(now); });
        watchers().push_back(this);
    }
    ~FocusWatcher() override { std::erase(watchers(), this); }

    bool focused() const { return focused_; }
    QWidget* control() const { return control_; }

    void focusMoved(QWidget* now)
    {
        if (owns(control_, now)) {
            if (!focused_) {
                // The flag changes before the handler runs, so a handler that moves the focus
                // again finds the state up to date.
                focused_ = true;
                if (gained_)
                    gained_();
            }
        } else if (focused_ && now && now->window() == control_->window()) {
            focused_ = false;
            if (lost_)
                lost_();
        }
    }

protected:
    QWidget* control_;
    std::function<void()> gained_;
    std::function<void()> lost_;
    bool focused_ = false;
};

const QString kColorsName = QStringLiteral("ui_focusColors");

// The colour pair of a control; replaced colours take effect at the next
// change.
class FocusColors : public FocusWatcher {
public:
    FocusColors(QWidget* control, quint32 focusColor, quint32 lostColor)
        : FocusWatcher(control, {}, {}), focusColor_(focusColor), lostColor_(lostColor)
    {
        setObjectName(kColorsName);
        // Both handlers read the colours when they run, so setColors needs no new handlers.
        gained_ = [this] { setBackColor(control_, focusColor_); };
        lost_ = [this] { setBackColor(control_, lostColor_); };
    }
    void setColors(quint32 focusColor, quint32 lostColor)
    {
        focusColor_ = focusColor;
        lostColor_ = lostColor;
    }

private:
    quint32 focusColor_;
    quint32 lostColor_;
};

}  // namespace

void onFocusChange(QWidget* control, std::function<void()> gained, std::function<void()> lost)
{
    if (control)
        new FocusWatcher(control, std::move(gained), std::move(lost));
}

void attachFocusColors(QWidget* control, quint32 focusColor, quint32 lostColor)
{
    if (!control)
        return;
    FocusColors* colors = nullptr;
    for (QObject* child : control->findChildren<QObject*>(kColorsName, Qt::FindDirectChildrenOnly)) {
        // FocusColors has no Q_OBJECT, so its type is tested by dynamic_cast and not by the
        // lookup.
        if ((colors = dynamic_cast<FocusColors*>(child)))
            break;
    }
    if (colors)
        colors->setColors(focusColor, lostColor);
    else
        colors = new FocusColors(control, focusColor, lostColor);
    if (colors->focused())
        setBackColor(control, focusColor);
}

void selectAllText(QWidget* control)
{
    if (!control)
        return;
    QLineEdit* edit = qobject_cast<QLineEdit*>(control);
    if (!edit) {
        // A list that is not editable has no line edit, so `edit` stays null and nothing is
        // selected.
        if (auto* combo = qobject_cast<QComboBox*>(control))
            edit = combo->lineEdit();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(control))
            edit = spin->findChild<QLineEdit*>();
    }
    if (edit) {
        // Home without marking drops any old selection; End with marking then selects from 0 to
        // the end, so "abc" is left with the cursor at 3.
        edit->home(false);
        edit->end(true);
    }
}

void selectFocusedText() { selectAllText(QApplication::focusWidget()); }

void followFocusOf(QWidget* window)
{
    if (!window)
        return;
    QWidget* now = window->focusWidget();
    if (!now)
        return;
    // A copy, since a handler may attach a watcher and so grow the live list under the loop.
    // Watchers run in order of attachment, so the new control's gained handler can come before the
    // old one's lost handler.
    const std::vector<FocusWatcher*> todos = watchers();
    for (FocusWatcher* w : todos) {
        if (w->control()->window() == window)
            w->focusMoved(now);
    }
}

void focusAndSelect(QWidget* control)
{
    if (!control)
        return;
    control->setFocus(Qt::OtherFocusReason);
    // Also while another window (a message box just closing) is the active
    // one: the window's focus moved, and its colours follow at once.
    followFocusOf(control->window());
    selectAllText(control);
}

}  // namespace ui
