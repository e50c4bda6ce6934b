#include "platform/ui/RecordsetModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/ui/Twips.h"

#include <QFontMetricsF>
#include <QHeaderView>
#include <QStyle>
#include <QItemSelectionModel>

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
    QStringList names = readNames();
    if (names != names_) {
        captions_.clear();
        alignments_.clear();
        formatters_.clear();
        names_ = std::move(names);
    }
    endResetModel();
}

void RecordsetModel::setCaptions(const QStringList& captions)
{
    captions_ = captions;
    if (!names_.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, static_cast<int>(names_.size()) - 1);
}

void RecordsetModel::setCaption(int column, const QString& caption)
{
    if (column < 0)
        return;
    while (captions_.size() <= column)
        captions_ << QString();
    captions_[column] = caption;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void RecordsetModel::setAlignment(int column, Qt::Alignment alignment)
{
    alignments_[column] = alignment;
    if (rowCount() > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

void RecordsetModel::setFormatter(int column, Formatter formatter)
{
    if (formatter)
        formatters_[column] = std::move(formatter);
    else
        formatters_.erase(column);
    if (rowCount() > 0 && column < columnCount())
        emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::DisplayRole});
}

db::Field RecordsetModel::field(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return db::Field();
    return rs_->at(row, column);
}

QString RecordsetModel::text(int row, int column) const
{
    if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount())
        return QString();
    const db::Field f = rs_->at(row, column);
    const auto it = formatters_.find(column);
    return it != formatters_.end() ? it->second(f) : f.toString();
}

int RecordsetModel::rowCount(const QModelIndex& parent) const
{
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

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new RecordsetModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    verticalHeader()->hide();
    connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (!index.isValid())
            return;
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
    applyWidths();
    if (model_->rowCount() > 0) {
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

int DataGrid::anchoNecesario(int column) const
{
    const QFontMetricsF fm(font());
    const QFontMetrics fh(horizontalHeader()->font());
    // The style's text margin on both sides, the grid line, and a pixel for
    // the text layout's rounding.
    const int celda = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                      (showGrid() ? 1 : 0) + 1;
    int ancho = fh.horizontalAdvance(model_->headerData(column, Qt::Horizontal).toString()) +
                2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    // A value's width as the sum of its characters' advances (never less
    // than the text laid out, which kerning only narrows), each character
    // measured once: a grid of a whole day's tickets is measured at once.
    std::array<qreal, 256> latin;
    latin.fill(-1);
    qreal mayor = 0;
    for (int r = 0; r < model_->rowCount(); ++r) {
        qreal w = 0;
        for (const QChar ch : model_->text(r, column)) {
            const ushort u = ch.unicode();
            if (u < latin.size()) {
                if (latin[u] < 0)
                    latin[u] = fm.horizontalAdvance(ch);
                w += latin[u];
            } else {
                w += fm.horizontalAdvance(ch);
            }
        }
        mayor = std::max(mayor, w);
    }
    return std::max(ancho, static_cast<int>(std::ceil(mayor)) + celda);
}

void DataGrid::applyWidths()
{
    for (int c = 0; c < model_->columnCount(); ++c) {
        const auto it = widthsTwips_.find(c);
        if (it == widthsTwips_.end()) {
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
    setColumnWidth(fill, std::max(titulo, std::min(columnWidth(fill), libre)));
    setWordWrap(true);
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

QString DataGrid::keyText() const { return model_->field(currentRow(), 0).toString(); }

}  // namespace ui
