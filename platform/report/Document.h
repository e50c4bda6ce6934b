// A report laid out in pages from its template and its rows, and the one
// routine that paints a page: the screen view, the page printer and the PDF
// export all draw through paintPage, so what is shown is what is printed.
//
// Positions are twips from the page's upper left corner (letter paper,
// 12240 x 15840). Money is handed in as whole cents and summed as such;
// subtotals and the total are sums of those numbers, never of texts.
#pragma once

#include "platform/report/Template.h"

#include <QDate>
#include <QHash>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariant>

#include <functional>
#include <vector>

class QPainter;
class QPagedPaintDevice;

namespace report {

// The rows of a report, by field name (lower case): a text column's value
// is a QString, a money column's the amount in cents (qlonglong), a date
// column's a QDate.
struct Table {
    std::vector<QHash<QString, QVariant>> rows;
};

// How money and dates are written (the program's own formats).
struct Formats {
    std::function<QString(qlonglong cents)> money;
    std::function<QString(const QDate&)> date;
};

struct Item {
    enum class Type { Text, Line };
    Type type = Type::Text;
    QRectF rect;          // twips; a line runs along the rect's top edge
    QString text;
    Align align = Align::Left;
    double points = 9;    // font size
    bool bold = false;
};

struct Page {
    std::vector<Item> items;
};

struct Document {
    QString title;
    QSizeF pageSize{12240, 15840};
    std::vector<Page> pages;
    // The figures as laid out, for whoever checks them: every group's sums
    // and the total, per money field, in cents.
    std::vector<QHash<QString, qlonglong>> subtotals;
    QHash<QString, qlonglong> totals;
};

// Sorts the rows by the template's order, groups them, sums the money
// columns and places everything on pages. `parameters` are the values the
// template's parameters and "{name}" placeholders take.
Document layout(const Template& t, const Table& data, const QHash<QString, QVariant>& parameters,
                const Formats& formats);

// Paints one page; the painter's units must be twips (scale it first).
void paintPage(QPainter& painter, const Document& doc, int page);

// Paints every page on a paged device (a PDF writer, a printer) already set
// to letter paper without margins. False with the reason when the device
// cannot be painted on.
bool paintDocument(QPagedPaintDevice& device, const Document& doc, QString* error);

// The document as a PDF file (written whole or not at all).
bool exportPdf(const Document& doc, const QString& path, QString* error);

}  // namespace report
