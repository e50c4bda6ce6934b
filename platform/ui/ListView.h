// The list view in report view of the record windows: columns with captions,
// widths in twips and alignments, rows of texts each with an optional key,
// read-only, whole rows selected.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <vector>

namespace ui {

struct ListViewColumn {
    QString caption;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ListView : public QTreeWidget {
public:
    explicit ListView(QWidget* parent = nullptr);

    // Sets the columns; the rows are removed.
    void setColumns(const std::vector<ListViewColumn>& columns);

    // Adds a row at the end (texts beyond the columns are dropped, missing
    // ones are empty) and returns its index.
    int addRow(const QStringList& texts, const QString& key = QString());
    // Removes every row; the columns stay.
    void removeRows() { clear(); }

    int rows() const { return topLevelItemCount(); }
    QString text(int row, int column) const;
    QString key(int row) const;
    // The texts of a row, column by column.
    QStringList rowTexts(int row) const;
    // Colour (&H00BBGGRR) of one cell's text.
    void setTextColor(int row, int column, quint32 bgrValue);

private:
    std::vector<ListViewColumn> columns_;
};

}  // namespace ui
