// The list view in report view of the record and listing windows: columns
// with captions, widths in twips and alignments; rows of texts, each with an
// optional key and text colour; read-only, whole rows selected.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <optional>
#include <vector>

namespace ui {

struct ListViewColumn {
    QString caption;
    int widthTwips = 1440;
    Qt::Alignment alignment = Qt::AlignLeft;
};

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Sets the columns; the rows are removed.
    void setColumns(const std::vector<ListViewColumn>& columns);
    // Adds a column at the right.
    void addColumn(const QString& caption, int widthTwips, Qt::Alignment alignment);

    // Adds a row at the end (texts beyond the columns are dropped, missing
    // ones are empty) and returns its index; `foreColor` (&H00BBGGRR)
    // colours its text.
    int addRow(const QStringList& texts, const QString& key = QString(),
               std::optional<quint32> foreColor = std::nullopt);
    // Removes every row; the columns stay.
    void removeRows() { clear(); }

    int rowCount() const { return topLevelItemCount(); }
    QString cell(int row, int column) const;
    QString key(int row) const;
    // The texts of a row, column by column.
    QStringList rowTexts(int row) const;
    // Colour (&H00BBGGRR) of one cell's text.
    void setTextColor(int row, int column, quint32 bgrValue);
    // Every column as wide as its longest text, never narrower than
    // designed (nor than its caption).
    void fitColumnsToContents();
    // The width the columns take together.
    int columnsWidth() const;

private:
    int designWidth(int column) const;

    std::vector<ListViewColumn> columns_;
};

}  // namespace ui
