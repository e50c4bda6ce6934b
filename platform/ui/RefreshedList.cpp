#include "platform/ui/RefreshedList.h"

#include "platform/ui/Focus.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QComboBox>
#include <QEvent>
#include <QTimer>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QStringList>

namespace ui {

ListItems listItems(const QStringList& texts)
{
    ListItems items;
    items.reserve(static_cast<std::size_t>(texts.size()));
    for (const QString& t : texts)
        items.push_back({t});
    return items;
}

namespace {

bool sameList(const QComboBox* combo, const ListItems& items)
{
    if (combo->count() != static_cast<int>(items.size()))
        return false;
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i) != items[static_cast<std::size_t>(i)].text ||
            combo->itemData(i) != items[static_cast<std::size_t>(i)].data)
            return false;
    }
    return true;
}

}  // namespace

namespace {

void replaceList(QComboBox* combo, const ListItems& items)
{
    if (sameList(combo, items))
        return;
    const QString text = combo->currentText();
    const bool chosen = combo->currentIndex() >= 0 && combo->itemText(combo->currentIndex()) == text;
    const QVariant data = chosen ? combo->currentData() : QVariant();
    const QSignalBlocker block(combo);
    const QSignalBlocker blockEdit(combo->lineEdit());
    combo->clear();
    for (const ListItem& item : items)
        combo->addItem(item.text, item.data);
    // The same item again: its text and data (two items of one text stay
    // apart), else the first item of its text.
    int again = -1;
    for (int i = 0; chosen && i < combo->count(); ++i) {
        if (combo->itemText(i) != text)
            continue;
        if (again < 0 || combo->itemData(i) == data)
            again = i;
        if (combo->itemData(i) == data)
            break;
    }
    combo->setCurrentIndex(again);
    if (again < 0 && combo->isEditable())
        combo->setEditText(text);
}

const QString kPendingName = QStringLiteral("ui_pendingList");
const char* const kGeneration = "ui_listGeneration";  // lists given to the box so far

// A list that came while the box's drop-down list was open: it replaces
// the list once the drop-down closes and the pick made on it has been
// taken, so that the item under the pointer is the one picked.
class PendingList : public QObject {
public:
    PendingList(QComboBox* combo, ListItems items, int generation)
        : QObject(combo), combo_(combo), items_(std::move(items)), generation_(generation)
    {
        setObjectName(kPendingName);
        popup_ = combo->view()->window();
        popup_->installEventFilter(this);
    }
    void replace(ListItems items, int generation)
    {
        items_ = std::move(items);
        generation_ = generation;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (o == popup_ && e->type() == QEvent::Hide) {
            popup_->removeEventFilter(this);
            setObjectName(QString());  // a later list is set anew
            // After the pick: the drop-down hides before it tells its item.
            // A list given meanwhile is newer: this one is dropped.
            QTimer::singleShot(0, combo_, [combo = combo_, items = items_, g = generation_] {
                if (combo->property(kGeneration).toInt() == g)
                    replaceList(combo, items);
            });
            deleteLater();
        }
        return false;
    }

private:
    QComboBox* combo_;
    QWidget* popup_ = nullptr;
    ListItems items_;
    int generation_ = 0;
};

}  // namespace

void setListKeepingChoice(QComboBox* combo, const ListItems& items)
{
    keepMousePicks();
    if (!combo)
        return;
    const int generation = combo->property(kGeneration).toInt() + 1;
    combo->setProperty(kGeneration, generation);
    PendingList* pending = nullptr;
    for (QObject* child : combo->findChildren<QObject*>(kPendingName, Qt::FindDirectChildrenOnly))
        if ((pending = dynamic_cast<PendingList*>(child)))
            break;
    if (combo->view() && combo->view()->isVisible()) {
        if (pending)
            pending->replace(items, generation);
        else if (!sameList(combo, items))
            new PendingList(combo, items, generation);
        return;
    }
    replaceList(combo, items);
}

namespace {

const QString kLoaderName = QStringLiteral("ui_refreshedList");

// The reading of a box's list; a child of the box, so it goes with it.
class ListLoader : public QObject {
public:
    ListLoader(QComboBox* combo, std::function<std::optional<ListItems>()> load)
        : QObject(combo), load_(std::move(load))
    {
        setObjectName(kLoaderName);
    }
    std::function<std::optional<ListItems>()> load_;
};

ListLoader* loaderOf(const QComboBox* combo)
{
    for (QObject* child : combo->findChildren<QObject*>(kLoaderName, Qt::FindDirectChildrenOnly))
        if (auto* l = dynamic_cast<ListLoader*>(child))
            return l;
    return nullptr;
}

}  // namespace

void refreshListOnFocus(QComboBox* combo, std::function<std::optional<ListItems>()> load)
{
    keepMousePicks();
    if (!combo)
        return;
    if (ListLoader* l = loaderOf(combo)) {
        l->load_ = std::move(load);
        return;
    }
    new ListLoader(combo, std::move(load));
    onFocusChange(combo, [combo] { refreshList(combo); }, {});
}

void refreshList(QComboBox* combo)
{
    const ListLoader* l = combo ? loaderOf(combo) : nullptr;
    if (!l || !l->load_)
        return;
    if (const std::optional<ListItems> items = l->load_())
        setListKeepingChoice(combo, *items);
}

void takeTypedText(QComboBox* combo)
{
    keepMousePicks();
    if (combo)
        combo->setCompleter(nullptr);
}

namespace {

// The combo box whose open drop-down list `o` is the view's viewport of.
QComboBox* comboOfList(QObject* o)
{
    auto* viewport = qobject_cast<QWidget*>(o);
    auto* view = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
    if (!view || view->viewport() != viewport || !view->isVisible())
        return nullptr;
    for (QWidget* p = view->parentWidget(); p; p = p->parentWidget())
        if (auto* combo = qobject_cast<QComboBox*>(p))
            return combo->view() == view ? combo : nullptr;
    return nullptr;
}

class MousePicks : public QObject {
protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonRelease)
            return false;
        const auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton)
            return false;
        QComboBox* combo = comboOfList(o);
        if (!combo)
            return false;
        QAbstractItemView* view = combo->view();
        const QModelIndex at = view->indexAt(m->position().toPoint());
        if (e->type() == QEvent::MouseButtonPress) {
            pressed_ = at;
            pressedIn_ = combo;
            return false;  // the list takes the press as usual
        }
        const bool same = pressedIn_ == combo && at.isValid() && pressed_ == at;
        pressed_ = QPersistentModelIndex();
        pressedIn_ = nullptr;
        if (!same || !(at.flags() & Qt::ItemIsEnabled) || !(at.flags() & Qt::ItemIsSelectable))
            return false;
        // The item clicked is the pick.
        const int row = at.row();
        combo->hidePopup();
        if (combo->currentIndex() != row)
            combo->setCurrentIndex(row);
        else if (combo->lineEdit())
            combo->lineEdit()->setText(combo->itemText(row));
        emit combo->activated(row);
        emit combo->textActivated(combo->itemText(row));
        return true;
    }

private:
    QPersistentModelIndex pressed_;
    QPointer<QComboBox> pressedIn_;
};

}  // namespace

void keepMousePicks()
{
    static QPointer<MousePicks> filter;
    if (!filter && qApp) {
        filter = new MousePicks;
        filter->setParent(qApp);
        qApp->installEventFilter(filter);
    }
}

}  // namespace ui
