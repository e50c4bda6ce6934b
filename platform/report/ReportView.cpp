#include "platform/report/ReportView.h"

#include "platform/ui/Twips.h"

#include <QPainter>

namespace report {

ReportView::ReportView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Dark);
}

void ReportView::setDocument(const Document& doc)
{
    doc_ = doc;
    page_ = 0;
    resize(sizeHint());
    updateGeometry();
    update();
    emit pageChanged(page_);
}

void ReportView::clear() { setDocument(Document{}); }

void ReportView::setPage(int page)
{
    if (page < 0 || page >= pageCount() || page == page_)
        return;
    page_ = page;
    update();
    emit pageChanged(page_);
}

QSize ReportView::sizeHint() const
{
    if (doc_.pages.empty())
        return QSize(0, 0);
    return QSize(ui::twipsToPixels(static_cast<int>(doc_.pageSize.width())) + 20,
                 ui::twipsToPixels(static_cast<int>(doc_.pageSize.height())) + 20);
}

void ReportView::paintEvent(QPaintEvent*)
{
    if (doc_.pages.empty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(10, 10);
    p.scale(1.0 / ui::TwipsPerPixel, 1.0 / ui::TwipsPerPixel);
    paintPage(p, doc_, page_);
}

}  // namespace report
