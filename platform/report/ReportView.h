// The screen view of a laid-out report: one page at a time, painted by the
// same routine as the printer and the PDF, at the scale of the screen.
#pragma once

#include "platform/report/Document.h"

#include <QWidget>

namespace report {

class ReportView : public QWidget {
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

    QSize sizeHint() const override;

signals:
    void pageChanged(int page);

protected:
    void paintEvent(QPaintEvent* ev) override;

private:
    Document doc_;
    int page_ = 0;
};

}  // namespace report
