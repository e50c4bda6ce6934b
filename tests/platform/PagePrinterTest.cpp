// The page printer into PDF files, read back with poppler's pdftotext and
// pdftoppm: the text, where it stands, its size, and the filled boxes.
#include "platform/print/PagePrinter.h"
#include "platform/print/Printers.h"
#include "support/Printers.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace {

// Runs an outside tool and gives its standard output as UTF-8 text. A tool that cannot start,
// takes over 30 seconds or ends with a non-zero code gives a text beginning with "<" that holds
// its name and error output, so an assertion that prints the text shows the cause.
QString run(const QString& program, const QStringList& args)
{
    QProcess p;
    p.start(program, args);
    // waitForFinished is false for a program that never started as well as for one that ran out of
    // time, so both take the failure path; the exit code is read last, after a real finish.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<%1 failed: %2>").arg(program, QString::fromLocal8Bit(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The -1 defaults mark a box that was not found: the pattern in words() matches no minus sign, so
// no parsed word can have them. Indexing the map with a missing word creates such a box, which is
// why the tests assert count() before they read coordinates.
struct Box {
    double xMin = -1, yMin = -1, xMax = -1, yMax = -1;
    double height() const { return yMax - yMin; }
};

// The words of a PDF with their boxes in points (first occurrence).
std::map<QString, Box> words(const QString& pdf)
{
    std::map<QString, Box> out;
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // The "-" sends the result to standard output. If the tool fails, the text from run() holds no
    // word elements, the map stays empty and the callers' count checks fail.
    const QString html = run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        // try_emplace leaves an existing key alone, so a repeated word keeps its first box. A
        // count of 1 therefore proves that a word is there, not that it was printed once.
        out.try_emplace(m.captured(5), Box{m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                                           m.captured(4).toDouble()});
    }
    return out;
}

class PagePrinterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    // The override is shared by the whole process, so it is dropped here even when a test stops at
    // an ASSERT. std::nullopt means no override; an empty name means something else, a system
    // without a default printer.
    void TearDown() override { print::setDefaultPrinterOverride(std::nullopt); }
    QString path(const QString& name) const { return dir.filePath(name); }

    // The page rendered at 72 dpi: one pixel per point, 20 twips.
    QImage render(const QString& pdf)
    {
        // With -singlefile, pdftoppm adds no page number to the prefix, so the picture is
        // page.png. If none was written, the returned image is null and the caller must check for
        // that.
        const QString prefix = path(QStringLiteral("page"));
        run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), pdf, prefix});
        return QImage(prefix + QStringLiteral(".png"));
    }

    QTemporaryDir dir;
};

TEST_F(PagePrinterTest, ATicketGoesIntoThePdfLineBelowLineFromTheScaleOrigin)
{
    const QString pdf = path(QStringLiteral("ticket.pdf"));
    print::PagePrinter p(pdf);
    p.setFont(QStringLiteral("MS Sans Serif"), 10);
    // The page's corner now has the coordinates (10, 10), so 10 + 1440 lies 1440 twips from the
    // edge, and the left margin reads as 10 instead of 0.
    p.setScaleOrigin(10, 10);
    EXPECT_FALSE(p.isPrinting()) << "a document started before anything was drawn";
    ASSERT_TRUE(p.printAt(10 + 1440, 10 + 1440, QStringLiteral("UNO"))) << p.errorString().toStdString();
    EXPECT_TRUE(p.isPrinting());
    // Ten points are 200 twips, and a line adds some spacing to the letters, hence the range of
    // 200 to 300 checked next.
    const double line = p.textHeight();
    EXPECT_GT(line, 200.0) << "a 10-point line is more than 10 points high";
    EXPECT_LT(line, 300.0);
    EXPECT_DOUBLE_EQ(p.currentX(), 10.0) << "the next line starts at the left edge";
    EXPECT_NEAR(p.currentY(), 10 + 1440 + line, 0.01);
    ASSERT_TRUE(p.printLine(QStringLiteral("GANADOR Nº 5 VALPARAÍSO")));
    ASSERT_TRUE(p.printLine(QStringLiteral("TRES")));
    ASSERT_TRUE(p.endDoc()) << p.errorString().toStdString();
    EXPECT_FALSE(p.isPrinting());

    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.read(5) == "%PDF-") << "not a PDF";
    const QString text = run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("GANADOR Nº 5 VALPARAÍSO"))) << text.toStdString();

    auto w = words(pdf);
    ASSERT_EQ(w.count(QStringLiteral("UNO")), 1u) << text.toStdString();
    ASSERT_EQ(w.count(QStringLiteral("GANADOR")), 1u);
    ASSERT_EQ(w.count(QStringLiteral("TRES")), 1u);
    // 1440 twips = 72 points from the page's corner.
    EXPECT_NEAR(w[QStringLiteral("UNO")].xMin, 72.0, 1.5);
    // The top of a word's box depends on the font's metrics, so it gets more room than the left
    // edge. Between two lines of one font that offset cancels out, and the checks below can ask
    // for half a point.
    EXPECT_NEAR(w[QStringLiteral("UNO")].yMin, 72.0, 3.0);
    EXPECT_NEAR(w[QStringLiteral("GANADOR")].xMin, 0.0, 1.5);
    EXPECT_NEAR(w[QStringLiteral("GANADOR")].yMin - w[QStringLiteral("UNO")].yMin, line / 20.0, 0.5);
    EXPECT_NEAR(w[QStringLiteral("TRES")].yMin - w[QStringLiteral("GANADOR")].yMin, line / 20.0, 0.5);
}

