/*
 * Builds a flat, read-only table on QTreeWidget, with the columns described twice: in the tree's
 * header and in columns_, which keeps the designed widths and alignments. addColumn extends both
 * together and setColumns empties both, so an index means the same column in each. addRow fills
 * only the columns present at the time, so the columns have to be set before the rows are added.
 */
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
    setAllColumnsShowFocus(true);
    // QTreeWidget starts with one column; without this the first addColumn would get index 1.
    setColumnCount(0);
    header()->setStretchLastSection(false);
}

void ListView::setColumns(const std::vector<ListViewColumn>& columns)
{
    clear();
    columns_.clear();
    setColumnCount(0);
    for (const ListViewColumn& c : columns)
        addColumn(c.caption, c.widthTwips, c.alignment);
}

void ListView::addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment)
{
    const int k = columnCount();
    setColumnCount(k + 1);
    columns_.push_back({caption, widthTwips, alignment});
    QTreeWidgetItem* h = headerItem();
    h->setText(k, caption);
    h->setTextAlignment(k, alignment | Qt::AlignVCenter);
    // columns_ must hold the new entry by now: designWidth reads it with at(), which throws for a
    // missing index.
    setColumnWidth(k, designWidth(k));
}

int ListView::designWidth(int column) const
{
    const ListViewColumn& c = columns_.at(static_cast<size_t>(column));
    // A caption is never cut by a narrow column.
    const int captionWidth = header()->fontMetrics().horizontalAdvance(c.caption) + 12;
    // A width of 60 pixels under a caption of 80 gives max(60, 80 + 12) = 92.
    return std::max(twipsToPixels(c.widthTwips), captionWidth);
}

void ListView::fitColumnsToContents()
{
    // Without rows the size hint is -1, so the designed width stands.
    for (int k = 0; k < columnCount(); ++k)
        setColumnWidth(k, std::max(designWidth(k), sizeHintForColumn(k)));
}

int ListView::columnsWidth() const
{
    int total = 0;
    for (int k = 0; k < columnCount(); ++k)
        total += columnWidth(k);
    return total;
}

int ListView::addRow(const QStringList& texts, const QString& key, std::optional<quint32> foreColor)
{
    auto* item = new QTreeWidgetItem(this);
    for (int k = 0; k < columnCount(); ++k) {
        item->setText(k, texts.value(k));
        // Columns added through the base class have no entry in columns_ and fall back to left.
        const Qt::Alignment a =
            k < static_cast<int>(columns_.size()) ? columns_[static_cast<size_t>(k)].alignment : Qt::AlignLeft;
        item->setTextAlignment(k, a | Qt::AlignVCenter);
        if (foreColor)
            item->setForeground(k, QBrush(colorBgr(*foreColor)));
    }
    item->setData(0, KeyRole, key);
    return rowCount() - 1;
}

QString ListView::cell(int row, int column) const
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
    // A row that does not exist gives one empty text per column, not an empty list.
    for (int k = 0; k < columnCount(); ++k)
        l << cell(row, k);
    return l;
}

void ListView::setTextColor(int row, int column, quint32 bgrValue)
{
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setForeground(column, QBrush(colorBgr(bgrValue)));
}

}  // namespace ui
