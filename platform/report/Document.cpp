/*
 * Turns report rows into pages of text and rule items, and paints those pages on a painter, a
 * paged device or a PDF file. layout() sorts the rows, feeds them to a Builder that breaks them
 * into pages, and adds up the money columns as it goes. The finished Document holds positions in
 * twips and ready-made strings, so painting needs neither the template nor the rows. exportPdf()
 * calls paintDocument(), which scales the device to twips and calls paintPage() for each page. Row
 * heights are measured in layout() with the fonts and wrapping that paintPage() uses later, so the
 * two must change together.
 */
#include "platform/report/Document.h"

#include "platform/ui/Twips.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

constexpr double Margin = 720;
constexpr double TitlePoints = 14;
constexpr double HeaderPoints = 10;
constexpr double BodyPoints = 9;
constexpr double Gap = 60;  // between a cell's text and the column's edge

// Fonts are sized in the painter's own units (twips, 20 to a point), so a
// page lays out and paints the same on every device.
QFont fontFor(double points, bool bold)
{
    QFont f = ui::designFont(QStringLiteral("Arial"), points, bold);
    // Replaces the size designFont() was given: 9 points become 180 units and 14 points 280,
    // whatever the device's resolution.
    f.setPixelSize(qRound(points * 20));
    return f;
}

// Returns a negative number, zero or a positive number. Two amounts compare as numbers, so 900
// comes before 1000, which text order would reverse. Values of different types, or a missing one,
// compare as text, where a missing value counts as empty.
int compareValues(const QVariant& a, const QVariant& b)
{
    if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
        const qlonglong x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    return QString::localeAwareCompare(a.toString(), b.toString());
}

QString cellText(const Column& c, const QVariant& v, const Formats& f)
{
    switch (c.kind) {
    case Kind::Money:
        // A missing amount prints as an empty cell, while a zero that is present still goes
        // through the money format.
        return v.isValid() && f.money ? f.money(v.toLongLong()) : QString();
    case Kind::Date:
        if (v.typeId() == QMetaType::QDate)
            return f.date ? f.date(v.toDate()) : v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
        return v.toString();
    case Kind::Text:
        break;
    }
    return v.toString();
}

// "{name}" placeholders: a column of the row (written as the column writes it), a
// parameter, or a field of the row.
QString fillIn(const QString& pattern, const Template& t, const QHash<QString, QVariant>* row,
               const QHash<QString, QVariant>& parameters, const Formats& f)
{
    // Matches a pair of braces with at least one character and no other brace between them; "{}"
    // stays in the text as it is.
    static const QRegularExpression placeholder(QStringLiteral("\\{([^{}]+)\\}"));
    QString out;
    qsizetype last = 0;
    auto it = placeholder.globalMatch(pattern);
    while (it.hasNext()) {
        const auto m = it.next();
        out += pattern.mid(last, m.capturedStart() - last);
        const QString name = m.captured(1).trimmed();
        const QString field = name.toLower();
        // Parameters are looked up first and by their exact spelling, so one hides a row field of
        // the same name. Row fields are looked up in lower case, as Table stores them. A name
        // found in neither place is replaced by nothing.
        if (parameters.contains(name))
            out += parameters.value(name).toString();
        else if (row && row->contains(field)) {
            const Column* c = t.column(field);
            out += c ? cellText(*c, row->value(field), f) : row->value(field).toString();
        }
        last = m.capturedEnd();
    }
    out += pattern.mid(last);
    return out;
}

// Places rows from top to bottom, with y_ as the next free position on the last page. Call
// setHeader() first, then start(), then row() as often as needed, and finish() once at the end.
class Builder {
public:
    Builder(const Template& t, const Formats& f, Document& doc) : t_(t), f_(f), doc_(doc)
    {
        double width = 0;
        for (const Column& c : t.columns)
            width += c.twips;
        const double room = doc.pageSize.width() - 2 * Margin;
        // Centres the columns between the margins. With 10800 twips of room, columns adding up to
        // 9000 start at 720 + 900 = 1620; columns wider than the room start at the left margin.
        left_ = Margin + std::max(0.0, (room - width) / 2);
        // On letter paper this gives 14720, and finish() puts the page number at 14820, just below
        // the last row.
        bottom_ = doc.pageSize.height() - Margin - 400;  // room for the page number
    }

