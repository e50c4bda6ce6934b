// Barcode encoders and drawing; the drawn Code 128 is read back by a real
// barcode reader (zbarimg).
#include "core/CodigoBarras.h"
#include "support/Printers.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Joins width groups written apart for reading ("211214 123221" -> "211214123221").
QString anchos(const char* grupos) { return QString::fromLatin1(grupos).remove(QLatin1Char(' ')); }

// Draws a barcode on a white image wide enough for it, with a quiet zone of
// 20 modules on both sides.
QImage dibujar(const QString& tipo, QString& texto, int modulo, int alto = 60)
{
    QImage medida(1, 1, QImage::Format_RGB32);
    {
        QPainter p(&medida);
        QString copia = texto;
        DibujarCodigoBarras(tipo, copia, p, static_cast<std::int16_t>(modulo), 1, 0, 0);
    }
    const auto cajas = CajasCodigoBarras(patron_barras, modulo, alto, 20.0 * modulo, 10);
    const int ancho = static_cast<int>(cajas.empty() ? 0 : cajas.back().right()) + 20 * modulo;
    QImage img(ancho, alto + 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    DibujarCodigoBarras(tipo, texto, p, static_cast<std::int16_t>(modulo), static_cast<float>(alto),
                        static_cast<float>(20 * modulo), 10.0f);
    return img;
}

struct Lectura {
    bool ok = false;
    QString texto;
    QString error;
};

// Reads the barcodes of an image with zbarimg; one line per symbol found.
Lectura leer(const QImage& img, const QStringList& opciones = {})
{
    Lectura r;
    const QString zbar = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (zbar.isEmpty()) {
        r.error = QStringLiteral("zbarimg not found (package zbar-tools)");
        return r;
    }
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("codigo.png"));
    if (!img.save(png)) {
        r.error = QStringLiteral("cannot save ") + png;
        return r;
    }
    QProcess proc;
    proc.start(zbar, QStringList{QStringLiteral("--raw"), QStringLiteral("-q")} + opciones + QStringList{png});
    if (!proc.waitForFinished(20000)) {
        r.error = QStringLiteral("zbarimg did not finish");
        return r;
    }
    r.texto = QString::fromUtf8(proc.readAllStandardOutput());
    if (r.texto.endsWith(QLatin1Char('\n')))
        r.texto.chop(1);
    r.ok = proc.exitStatus() == QProcess::NormalExit && proc.exitCode() == 0;
    if (!r.ok)
        r.error = QStringLiteral("zbarimg exit %1: %2").arg(proc.exitCode()).arg(QString::fromUtf8(proc.readAllStandardError()));
    return r;
}

TEST(CodigoBarrasTest, Code128OfATicketCodeIsReadBackByABarcodeReader)
{
    for (const char* codigo : {"1121712345", "0000000001", "9"}) {
        QString texto = QString::fromLatin1(codigo);
        const QImage img = dibujar(QStringLiteral("128"), texto, 3);
        const Lectura r = leer(img, {QStringLiteral("-Sdisable"), QStringLiteral("-Scode128.enable")});
        ASSERT_TRUE(r.ok) << codigo << ": " << r.error.toStdString();
        EXPECT_EQ(r.texto, texto);
        EXPECT_EQ(texto, QString::fromLatin1(codigo)) << "the Code 128 drawing left the caller's text alone";
    }
}

