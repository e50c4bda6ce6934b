/*
 * Draws text and boxes given in twips through one QPainter on a QPrinter, which is either a PDF
 * file or the default queue. The printer is created on first need and kept for later documents,
 * while the painter is active only between the first drawing call and endDoc() or abortDoc(). The
 * print position is stored relative to the printable corner, and the scale origin is added or
 * subtracted at the public calls. Failures return false and leave their text in error_.
 */
#include "platform/print/PagePrinter.h"

#include "platform/print/Printers.h"
#include "platform/ui/Twips.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

namespace print {

bool PainterSurface::fillBox(double x, double y, double width, double height, quint32 bgrColor)
{
    if (!painter_ || !painter_->isActive())
        return false;
    painter_->fillRect(QRectF(x, y, width, height), ui::colorBgr(bgrColor));
    return true;
}

PagePrinter::PagePrinter(const QString& pdfPath)
    : pdfPath_(pdfPath), font_(ui::designFont(QStringLiteral("MS Sans Serif"), 8.25))
{
}

// After a successful endDoc() the painter is inactive, so a finished PDF is not removed here.
PagePrinter::~PagePrinter() { abortDoc(); }

void PagePrinter::setFont(const QString& family, double pointSize, bool bold)
{
    font_ = ui::designFont(family, pointSize, bold);
    if (isPrinting())
        painter_.setFont(font_);
}

void PagePrinter::setScaleOrigin(double left, double top)
{
    // The position stays on the same spot of the page.
    scaleLeft_ = left;
    // Only the coordinates change: with posX_ at 100, moving the left origin from 0 to 500 turns
    // currentX() from 100 into 600.
    scaleTop_ = top;
}

bool PagePrinter::ensurePrinter()
{
    if (printer_)
        return true;
    if (!pdfPath_.isEmpty()) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer_->setOutputFormat(QPrinter::PdfFormat);
        printer_->setOutputFileName(pdfPath_);
        // A file has no unprintable margin: the page's corner is the origin.
        printer_->setFullPage(true);
        return true;
    }
    const QString name = defaultPrinterName();
    if (name.isEmpty()) {
        error_ = QStringLiteral("There is no default printer");
        return false;
    }
    const QPrinterInfo info = QPrinterInfo::printerInfo(name);
    if (info.isNull()) {
        error_ = QStringLiteral("There is no print queue named %1").arg(name);
        return false;
    }
    printer_ = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    return true;
}

bool PagePrinter::begin()
{
    if (painter_.isActive())
        return true;
    if (!ensurePrinter())
        return false;
    if (!painter_.begin(printer_.get())) {
        error_ = pdfPath_.isEmpty() ? QStringLiteral("Cannot start printing on %1").arg(printer_->printerName())
                                    : QStringLiteral("Cannot write the file %1").arg(pdfPath_);
        return false;
    }
    // A font chosen before the document began was only stored, so it is handed to the painter now.
    painter_.setFont(font_);
    painter_.setPen(Qt::black);
    return true;
}

// A twip is 1/1440 inch: at 1200 dots per inch, 720 twips give 600 dots. Needs printer_ to exist.
double PagePrinter::toDevice(double twips) const { return twips * printer_->resolution() / 1440.0; }

double PagePrinter::textHeight()
{
    // Measuring needs the printer's resolution but starts no document.
    if (!ensurePrinter())
        return 0;
    return QFontMetricsF(font_, printer_.get()).lineSpacing() * 1440.0 / printer_->resolution();
}

void PagePrinter::drawPiece(const QString& text)
{
    const QFontMetricsF fm(font_, printer_.get());
    // drawText() takes the baseline, so the ascent is added to make posY_ the top of the line.
    if (!text.isEmpty())
        painter_.drawText(QPointF(toDevice(posX_), toDevice(posY_) + fm.ascent()), text);
    posY_ += fm.lineSpacing() * 1440.0 / printer_->resolution();
    posX_ = 0;
}

bool PagePrinter::printLine(const QString& text)
{
    if (!begin())
        return false;
    // CR LF comes first so that the pair counts as one break, not two.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n|\r"));
    for (const QString& piece : text.split(breaks))
        drawPiece(piece);
    return true;
}

bool PagePrinter::printAt(double x, double y, const QString& text)
{
    setCurrentX(x);
    setCurrentY(y);
    return printLine(text);
}

bool PagePrinter::fillBox(double x, double y, double width, double height, quint32 bgrColor)
{
    if (!begin())
        return false;
    // The origin shifts the corner only, never the size; the print position stays unchanged.
    painter_.fillRect(QRectF(toDevice(x - scaleLeft_), toDevice(y - scaleTop_), toDevice(width), toDevice(height)),
                      ui::colorBgr(bgrColor));
    return true;
}

bool PagePrinter::newPage()
{
    // With no document begun, this begins one, whose first page stays empty.
    if (!begin())
        return false;
    if (!printer_->newPage()) {
        error_ = QStringLiteral("Cannot start a new page");
        return false;
    }
    posX_ = 0;
    posY_ = 0;
    return true;
}

bool PagePrinter::endDoc()
{
    posX_ = 0;
    posY_ = 0;
    if (!painter_.isActive())
        return true;
    const bool ended = painter_.end();
    if (!ended || printer_->printerState() == QPrinter::Error) {
        error_ = pdfPath_.isEmpty() ? QStringLiteral("The printer did not take the document")
                                    : QStringLiteral("Cannot write the file %1").arg(pdfPath_);
        return false;
    }
    return true;
}

void PagePrinter::abortDoc()
{
    posX_ = 0;
    posY_ = 0;
    if (!painter_.isActive())
        return;
    // Aborting has to precede end(), which would otherwise complete the document.
    printer_->abort();
    painter_.end();
    if (!pdfPath_.isEmpty())
        QFile::remove(pdfPath_);
}

}  // namespace print
