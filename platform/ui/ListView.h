// The list in report view of the listing windows: column headers with
// their widths in twips and alignments, rows of texts with an optional key
// and text colour.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeWidget>

#include <optional>

namespace ui {

class ListView : public QTreeWidget {
    Q_OBJECT
public:
    explicit ListView(QWidget* parent = nullptr);

    // Adds a column at the right.
    void addColumn(const QString& header, int widthTwips, Qt::Alignment alignment);
    // Adds a row; `foreColor` (&H00BBGGRR) colours its text.
    void addRow(const QStringList& cells, const QString& key = QString(),
                std::optional<quint32> foreColor = std::nullopt);
    void removeRows();

    int rowCount() const { return topLevelItemCount(); }
    QString cell(int row, int column) const;
    QString key(int row) const;
    QStringList rowTexts(int row) const;

private:
    QList<Qt::Alignment> alignments_;
};

}  // namespace ui
