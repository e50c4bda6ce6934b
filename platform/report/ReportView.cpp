/*
 * Holds one document and a page index, and paints that page shifted by the scroll bars.
 * setDocument and setPage change the state, go back to the top, ask for a repaint and emit
 * pageChanged; paintEvent later draws from that state. The scroll ranges depend on the page size
 * and the viewport, so they are recomputed for a new document and on each resize.
 */
#include "platform/report/ReportView.h"

#include "platform/ui/Twips.h"

#include <QPainter>
#include <QScrollBar>

namespace report {

namespace {
constexpr int Border = 10;  // pixels of grey around the page
}

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    viewport()->setAutoFillBackground(true);
    viewport()->setBackgroundRole(QPalette::Dark);
    horizontalScrollBar()->setSingleStep(20);
    verticalScrollBar()->setSingleStep(20);
}

void ReportView::setDocument(const Document& doc)
{
    doc_ = doc;
    page_ = 0;
    updateScrollBars();
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(page_);
}

void ReportView::clear() { setDocument(Document{}); }

void ReportView::setPage(int page)
{
    // An empty document has a page count of 0, so it refuses every index. The scroll ranges stay
    // as they are because the pages share one size.
    if (page < 0 || page >= pageCount() || page == page_)
        return;
    page_ = page;
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged(page_);
}

QSize ReportView::pageSizePixels() const
{
    if (doc_.pages.empty())
        return QSize(0, 0);
    return QSize(ui::twipsToPixels(static_cast<int>(doc_.pageSize.width())) + 2 * Border,
                 ui::twipsToPixels(static_cast<int>(doc_.pageSize.height())) + 2 * Border);
}

void ReportView::updateScrollBars()
{
    const QSize page = pageSizePixels();
    const QSize view = viewport()->size();
    // A page of 800 pixels in a view of 600 scrolls from 0 to 200; one that fits gets the range 0
    // to 0.
    horizontalScrollBar()->setRange(0, std::max(0, page.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, page.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
}

void ReportView::resizeEvent(QResizeEvent* ev)
{
    QAbstractScrollArea::resizeEvent(ev);
    updateScrollBars();
}

void ReportView::paintEvent(QPaintEvent*)
{
    if (doc_.pages.empty())
        return;
    QPainter p(viewport());
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The page is centred across a view wider than it.
    const int ancho = pageSizePixels().width();
    const int x = ancho < viewport()->width() ? (viewport()->width() - ancho) / 2 : -horizontalScrollBar()->value();
    // The shift is in pixels, so it comes before the scale that turns the painter's units into
    // twips.
    p.translate(x + Border, Border - verticalScrollBar()->value());
    p.scale(1.0 / ui::TwipsPerPixel, 1.0 / ui::TwipsPerPixel);
    paintPage(p, doc_, page_);
}

}  // namespace report