    void setHeader(const QStringList& lines) { header_ = lines; }

    void row(const QStringList& cells, bool bold, bool lineAbove, bool doubleLine = false)
    {
        const QFont font = fontFor(BodyPoints, bold);
        const QFontMetricsF fm(font);
        int lines = 1;
        for (int i = 0; i < t_.columns.size() && i < cells.size(); ++i) {
            const double w = t_.columns[i].twips - 2 * Gap;
            // Measures the text in a box of the cell's width and practically endless height, to
            // learn how tall it becomes when wrapped. The minimum width of 1 covers columns no
            // wider than their two gaps.
            const QRectF r = fm.boundingRect(QRectF(0, 0, std::max(w, 1.0), 1e6),
                                             Qt::TextWrapAnywhere | Qt::AlignLeft, cells[i]);
            // The tallest cell sets the height of the whole row. The 0.01 absorbs rounding: a
            // ratio of 2.004 gives 2 lines, not 3.
            lines = std::max(lines, static_cast<int>(std::ceil(r.height() / fm.lineSpacing() - 0.01)));
        }
        const double h = lines * fm.lineSpacing() + 60;
        // Must come before anything is drawn, since a new page resets y_. The rule above is
        // counted in, so a subtotal and its rule stay on the same page.
        ensureRoom(h + (lineAbove ? 60 : 0));
        if (lineAbove) {
            line(y_);
            if (doubleLine)
                line(y_ + 30);
            y_ += doubleLine ? 60 : 30;
        }
        double x = left_;
        for (int i = 0; i < t_.columns.size(); ++i) {
            const Column& c = t_.columns[i];
            // A list shorter than the columns yields empty text for the rest, and empty cells add
            // no item.
            const QString text = cells.value(i);
            if (!text.isEmpty())
                page().items.push_back(Item{Item::Type::Text, QRectF(x + Gap, y_ + 30, c.twips - 2 * Gap, h - 30),
                                            text, c.align, BodyPoints, bold});
            x += c.twips;
        }
        y_ += h;
    }

    void finish()
    {
        if (doc_.pages.empty())
            newPage();
        // The page count is known only now, so the numbers are added in a second pass over all
        // pages.
        const int n = static_cast<int>(doc_.pages.size());
        for (int i = 0; i < n; ++i)
            doc_.pages[i].items.push_back(Item{Item::Type::Text,
                                               QRectF(Margin, doc_.pageSize.height() - Margin - 300,
                                                      doc_.pageSize.width() - 2 * Margin, 300),
                                               QStringLiteral("Página %1 de %2").arg(i + 1).arg(n), Align::Right,
                                               HeaderPoints - 2, false});
    }

    void start() { newPage(); }

private:
    // Fetched again for each item, because adding a page can move the vector's elements and leave
    // a kept reference dangling. At least one page must exist.
    Page& page() { return doc_.pages.back(); }

    void line(double y)
    {
        double width = 0;
        for (const Column& c : t_.columns)
            width += c.twips;
        page().items.push_back(Item{Item::Type::Line, QRectF(left_, y, width, 0), QString(), Align::Left, 0, false});
    }

    void ensureRoom(double h)
    {
        if (y_ + h > bottom_)
            newPage();
    }

