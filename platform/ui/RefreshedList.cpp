#include "platform/ui/RefreshedList.h"

#include "platform/ui/Focus.h"

#include <QComboBox>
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

void setListKeepingChoice(QComboBox* combo, const ListItems& items)
{
    if (!combo || sameList(combo, items))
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
    if (combo)
        combo->setCompleter(nullptr);
}

}  // namespace ui
