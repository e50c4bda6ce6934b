#include "platform/ui/TabOrder.h"

#include <QRect>
#include <QWidget>

#include <algorithm>

namespace ui {

namespace {

// A control the Tab key stops at (one whose focus goes to a part of its own
// counts as one stop; setTabOrder() passes it on to that part).
bool takesTab(const QWidget* w) { return (w->focusPolicy() & Qt::TabFocus) != 0; }

// The controls under `parent`, not looking inside a control.
void collect(QWidget* parent, std::vector<QWidget*>& out)
{
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow())
            continue;
        if (takesTab(w))
            out.push_back(w);
        else
            collect(w, out);
    }
}

}  // namespace

std::vector<QWidget*> tabControlsByScreen(QWidget* container)
{
    std::vector<QWidget*> controls;
    if (!container)
        return controls;
    collect(container, controls);
    struct Placed {
        QWidget* w;
        QRect r;
        int column = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(controls.size());
    for (QWidget* w : controls)
        placed.push_back({w, QRect(w->mapTo(container, QPoint(0, 0)), w->size())});
    // Columns: the controls' horizontal extents merged where they overlap.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.r.left() < b.r.left(); });
    int column = -1;
    int right = 0;
    for (Placed& p : placed) {
        if (column < 0 || p.r.left() > right) {
            ++column;
            right = p.r.right();
        } else {
            right = std::max(right, p.r.right());
        }
        p.column = column;
    }
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        if (a.column != b.column)
            return a.column < b.column;
        if (a.r.top() != b.r.top())
            return a.r.top() < b.r.top();
        return a.r.left() < b.r.left();
    });
    controls.clear();
    for (const Placed& p : placed)
        controls.push_back(p.w);
    return controls;
}

void orderTabsByScreen(QWidget* container)
{
    const std::vector<QWidget*> controls = tabControlsByScreen(container);
    for (std::size_t k = 1; k < controls.size(); ++k)
        QWidget::setTabOrder(controls[k - 1], controls[k]);
}

}  // namespace ui
