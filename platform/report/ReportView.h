// The screen view of a laid-out report: one page at a time, painted by the
// same routine as the printer and the PDF, at the scale of the screen, with
// scroll bars when the page is larger than the view.
#pragma once

#include "platform/report/Document.h"

#include <QAbstractScrollArea>

namespace report {

class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Shows a document from its first page; an empty document shows nothing.
    void setDocument(const Document& doc);
    void clear();
    const Document& document() const { return doc_; }
    bool hasDocument() const { return !doc_.pages.empty(); }

    int page() const { return page_; }
    int pageCount() const { return static_cast<int>(doc_.pages.size()); }
    void setPage(int page);

    // The page's size on the screen, margins included.
    QSize pageSizePixels() const;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* ev) override;
    void resizeEvent(QResizeEvent* ev) override;

private:
    void updateScrollBars();

    Document doc_;
    int page_ = 0;
};

}  // namespace report
