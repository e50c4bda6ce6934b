// The page printer: lines of text and filled boxes placed on a page through
// the system's print queue, or into a PDF file. Positions and sizes are
// twips, counted from the upper left corner of the printable area, which
// has the coordinates of the scale origin (0, 0 until set). A document
// starts with the first thing drawn and is sent by endDoc(); every printout
// ends its own document.
#pragma once

#include "platform/print/BoxSurface.h"

#include <QFont>
#include <QPainter>
#include <QString>

#include <memory>

class QPrinter;

namespace print {

class PagePrinter : public BoxSurface {
public:
    // Prints into the PDF file `pdfPath`, or on the default print queue when
    // the path is empty.
    explicit PagePrinter(const QString& pdfPath = QString());
    // Abandons a document that was not ended (nothing is sent).
    ~PagePrinter() override;
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    // The font of the text printed from now on ("MS Sans Serif" and other
    // fonts missing here map to an installed sans-serif).
    void setFont(const QString& family, double pointSize, bool bold = false);
    QFont font() const { return font_; }

    // The coordinates of the printable area's upper left corner. The print
    // position stays where it is on the page.
    void setScaleOrigin(double left, double top);
    double scaleLeft() const { return scaleLeft_; }
    double scaleTop() const { return scaleTop_; }

    // The print position, where the next line's upper left corner goes.
    double currentX() const { return posX_ + scaleLeft_; }
    double currentY() const { return posY_ + scaleTop_; }
    void setCurrentX(double x) { posX_ = x - scaleLeft_; }
    void setCurrentY(double y) { posY_ = y - scaleTop_; }
    // The height of one line of the current font.
    double textHeight();

    // Prints a line at the print position, then moves the position to the
    // left edge of the next line. Line breaks inside the text (CR LF, LF,
    // CR) print several lines; the empty text moves one line down.
    bool printLine(const QString& text);
    // Prints a line with its upper left corner at (x, y).
    bool printAt(double x, double y, const QString& text);
    bool fillBox(double x, double y, double width, double height, quint32 bgrColor = 0) override;
    // Ends the page and goes to the top of a new one.
    bool newPage();

    // Ends the document and sends it to the printer or the file. True when
    // nothing was drawn (nothing to send).
    bool endDoc();
    // Abandons the document.
    void abortDoc();
    bool isPrinting() const { return painter_.isActive(); }

    QString errorString() const { return error_; }

private:
    bool ensurePrinter();
    bool begin();
    double toDevice(double twips) const;
    void drawPiece(const QString& text);

    QString pdfPath_;
    std::unique_ptr<QPrinter> printer_;
    QPainter painter_;
    QFont font_;
    double scaleLeft_ = 0;
    double scaleTop_ = 0;
    double posX_ = 0;
    double posY_ = 0;
    QString error_;
};

}  // namespace print
