/*
 * Serves a fetched result to Qt's views as a read-only table, and sizes a grid's columns so that
 * values show whole. The model holds the result and a cached copy of its column names: rows and
 * texts are read from the result on request, columns are counted from the cached names. A new
 * result goes to the model first, then widths kept for other column names are dropped, widths are
 * applied and a current row is set, each step reading what the one before left. Painting feeds
 * back into layout, as drawn values can ask for a wider column later.
 */
#include "platform/ui/RecordsetModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>
#include <QStyledItemDelegate>

namespace ui {

RecordsetModel::RecordsetModel(QObject* parent) : QAbstractTableModel(parent) {}

QStringList RecordsetModel::readNames() const
{
    QStringList names;
    if (rs_ && rs_->isOpen()) {
        for (int c = 0; c < rs_->columnCount(); ++c)
            names << rs_->columnName(c);
    }
    return names;
}

void RecordsetModel::setRecordset(db::RecordsetPtr rs)
{
    beginResetModel();
    rs_ = std::move(rs);
    // Read after rs_ is replaced, because readNames looks at the member. Captions and alignments
    // given before a result with other names are lost here, so they have to be set after it.
    QStringList names = readNames();
    if (names != names_) {
        captions_.clear();
        alignments_.clear();
        names_ = std::move(names);
    }
    endResetModel();
}

void RecordsetModel::setCaptions(const QStringList& captions)
{
    captions_ = captions;
    // Without columns the last section would be -1, which is no range to announce.
    if (!names_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(names_.size()) - 1);
}

void RecordsetModel::setAlignment(int column, Qt::Alignment alignment)
{
    alignments_[column] = alignment;
    if (rowCount() > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

db::Field RecordsetModel::field(int row, int column) const
{
    // rowCount() is 0 for a null or closed result, so the row test also keeps the dereference
    // below from being reached without one.
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return db::Field();
    return rs_->at(row, column);
}

QString RecordsetModel::text(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QString();
    return rs_->at(row, column).toString();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
    // A table's cells have no children, so a valid parent has no rows.
    if (parent.isValid() || !rs_ || !rs_->isOpen())
        return 0;
    return rs_->recordCount();
}

int RecordsetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(names_.size());
}

QVariant RecordsetModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return text(index.row(), index.column());
    if (role == Qt::TextAlignmentRole) {
        const auto it = alignments_.find(index.column());
        if (it != alignments_.end())
            return QVariant::fromValue(it->second | Qt::AlignVCenter);
    }
    return {};
}

QVariant RecordsetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= names_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        // Null and empty differ: a null caption falls back to the column's name, while an empty
        // one that is not null leaves the heading blank.
        if (section < captions_.size() && !captions_[section].isNull())
            return captions_[section];
        return names_[section];
    }
    if (role == Qt::TextAlignmentRole) {
        const auto it = alignments_.find(section);
        if (it != alignments_.end())
            return QVariant::fromValue(it->second | Qt::AlignVCenter);
    }
    return {};
}

namespace {

// A value's width as the sum of its characters' advances (never less than
// the text laid out, which kerning only narrows), each Latin-1 character
// measured once: a long result's sample is measured at once.
class TextWidths {
public:
    // -1 marks a character not measured yet; 0 could not, since a character may have no advance.
    explicit TextWidths(const QFont& font) : fm_(font) { latin_.fill(-1); }
    qreal operator()(const QString& text)
    {
        qreal w = 0;
        for (const QChar ch : text) {
            const ushort u = ch.unicode();
            if (u < latin_.size()) {
                if (latin_[u] < 0)
                    latin_[u] = fm_.horizontalAdvance(ch);
                w += latin_[u];
            } else {
                w += fm_.horizontalAdvance(ch);
            }
        }
        return w;
    }

private:
    QFontMetricsF fm_;
    std::array<qreal, 256> latin_;
};

}  // namespace

// Draws a cell as the default delegate does, then has the grid widen the
// cell's column when the value needed more room than it had.
class WholeValueDelegate : public QStyledItemDelegate {
public:
    explicit WholeValueDelegate(DataGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        grid_->widenFor(index.column(), index.data().toString());
    }

private:
    DataGrid* grid_;
};

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this))
{
    setModel(model_);
    // The grid is the delegate's parent because setItemDelegate takes no ownership.
    setItemDelegate(new WholeValueDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
        // The clicked row is made current before rowClicked() goes out, since currentRow() and
        // keyText() read the current index.
        if (currentIndex().row() != index.row())
            setCurrentIndex(index);
        emit rowClicked();
    });
}

void DataGrid::setRecordset(db::RecordsetPtr rs)
{
    model_->setRecordset(std::move(rs));
    // Widths belong to the columns they were given for.
    if (model_->columnNames() != layoutNames_) {
        widthsTwips_.clear();
        layoutNames_ = model_->columnNames();
    }
    // Must come before the search below, which relies on the hidden state set here.
    applyWidths();
    if (model_->rowCount() > 0) {
        // The current cell goes to the first visible column: with columns 0 and 1 of three hidden,
        // to column 2. If all are hidden the search stops at the last, so the index stays valid.
        // NoUpdate moves the current cell without selecting the row.
        int column = 0;
        while (column < model_->columnCount() - 1 && isColumnHidden(column))
            ++column;
        selectionModel()->setCurrentIndex(model_->index(0, column), QItemSelectionModel::NoUpdate);
    }
}