// Draws a pattern at its nominal widths (spaces as wide as bars of the same
// digit), 3 pixels a module: what the symbol tables alone give.
QImage dibujarNominal(const QString& patron)
{
    constexpr int modulo = 3;
    int largo = 0;
    for (const QChar c : patron)
        largo += c.digitValue() * modulo;
    QImage img(largo + 40 * modulo, 60, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    int x = 20 * modulo;
    for (int i = 0; i < patron.size(); ++i) {
        const int w = patron[i].digitValue() * modulo;
        if (i % 2 == 0)
            p.fillRect(x, 10, w, 40, Qt::black);
        x += w;
    }
    return img;
}

TEST(CodigoBarrasTest, EveryCode128SetBCharacterIsReadBack)
{
    // Every printable character of code set B in the middle of a short
    // text, read back from the pattern drawn at its nominal widths: catches
    // any wrong entry of the symbol table or a wrong check value.
    for (char c = ' '; c <= '~'; ++c) {
        const QString texto = QStringLiteral("A%1Z").arg(QLatin1Char(c));
        const Lectura r = leer(dibujarNominal(Codificar128(texto)),
                               {QStringLiteral("-Sdisable"), QStringLiteral("-Scode128.enable")});
        ASSERT_TRUE(r.ok) << texto.toStdString() << ": " << r.error.toStdString();
        EXPECT_EQ(r.texto, texto);
    }
}

TEST(CodigoBarrasTest, Code128PatternOf1234)
{
    // Start B, values 17 18 19 20, check (104+17+36+57+80) mod 103 = 88, stop.
    EXPECT_EQ(Codificar128(QStringLiteral("1234")),
              anchos("211214 123221 223211 221132 221231 421211 2331112"));
    // "l" is value 76 and "I" value 41: checks 104+76 = 180 mod 103 = 77 and
    // 104+41 = 145 mod 103 = 42.
    EXPECT_EQ(Codificar128(QStringLiteral("l")), anchos("211214 221114 413111 2331112"));
    EXPECT_EQ(Codificar128(QStringLiteral("I")), anchos("211214 231311 112133 2331112"));
    // A character outside code set B is left out and does not shift the
    // check: "1\t2" encodes as "12".
    EXPECT_EQ(Codificar128(QStringLiteral("1\t2")), Codificar128(QStringLiteral("12")));
}

TEST(CodigoBarrasTest, Code39PatternUpperCasesTheText)
{
    // "*" start, narrow space, A, narrow space, 1, narrow space, "*" stop.
    const QString esperado = anchos("121121211 1 211112112 1 211211112 1 121121211");
    EXPECT_EQ(Codificar39(QStringLiteral("A1")), esperado);
    QString texto = QStringLiteral("a1");
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    DibujarCodigoBarras(QStringLiteral("39"), texto, p, 1, 5, 0, 0);
    EXPECT_EQ(texto, QStringLiteral("A1"));
    EXPECT_EQ(patron_barras, esperado);
    // Characters outside the set are left out.
    EXPECT_EQ(Codificar39(QStringLiteral("A#1")), esperado);
}

TEST(CodigoBarrasTest, CodabarPatternUpperCasesTheText)
{
    // Start A, narrow space, 1, narrow space, "-", narrow space, stop A.
    const QString esperado = anchos("1122121 1 1111221 1 1112211 1 1122121");
    EXPECT_EQ(CodificarCodabar(QStringLiteral("1-")), esperado);
    EXPECT_EQ(CodificarCodabar(QStringLiteral("1X-")), esperado);
    QString texto = QStringLiteral("d");
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    DibujarCodigoBarras(QStringLiteral("Codabar"), texto, p, 1, 5, 0, 0);
    EXPECT_EQ(texto, QStringLiteral("D"));
    EXPECT_EQ(patron_barras, anchos("1122121 1 1112221 1 1122121"));
}

TEST(CodigoBarrasTest, Interleaved2of5PadsAnOddTextWithALeadingZero)
{
    // 0123: start 1111; pair 0 (11331) with 1 (31113); pair 2 (13113) with
    // 3 (33111); stop 311.
    const QString esperado = anchos("1111 13 11 31 31 13 13 33 11 11 31 311");
    QString texto = QStringLiteral("123");
    QImage img(10, 10, QImage::Format_RGB32);
    QPainter p(&img);
    DibujarCodigoBarras(QStringLiteral("2/5"), texto, p, 1, 5, 0, 0);
    EXPECT_EQ(texto, QStringLiteral("0123"));
    EXPECT_EQ(patron_barras, esperado);
    EXPECT_EQ(Codificar2de5(QStringLiteral("0123")), esperado);
    EXPECT_EQ(Codificar2de5(QStringLiteral("123")), esperado);
    EXPECT_EQ(Codificar2de5(QString()), QStringLiteral("1111311"));
}

TEST(CodigoBarrasTest, OtherEncodersAreReadBackByABarcodeReader)
{
    struct Caso {
        const char* tipo;
        const char* texto;
        const char* simbologia;
        const char* leido;
    };
    const Caso casos[] = {
        {"39", "TICKET-42 $/+%.", "code39", "TICKET-42 $/+%."},
        {"39", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ", "code39", "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"2/5", "1234567890", "i25", "1234567890"},
        {"2/5", "98765432101", "i25", "098765432101"},
        {"Codabar", "0123456789-$:/.+", "codabar", "A0123456789-$:/.+A"},
        {"Codabar", "31-12", "codabar", "A31-12A"},
    };
    for (const Caso& c : casos) {
        QString texto = QString::fromLatin1(c.texto);
        const QImage img = dibujar(QString::fromLatin1(c.tipo), texto, 3);
        const QString s = QString::fromLatin1(c.simbologia);
        const Lectura r = leer(img, {QStringLiteral("-Sdisable"), QStringLiteral("-S%1.enable").arg(s),
                                     QStringLiteral("-S%1.min-length=1").arg(s)});
        ASSERT_TRUE(r.ok) << c.tipo << " " << c.texto << ": " << r.error.toStdString();
        EXPECT_EQ(r.texto, QString::fromLatin1(c.leido)) << c.tipo;
    }
}

TEST(CodigoBarrasTest, BarsAndSpacesKeepTheirNominalWidth)
{
    // Module 15: a bar of width 2 is 30 wide, a space of width 2 advances 30
    // (spaces wider than bars of the same digit make codes unreadable).
    const auto cajas = CajasCodigoBarras(QStringLiteral("2213"), 15, 900, 600, 2500);
    ASSERT_EQ(cajas.size(), 2u);
    EXPECT_EQ(cajas[0], QRectF(600, 2500, 30, 900));
    EXPECT_EQ(cajas[1], QRectF(660, 2500, 15, 900));
    const auto otra = CajasCodigoBarras(QStringLiteral("141"), 15, 900, 600, 2500);
    ASSERT_EQ(otra.size(), 2u);
    EXPECT_DOUBLE_EQ(otra[1].left(), 600 + 15 + 60);
}

TEST(CodigoBarrasTest, DrawingFillsExactlyTheBarsInBlack)
{
    // Module 10: every bar and space a whole number of pixels.
    QImage img(200, 40, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        QPainter p(&img);
        DibujarPatronBarras(p, QStringLiteral("21312"), 10, 20, 5, 10);
    }
    // Bars: 5..24, 35..64, 75..94 (a space of 1 module is 10), rows 10..29.
    auto negro = [&img](int x, int y) { return img.pixel(x, y) == qRgb(0, 0, 0); };
    const std::pair<int, int> barras[] = {{5, 24}, {35, 64}, {75, 94}};
    for (int x = 0; x < 200; ++x) {
        bool enBarra = false;
        for (const auto& b : barras)
            enBarra = enBarra || (x >= b.first && x <= b.second);
        EXPECT_EQ(negro(x, 15), enBarra) << "column " << x;
    }
    EXPECT_TRUE(negro(5, 10));
    EXPECT_TRUE(negro(5, 29));
    EXPECT_FALSE(negro(5, 9));
    EXPECT_FALSE(negro(5, 30));
}

TEST(CodigoBarrasTest, UnknownTypeDrawsNothing)
{
    QImage img(50, 20, QImage::Format_RGB32);
    img.fill(Qt::white);
    QString texto = QStringLiteral("123");
    {
        QPainter p(&img);
        DibujarCodigoBarras(QStringLiteral("128"), texto, p, 1, 1, 0, 30);  // below the image
        DibujarCodigoBarras(QStringLiteral("EAN"), texto, p, 1, 10, 0, 0);
    }
    EXPECT_TRUE(patron_barras.isEmpty());
    EXPECT_EQ(texto, QStringLiteral("123"));
    for (int x = 0; x < 50; ++x)
        ASSERT_EQ(img.pixel(x, 5), qRgb(255, 255, 255)) << "column " << x;
}

}  // namespace