TEST_F(PagePrinterTest, FontSizeLineBreaksAndEmptyLines)
{
    const QString pdf = path(QStringLiteral("sizes.pdf"));
    print::PagePrinter p(pdf);
    p.setFont(QStringLiteral("MS Sans Serif"), 10);
    const double small = p.textHeight();
    ASSERT_TRUE(p.printLine(QStringLiteral("PEQUENO")));
    ASSERT_TRUE(p.printLine(QStringLiteral("A1\r\nB1\nC1")));
    ASSERT_TRUE(p.printLine(QString()));
    ASSERT_TRUE(p.printLine(QStringLiteral("D1")));
    // The new font holds for what is printed after it, so the earlier lines keep their size and
    // GRANDE alone is measured against them.
    p.setFont(QStringLiteral("Arial"), 20, true);
    const double big = p.textHeight();
    ASSERT_TRUE(p.printLine(QStringLiteral("GRANDE")));
    ASSERT_TRUE(p.endDoc());

    // The size doubles from 10 to 20 points, but the two families need not space their lines
    // alike, so the ratio is allowed to stray by a tenth.
    EXPECT_NEAR(big / small, 2.0, 0.2);
    auto w = words(pdf);
    for (const char* word : {"PEQUENO", "A1", "B1", "C1", "D1", "GRANDE"})
        ASSERT_EQ(w.count(QString::fromLatin1(word)), 1u) << word;
    const double top = w[QStringLiteral("PEQUENO")].yMin;
    const double pt = small / 20.0;
    // Counted in small lines from PEQUENO at 0: A1 is 1, B1 is 2, C1 is 3, the empty line takes 4
    // and D1 is 5. CR LF counts as one break; as two it would push B1 to 3.
    EXPECT_NEAR(w[QStringLiteral("A1")].yMin - top, 1 * pt, 0.5);
    EXPECT_NEAR(w[QStringLiteral("B1")].yMin - top, 2 * pt, 0.5) << "CR LF inside a line starts a new line";
    EXPECT_NEAR(w[QStringLiteral("C1")].yMin - top, 3 * pt, 0.5) << "LF inside a line starts a new line";
    EXPECT_NEAR(w[QStringLiteral("D1")].yMin - top, 5 * pt, 0.5) << "an empty line moves one line down";
    EXPECT_NEAR(w[QStringLiteral("GRANDE")].height() / w[QStringLiteral("D1")].height(), 2.0, 0.25);
}

TEST_F(PagePrinterTest, BoxesAreFilledWhereAndHowLargeTheyAreGiven)
{
    const QString pdf = path(QStringLiteral("boxes.pdf"));
    print::PagePrinter p(pdf);
    p.setScaleOrigin(10, 10);
    // 20 twips a point: a black box 36 x 72 points at (72, 144), a red one
    // 18 x 18 at (216, 144), and a bar of 1.3 modules of 15 twips.
    ASSERT_TRUE(p.fillBox(10 + 1440, 10 + 2880, 720, 1440));
    // The colour has red in its lowest byte and blue in its third, the reverse of Qt's own order:
    // 0x000000FF is red here, and 0x00FF0000 is blue in the painter test below.
    ASSERT_TRUE(p.fillBox(10 + 4320, 10 + 2880, 360, 360, 0x000000FF));
    ASSERT_TRUE(p.endDoc());

    const QImage page = render(pdf);
    ASSERT_FALSE(page.isNull()) << "pdftoppm gave no image";
    auto dark = [&](int x, int y) { return qGray(page.pixel(x, y)) < 64; };
    // The black box covers x 72 to 108 and y 144 to 216. The dark samples are its centre and
    // points just inside two corners; the light ones lie three pixels outside each side, clear of
    // softened edges.
    EXPECT_TRUE(dark(90, 180));
    EXPECT_TRUE(dark(73, 145));
    EXPECT_TRUE(dark(106, 214));
    EXPECT_FALSE(dark(69, 180)) << "the box starts left of its place";
    EXPECT_FALSE(dark(111, 180)) << "the box is wider than given";
    EXPECT_FALSE(dark(90, 141));
    EXPECT_FALSE(dark(90, 219)) << "the box is higher than given";
    // The centre of the red box, which covers 216 to 234 across and 144 to 162 down.
    const QColor red = page.pixelColor(225, 153);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_LT(red.blue(), 60);
}