void DataGrid::setColumnWidthTwips(int column, int twips)
{
    if (column < 0)
        return;
    widthsTwips_[column] = twips;
    applyWidths();
}

void DataGrid::setColumnWidthsTwips(const QList<int>& twips)
{
    for (int c = 0; c < twips.size(); ++c)
        widthsTwips_[c] = twips[c];
    applyWidths();
}

std::vector<int> DataGrid::sampleRows(int rowCount)
{
    std::vector<int> rows;
    // For 3001 rows n is 1000 and the step is 3000/999, giving rows 0, 3, 6 and so on to exactly
    // 3000; up to 1000 rows, each i maps to itself. The product is taken in 64 bits because 999
    // times some 2.2 million rows no longer fits in 32.
    const int n = std::min(std::max(rowCount, 0), maxSampledRows);
    rows.reserve(static_cast<size_t>(n));
    // Fewer than two points are handled apart, as n - 1 would otherwise divide by zero.
    if (n < 2) {
        if (n == 1)
            rows.push_back(0);
        return rows;
    }
    // n points from the first row to the last, evenly apart (every row when
    // there are no more than n).
    for (int i = 0; i < n; ++i)
        rows.push_back(static_cast<int>(static_cast<qint64>(i) * (rowCount - 1) / (n - 1)));
    return rows;
}

int DataGrid::cellWidth(const QString& text) const
{
    // The style's text margin on both sides, the grid line, and a pixel for
    // the text layout's rounding.
    const int celda = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                      (showGrid() ? 1 : 0) + 1;
    TextWidths medir(font());
    // Rounded up before the margins are added: a text of 40.3 pixels with a style margin of 2 and
    // a grid line gives 41 + 8 = 49.
    return static_cast<int>(std::ceil(medir(text))) + celda;
}

int DataGrid::anchoNecesario(int column) const
{
    const QFontMetrics fh(horizontalHeader()->font());
    const int ancho = fh.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
                      2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // One measurer serves all sampled rows, so its Latin-1 cache pays off; only the widest text
    // then goes through cellWidth.
    TextWidths medir(font());
    qreal mayor = 0;
    QString mas;
    for (const int r : sampleRows(model_->rowCount())) {
        const QString t = model_->text(r, column);
        const qreal w = medir(t);
        if (w > mayor) {
            mayor = w;
            mas = t;
        }
    }
    return std::max(ancho, cellWidth(mas));
}

void DataGrid::widenFor(int column, const QString& text)
{
    if (column == fillColumn_ || isColumnHidden(column) || !widthsTwips_.count(column))
        return;
    const int falta = cellWidth(text);
    if (falta <= columnWidth(column))
        return;
    // Not while the view draws: once it has drawn.
    QMetaObject::invokeMethod(
        this,
        [this, column, falta] {
            // Checked again because the result or the widths may have changed before this runs.
            // Several cells of one drawing may queue 80 and 120 for a column of 60: in either
            // order it ends at 120.
            if (column < model_->columnCount() && !isColumnHidden(column) && columnWidth(column) < falta)
                setColumnWidth(column, falta);
        },
        Qt::QueuedConnection);
}

void DataGrid::applyWidths()
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        const auto it = widthsTwips_.find(c);
        if (it == widthsTwips_.end()) {
            // A column without a stored width is shown and keeps the width it has.
            setColumnHidden(c, false);
            continue;
        }
        const int px = twipsToPixels(it->second);
        setColumnHidden(c, px <= 0);
        // The design's width, or more when a caption or a value needs it:
        // the installed font is not the design's, and a value is never cut.
        if (px > 0)
            setColumnWidth(c, std::max(px, anchoNecesario(c)));
    }
    // Comes last, since the fill column gets what the others' final widths leave, starting from
    // the width its own values were just given.
    fitFillColumn();
}

void DataGrid::setFillColumn(int column)
{
    fillColumn_ = column;
    applyWidths();
}

void DataGrid::fitFillColumn()
{
    const int fill = fillColumn_;
    if (fill < 0 || fill >= model_->columnCount() || isColumnHidden(fill))
        return;
    // The view's width, keeping room for the vertical scroll bar that a
    // long list shows.
    int libre = contentsRect().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    for (int c = 0; c < model_->columnCount(); ++c)
        if (c != fill && !isColumnHidden(c))
            libre -= columnWidth(c);
    const QFontMetrics fh(horizontalHeader()->font());
    const int titulo = fh.horizontalAdvance(model_->headerData(fill, Qt::Horizontal).toString()) +
                       2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // With 200 pixels left, a column needing 350 is cut to 200 and wraps, while one needing 120
    // stays at 120. The caption's width is the floor, even when nothing is left.
    setColumnWidth(fill, std::max(titulo, std::min(columnWidth(fill), libre)));
    setWordWrap(true);
    // Row heights depend on where the text wraps, so they are computed after the width is set.
    resizeRowsToContents();
}

int DataGrid::currentRow() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() : -1;
}

QString DataGrid::currentText() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? model_->text(i.row(), i.column()) : QString();
}

QString DataGrid::cellText(int row, int column) const { return model_->text(row, column); }

// Without a current row this passes -1, which field() answers with a default Field.
QString DataGrid::keyText() const { return model_->field(currentRow(), 0).toString(); }

}  // namespace ui
