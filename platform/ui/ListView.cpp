#include "platform/ui/ListView.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>

#include <algorithm>

namespace ui {

namespace {
constexpr int KeyRole = Qt::UserRole + 1;
}

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    header()->setStretchLastSection(false);
}

void ListView::setColumns(const std::vector<ListViewColumn>& columns)
{
    clear();
    columns_ = columns;
    setColumnCount(static_cast<int>(columns.size()));
    QStringList captions;
    for (const ListViewColumn& c : columns)
        captions << c.caption;
    setHeaderLabels(captions);
    for (int k = 0; k < static_cast<int>(columns.size()); ++k) {
        const ListViewColumn& c = columns[static_cast<size_t>(k)];
        headerItem()->setTextAlignment(k, c.alignment | Qt::AlignVCenter);
        const int caption = header()->fontMetrics().horizontalAdvance(c.caption) + 12;
        setColumnWidth(k, std::max(twipsToPixels(c.widthTwips), caption));
    }
}

int ListView::addRow(const QStringList& texts, const QString& key)
{
    auto* item = new QTreeWidgetItem(this);
    for (int k = 0; k < columnCount(); ++k) {
        item->setText(k, k < texts.size() ? texts.at(k) : QString());
        const Qt::Alignment a =
            k < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(k)].alignment : Qt::AlignLeft;
        item->setTextAlignment(k, a | Qt::AlignVCenter);
    }
    item->setData(0, KeyRole, key);
    return rows() - 1;
}

QString ListView::text(int row, int column) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->text(column) : QString();
}

QString ListView::key(int row) const
{
    const QTreeWidgetItem* item = topLevelItem(row);
    return item ? item->data(0, KeyRole).toString() : QString();
}

QStringList ListView::rowTexts(int row) const
{
    QStringList l;
    for (int k = 0; k < columnCount(); ++k)
        l << text(row, k);
    return l;
}

void ListView::setTextColor(int row, int column, quint32 bgrValue)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setForeground(column, QBrush(colorBgr(bgrValue)));
}

}  // namespace ui
