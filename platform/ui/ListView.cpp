#include "platform/ui/ListView.h"

#include "platform/ui/Twips.h"

#include <QHeaderView>

namespace ui {

ListView::ListView(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    setColumnCount(0);
    header()->setStretchLastSection(false);
}

void ListView::addColumn(const QString& header, int widthTwips, Qt::Alignment alignment)
{
    const int n = columnCount();
    setColumnCount(n + 1);
    alignments_ << alignment;
    QTreeWidgetItem* h = headerItem();
    h->setText(n, header);
    h->setTextAlignment(n, alignment | Qt::AlignVCenter);
    setColumnWidth(n, twipsToPixels(widthTwips));
}

void ListView::addRow(const QStringList& cells, const QString& key, std::optional<quint32> foreColor)
{
    auto* item = new QTreeWidgetItem(this);
    for (int i = 0; i < columnCount(); ++i) {
        item->setText(i, cells.value(i));
        item->setTextAlignment(i, alignments_.value(i, Qt::AlignLeft) | Qt::AlignVCenter);
        if (foreColor)
            item->setForeground(i, colorBgr(*foreColor));
    }
    item->setData(0, Qt::UserRole, key);
}

void ListView::removeRows() { clear(); }

QString ListView::cell(int row, int column) const
{
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->text(column) : QString();
}

QString ListView::key(int row) const
{
    const QTreeWidgetItem* it = topLevelItem(row);
    return it ? it->data(0, Qt::UserRole).toString() : QString();
}

QStringList ListView::rowTexts(int row) const
{
    QStringList out;
    for (int i = 0; i < columnCount(); ++i)
        out << cell(row, i);
    return out;
}

}  // namespace ui