TEST_F(PagePrinterTest, PagesNothingDrawnAndAbandonedDocuments)
{
    // Nothing drawn: nothing to send, no file.
    const QString none = path(QStringLiteral("none.pdf"));
    {
        print::PagePrinter p(none);
        EXPECT_TRUE(p.endDoc());
    }
    EXPECT_FALSE(QFile::exists(none));

    // Two pages; the second starts at the top again.
    const QString two = path(QStringLiteral("two.pdf"));
    print::PagePrinter p(two);
    ASSERT_TRUE(p.printLine(QStringLiteral("PRIMERA")));
    ASSERT_TRUE(p.newPage());
    EXPECT_DOUBLE_EQ(p.currentY(), 0.0);
    ASSERT_TRUE(p.printLine(QStringLiteral("SEGUNDA")));
    ASSERT_TRUE(p.endDoc());
    const QString text = run(QStringLiteral("pdftotext"), {two, QStringLiteral("-")});
    // pdftotext puts a form feed at the end of each page, so the first one divides the two pages.
    const int ff = static_cast<int>(text.indexOf(QLatin1Char('\f')));
    EXPECT_TRUE(ff > 0 && text.indexOf(QStringLiteral("PRIMERA")) < ff && text.indexOf(QStringLiteral("SEGUNDA")) > ff)
        << text.toStdString();

    // A document not ended is abandoned.
    const QString dropped = path(QStringLiteral("dropped.pdf"));
    {
        // The inner block ends the printer's life without endDoc, so its destructor has run before
        // the file is looked for.
        print::PagePrinter q(dropped);
        ASSERT_TRUE(q.printLine(QStringLiteral("A MEDIAS")));
    }
    EXPECT_FALSE(QFile::exists(dropped));

    // The same printer prints the next document after endDoc.
    ASSERT_TRUE(p.printLine(QStringLiteral("OTRA")));
    ASSERT_TRUE(p.endDoc());
    EXPECT_TRUE(run(QStringLiteral("pdftotext"), {two, QStringLiteral("-")}).contains(QStringLiteral("OTRA")));
}

TEST_F(PagePrinterTest, MissingPrintersAndFilesAreReportedWithoutPrinting)
{
    const struct {
        // No value leaves the system's default printer in force, an empty name stands for having
        // none, and any other name replaces it. It matters where pdf is empty, since the job then
        // goes to the default printer.
        std::optional<QString> defaultName;
        QString pdf;
        const char* why;
    } cases[] = {
        {QString(), QString(), "no default printer"},
        {QStringLiteral("NO_SUCH_QUEUE_4711"), QString(), "a default printer that does not exist"},
        {std::nullopt, QStringLiteral("/nonexistent-folder/x.pdf"), "a file that cannot be written"},
    };
    for (const auto& c : cases) {
        print::setDefaultPrinterOverride(c.defaultName);
        print::PagePrinter p(c.pdf);
        EXPECT_FALSE(p.printLine(QStringLiteral("A"))) << c.why;
        EXPECT_FALSE(p.fillBox(0, 0, 10, 10)) << c.why;
        EXPECT_FALSE(p.isPrinting()) << c.why;
        EXPECT_FALSE(p.errorString().isEmpty()) << c.why;
        // A document that never started leaves nothing to end, so endDoc succeeds even after
        // failed drawing calls; the failure has to be taken from those calls.
        EXPECT_TRUE(p.endDoc()) << c.why;
    }
    print::setDefaultPrinterOverride(QStringLiteral("NO_SUCH_QUEUE_4711"));
    print::PagePrinter p;
    EXPECT_FALSE(p.printLine(QStringLiteral("A")));
    EXPECT_TRUE(p.errorString().contains(QStringLiteral("NO_SUCH_QUEUE_4711"))) << p.errorString().toStdString();

    // The name comes back as it was set, without a check that such a printer exists; that is what
    // printerExists is for.
    EXPECT_EQ(print::defaultPrinterName(), QStringLiteral("NO_SUCH_QUEUE_4711"));
    EXPECT_FALSE(print::printerExists(QStringLiteral("NO_SUCH_QUEUE_4711")));
    EXPECT_FALSE(print::printerExists(QString()));
}

TEST(PainterSurfaceTest, BoxesGoOnAnyPainter)
{
    QImage image(100, 50, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        print::PainterSurface surface(&painter);
        // The box spans x 10 to 29.5, so the samples at 9 and 31 fall clearly outside it and the
        // half-covered column is left unchecked.
        EXPECT_TRUE(surface.fillBox(10, 5, 19.5, 40));
        EXPECT_TRUE(surface.fillBox(60, 5, 10, 10, 0x00FF0000));  // blue
    }
    EXPECT_EQ(QColor(image.pixel(15, 20)), QColor(Qt::black));
    EXPECT_EQ(QColor(image.pixel(9, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(31, 20)), QColor(Qt::white));
    EXPECT_EQ(QColor(image.pixel(65, 10)), QColor(Qt::blue));
    // A painter that was given no device is not active, and drawing on it must report failure.
    QPainter idle;
    print::PainterSurface nothing(&idle);
    EXPECT_FALSE(nothing.fillBox(0, 0, 1, 1));
}

}  // namespace