    void newPage()
    {
        doc_.pages.emplace_back();
        const double width = doc_.pageSize.width() - 2 * Margin;
        double y = Margin;
        const QFontMetricsF title(fontFor(TitlePoints, true));
        page().items.push_back(Item{Item::Type::Text, QRectF(Margin, y, width, title.lineSpacing()), t_.title,
                                    Align::Center, TitlePoints, true});
        y += title.lineSpacing() + 120;
        const QFontMetricsF head(fontFor(HeaderPoints, true));
        for (const QString& l : header_) {
            page().items.push_back(
                Item{Item::Type::Text, QRectF(Margin, y, width, head.lineSpacing()), l, Align::Center, HeaderPoints, true});
            y += head.lineSpacing();
        }
        y += 180;
        // Set before row() below, which checks the room from y_. With the full page's old value,
        // ensureRoom() would start yet another page, again and again.
        y_ = y;
        QStringList headers;
        for (const Column& c : t_.columns)
            headers << c.header;
        row(headers, true, false);
        line(y_);
        y_ += 30;
    }

    const Template& t_;
    const Formats& f_;
    Document& doc_;
    QStringList header_;
    double left_ = Margin;
    double bottom_ = 0;
    double y_ = 0;
};

}  // namespace

Document layout(const Template& t, const Table& data, const QHash<QString, QVariant>& parameters,
                const Formats& formats)
{
    Document doc;
    doc.title = t.title;

    // Sorts pointers instead of copying the rows; they stay valid because data is not changed
    // during the layout.
    std::vector<const QHash<QString, QVariant>*> rows;
    for (const auto& r : data.rows)
        rows.push_back(&r);
    // The group fields come first so that the rows of one group end up next to each other, which
    // the grouping loop relies on. t.sort then orders the rows inside a group.
    QStringList order;
    if (!t.groupField.isEmpty())
        order << t.groupField;
    if (!t.groupField.isEmpty() && !t.groupKey.isEmpty())
        order << t.groupKey;
    order << t.sort;
    // Rows equal in all these fields keep the order they came in.
    std::stable_sort(rows.begin(), rows.end(), [&order](const auto* a, const auto* b) {
        for (const QString& f : order) {
            const int c = compareValues(a->value(f), b->value(f));
            if (c != 0)
                return c < 0;
        }
        return false;
    });

    QStringList header;
    // Row fields in the header lines come from the first row after sorting. Without rows, only
    // parameters are filled in.
    for (const QString& l : t.headerLines)
        header << fillIn(l, t, rows.empty() ? nullptr : rows.front(), parameters, formats);

    Builder b(t, formats, doc);
    // Has to precede start(), which already prints the header lines on the first page.
    b.setHeader(header);
    b.start();

    // Builds a subtotal or total row: sums go under the money columns, and the label goes into the
    // first column that is not money.
    auto sumsRow = [&t, &formats](const QString& label, const QHash<QString, qlonglong>& sums) {
        QStringList cells;
        bool labelled = false;
        for (const Column& c : t.columns) {
            if (c.kind == Kind::Money)
                cells << formats.money(sums.value(c.field));
            else if (!labelled) {
                cells << label;
                labelled = true;
            } else
                cells << QString();
        }
        return cells;
    };

    QHash<QString, qlonglong> group;
    QVariant groupValue, groupKeyValue;
    const QHash<QString, QVariant>* groupRow = nullptr;
    // Prints and records the open group's sums, then clears them for the next group. Does nothing
    // when no group is open, as in a template without a group field.
    auto closeGroup = [&] {
        if (!groupRow)
            return;
        b.row(sumsRow(fillIn(t.groupLabel, t, groupRow, parameters, formats), group), true, true);
        doc.subtotals.push_back(group);
        group.clear();
        groupRow = nullptr;
    };

    for (const auto* r : rows) {
        if (!t.groupField.isEmpty()) {
            const QVariant v = r->value(t.groupField);
            const QVariant k = t.groupKey.isEmpty() ? QVariant() : r->value(t.groupKey);
            // Uses the same comparison as the sort, so a group ends exactly where the sorted
            // values change. Two groups with the same groupField value but different keys get
            // separate subtotals. Without a groupKey both keys are invalid and compare equal.
            if (groupRow && (compareValues(v, groupValue) != 0 || compareValues(k, groupKeyValue) != 0))
                closeGroup();
            if (!groupRow) {
                groupRow = r;
                groupValue = v;
                groupKeyValue = k;
            }
        }
        QStringList cells;
        for (const Column& c : t.columns) {
            cells << cellText(c, r->value(c.field), formats);
            if (c.kind == Kind::Money) {
                // A missing amount adds zero, though its cell prints empty.
                const qlonglong cents = r->value(c.field).toLongLong();
                group[c.field] += cents;
                doc.totals[c.field] += cents;
            }
        }
        b.row(cells, false, false);
    }
    // The last group has no following row to end it, so it is closed here, ahead of the total.
    closeGroup();
    if (!t.totalLabel.isEmpty()) {
        // With no rows, no sum was ever started; each money field gets a zero so that doc.totals
        // holds it too.
        for (const Column& c : t.columns)
            if (c.kind == Kind::Money && !doc.totals.contains(c.field))
                doc.totals[c.field] = 0;
        b.row(sumsRow(t.totalLabel, doc.totals), true, true, true);
    }
    b.finish();
    return doc;
}

