// A read-only table model over a fetched result, and the data grid that
// shows one: every column of the result, headed by its name or by a caption
// the window gives, one row per record.
#pragma once

#include "platform/db/Database.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QTableView>

#include <map>
#include <vector>

namespace ui {

class RecordsetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordsetModel(QObject* parent = nullptr);

    // Shows another result. The captions and alignments stay when the new
    // result has the same column names, and are dropped otherwise. The
    // result's current row is never moved. A null or unopened result shows
    // no rows.
    void setRecordset(db::RecordsetPtr rs);
    const db::RecordsetPtr& recordset() const { return rs_; }

    // Header texts per column; a missing or null entry shows the column's
    // name.
    void setCaptions(const QStringList& captions);
    void setAlignment(int column, Qt::Alignment alignment);

    // The value of a cell as stored, and as shown (its text, NULL as the
    // empty text).
    db::Field field(int row, int column) const;
    QString text(int row, int column) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The column names of the result shown.
    const QStringList& columnNames() const { return names_; }

private:
    QStringList readNames() const;

    db::RecordsetPtr rs_;
    QStringList names_;
    QStringList captions_;
    std::map<int, Qt::Alignment> alignments_;
};

// The data grid of the record windows: a read-only table bound to a result,
// whole rows selected, no row headers. A click on a row makes it the
// current row and raises rowClicked(); the window then reads the row's key
// in the first column (keyText), hidden or not. The grid reads the result's
// rows only as they are drawn, so a day of a hundred thousand tickets shows
// at once and scrolls row by row.
class DataGrid : public QTableView {
    Q_OBJECT
public:
    explicit DataGrid(QWidget* parent = nullptr);

    RecordsetModel* recordsetModel() const { return model_; }
    // Fills the grid with a result (see RecordsetModel::setRecordset); the
    // column widths given before stay while the column names stay. The
    // first row becomes the current row.
    void setRecordset(db::RecordsetPtr rs);
    const db::RecordsetPtr& recordset() const { return model_->recordset(); }

    void setCaptions(const QStringList& captions) { model_->setCaptions(captions); }
    void setColumnAlignment(int column, Qt::Alignment a) { model_->setAlignment(column, a); }
    // Column widths in twips (widened where a caption or a value needs
    // more, since the installed font is not the design's); a width under
    // one pixel hides the column (its values stay readable). The values
    // measured are those of every row of a short result and of a sample of
    // a long one (sampleRows); a value outside the sample widens its
    // column when it is drawn, so no value shown is cut.
    void setColumnWidthTwips(int column, int twips);
    void setColumnWidthsTwips(const QList<int>& twips);
    // The column (-1: none) that takes the room the others leave in the
    // grid's view, up to what its values need: a longer value wraps onto
    // more lines of its row, so no column is pushed out of view and no
    // value is cut.
    void setFillColumn(int column);

    int rows() const { return model_->rowCount(); }
    // The current row, -1 when the grid is empty.
    int currentRow() const;
    // Text of the current cell, of a cell, and of the current row's first
    // column (the record's key); empty when there is no such cell.
    QString currentText() const;
    QString cellText(int row, int column) const;
    QString keyText() const;

    // The rows whose values set the column widths: every row of up to
    // maxSampledRows rows; of a longer result, the first and last rows and
    // rows spread evenly between them, maxSampledRows in all, in order.
    static constexpr int maxSampledRows = 1000;
    static std::vector<int> sampleRows(int rowCount);

signals:
    void rowClicked();

private:
    friend class WholeValueDelegate;
    void applyWidths();
    void fitFillColumn();
    // The width the column's caption and sampled values need in the grid's
    // font.
    int anchoNecesario(int column) const;
    // The width a cell needs to show `text` whole.
    int cellWidth(const QString& text) const;
    // A drawn value that needs more than its column's width widens it
    // (after the drawing), when the column has a design width and does not
    // wrap.
    void widenFor(int column, const QString& text);

    RecordsetModel* model_;
    std::map<int, int> widthsTwips_;
    int fillColumn_ = -1;
    QStringList layoutNames_;
};

}  // namespace ui