void paintPage(QPainter& painter, const Document& doc, int page)
{
    if (page < 0 || page >= static_cast<int>(doc.pages.size()))
        return;
    painter.save();
    painter.fillRect(QRectF(QPointF(0, 0), doc.pageSize), Qt::white);
    QPen pen(Qt::black);
    pen.setWidthF(15);
    painter.setPen(pen);
    for (const Item& it : doc.pages[page].items) {
        if (it.type == Item::Type::Line) {
            painter.drawLine(it.rect.topLeft(), it.rect.topRight());
            continue;
        }
        painter.setFont(fontFor(it.points, it.bold));
        Qt::Alignment a = Qt::AlignTop;
        switch (it.align) {
        case Align::Left: a |= Qt::AlignLeft; break;
        case Align::Center: a |= Qt::AlignHCenter; break;
        case Align::Right: a |= Qt::AlignRight; break;
        }
        QTextOption o(a);
        // Same wrapping as the measurement in Builder::row(); another mode could need more lines
        // than the row has height for.
        o.setWrapMode(QTextOption::WrapAnywhere);
        painter.drawText(it.rect, it.text, o);
    }
    painter.restore();
}

bool paintDocument(QPagedPaintDevice& device, const Document& doc, QString* error)
{
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait, QMarginsF()));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QStringLiteral("No se pudo comenzar a dibujar el reporte");
        return false;
    }
    // At 1200 dots per inch the factor is 0.8333, so the 12240 twips of page width become 10200
    // dots, or 8.5 inches.
    const double scale = device.logicalDpiX() / 1440.0;
    for (int i = 0; i < static_cast<int>(doc.pages.size()); ++i) {
        // The device already starts on its first page, so a new one is asked for only from the
        // second on.
        if (i > 0 && !device.newPage()) {
            if (error)
                *error = QStringLiteral("No se pudo comenzar una página nueva");
            painter.end();
            return false;
        }
        // Saved and restored around each page, since scale() multiplies: without this the second
        // page would shrink twice.
        painter.save();
        painter.scale(scale, scale);
        paintPage(painter, doc, i);
        painter.restore();
    }
    if (!painter.end()) {
        if (error)
            *error = QStringLiteral("No se pudo terminar el reporte");
        return false;
    }
    return true;
}

bool exportPdf(const Document& doc, const QString& path, QString* error)
{
    // Written beside the target and moved over it once complete, so a
    // failure never leaves half a file in its place.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, out.errorString());
        return false;
    }
    {
        // The inner scope destroys the writer before commit(), so it is done with the file by
        // then. Returning false from here skips commit(), and QSaveFile then discards what was
        // written.
        QPdfWriter pdf(&out);
        // Set before painting, because paintDocument() derives its scale from the device's
        // resolution.
        pdf.setResolution(1200);
        pdf.setTitle(doc.title);
        pdf.setCreator(QStringLiteral("Morvik"));
        if (!paintDocument(pdf, doc, error))
            return false;
    }
    if (!out.commit()) {
        if (error)
            *error = QStringLiteral("No se pudo escribir el archivo %1: %2").arg(path, out.errorString());
        return false;
    }
    return true;
}

}  // namespace report
