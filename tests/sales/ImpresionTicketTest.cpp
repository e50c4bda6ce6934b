// Ticket printing on both paths: the raw bytes of whole tickets against
// golden files, the targets (ports, files, the default print queue through
// a queue command of the test's own), failures that release the target, and
// the page-printer ticket rendered into a PDF whose barcode is read back
// with poppler's pdftoppm and zbarimg.
#include "core/Ajustes.h"
#include "core/CodigoBarras.h"
#include "core/ConfImpresora.h"
#include "platform/print/Printers.h"
#include "platform/print/RawPrinter.h"
#include "platform/sys/System.h"
#include "tickets/ImpresionTicket.h"
#include "tickets/LineasBoleto.h"
#include "support/Files.h"
#include "support/Printers.h"
#include "support/ServidorCups.h"
#include "BoletoPrueba.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QThread>

#include "support/MontoPrueba.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

namespace {

using testing_support::openFiles;
using testing_support::readFile;

// Expected ticket bytes come from the source tree through the MORVIK_SOURCE_DIR macro, so the
// tests do not depend on the working directory they run in. The raw-path test compares the result
// with the text "<missing>" before using it.
QByteArray golden(const char* nombre)
{
    return readFile(QStringLiteral(MORVIK_SOURCE_DIR "/tests/sales/golden/") + QLatin1String(nombre));
}

// The exit code starts at -1 and stays there when the program did not finish or did not exit
// normally, so a caller only has to compare it with 0. The error text is then either the message
// built by ejecutar or what the program wrote to its error output.
struct Salida {
    int codigo = -1;
    QString texto;
    QString error;
};

Salida ejecutar(const QString& programa, const QStringList& args)
{
    QProcess p;
    p.start(programa, args);
    Salida s;
    // A program that cannot be started also makes waitForFinished return false, so a missing tool
    // and one that runs past 60 seconds both come back as code -1 with a reason. When the process
    // object goes out of scope it kills a program that is still running.
    if (!p.waitForFinished(60000)) {
        s.error = QStringLiteral("%1 did not finish: %2").arg(programa, p.errorString());
        return s;
    }
    // After a crash the exit code has no meaning, so it is replaced by -1 and cannot pass for a
    // success.
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    s.texto = QString::fromUtf8(p.readAllStandardOutput());
    s.error = QString::fromLocal8Bit(p.readAllStandardError());
    return s;
}

// The sample ticket with the header and amounts of each golden ticket.
DatosImpresionWPS datos(int encabezado)
{
    DatosImpresionWPS d = DatosImpresionPrueba();
    d.impresion_datos = encabezado;
    // The accented letter and the curly quotes exist in Windows-1252, but the curly quotes are
    // missing from Latin-1, so this text tells the two encodings apart.
    d.direccion_empresa_ch = QStringLiteral("Av. Bolívar, Local 3 “A”");
    // The amounts change along with the header: header 1 has zeros around a whole amount, header 2
    // a thousands value and decimals, and the last branch serves both 0 and 5. Because 5 gets the
    // amounts of 0, the two can be compared with the same golden file.
    if (encabezado == 1) {
        d.win = M(0);
        d.place = M(7);
        d.show = M(0);
    } else if (encabezado == 2) {
        d.win = M(1234.5);
        d.place = M(20);
        d.show = M(0.5);
    } else {
        d.win = M(10);
        d.place = M(0);
        d.show = M(2.5);
    }
    return d;
}

// The port, the ticket and barcode switches and the letter size are globals shared by the whole
// process, and printing itself may rewrite the port. The fixture therefore saves them before a
// test and puts them back afterwards, so the tests do not depend on the order they run in.
class ImpresionTicketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ajustes = Ajustes();
        puerto = puerto_impresion;
        ticket = imprimir_ticket;
        codigoBarras = imprimir_codigobarras;
        tamano = tamano_letra;
        imprimir_ticket = 1;
    }
    void TearDown() override
    {
        FijarAjustes(ajustes);
        puerto_impresion = puerto;
        imprimir_ticket = ticket;
        imprimir_codigobarras = codigoBarras;
        tamano_letra = tamano;
        // An absent value removes the override, whereas an empty string is an override that says
        // there is no default printer. The tests use the second form to provoke failures, so the
        // cleanup has to use the first.
        print::setDefaultPrinterOverride(std::nullopt);
        sys::setComputerNameOverride(std::nullopt);
        // An empty command brings back the real lp, so a script from a deleted temporary folder is
        // not left as the queue command.
        print::setQueueCommand(QString());
        print::setPortDevice(QStringLiteral("LPT1:"), QString());
    }
    QString ruta(const QString& nombre) const { return dir.filePath(nombre); }

    // A queue command that keeps its arguments and the job it reads, and
    // then runs `despues`.
    void colaFalsa(const QString& despues = QString())
    {
        const QString script = ruta(QStringLiteral("lp.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes one argument per line, so a job sent with -d PRINTER1 -o raw leaves
        // four lines in the args file. It reads the whole job before running the extra commands,
        // so a script that then exits with an error has not cut the sender off halfway. The three
        // texts are filled in by a single call, so a percent sign in a path is not taken for
        // another placeholder.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\n%3\n")
                    .arg(ruta(QStringLiteral("args")), ruta(QStringLiteral("job")), despues)
                    .toUtf8());
        // Closing flushes the script to disk, and Linux refuses to execute a file that is still
        // open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        print::setQueueCommand(script);
    }

    // Starts from the current settings and changes just the PDF path, so the rest stay as they
    // were. With a path the page ticket goes to that file; with an empty one it goes to the
    // default printer, which the failure test relies on.
    void fijarPdf(const QString& pdf)
    {
        AjustesInstalacion a = Ajustes();
        a.impresion_pdf = pdf;
        FijarAjustes(a);
    }

    QTemporaryDir dir;
    // The values saved by SetUp for TearDown. A test changes the globals themselves, not these
    // copies.
    AjustesInstalacion ajustes;
    QString puerto;
    std::int16_t ticket = 0, codigoBarras = 0, tamano = 0;
};

// ---------------------------------------------------------------- raw path

TEST_F(ImpresionTicketTest, RawTicketsAreByteExactForEveryHeaderChoice)
{
    const struct {
        int encabezado;
        const char* archivo;
    } casos[] = {
        {0, "wps_encabezado0.prn"},
        {1, "wps_encabezado1.prn"},
        {2, "wps_encabezado2.prn"},
        {5, "wps_encabezado0.prn"},  // any other choice prints no header
    };
    for (const auto& c : casos) {
        const QByteArray esperado = golden(c.archivo);
        // Stops here if the golden file could not be read, so the failure names that file instead
        // of showing up as a difference in the ticket's bytes.
        ASSERT_NE(esperado, QByteArray("<missing>")) << c.archivo;
        // The file name carries the header number, so headers 0 and 5, which expect the same
        // bytes, write to separate files and the later one cannot pass on what the earlier one
        // left.
        const QString salida = ruta(QStringLiteral("ticket%1.prn").arg(c.encabezado));
        puerto_impresion = salida;
        QString error;
        ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(c.encabezado)), &error))
            << "header " << c.encabezado << ": " << error.toStdString();
        EXPECT_TRUE(error.isEmpty());
        const QByteArray visto = readFile(salida);
        EXPECT_EQ(visto, esperado) << "header " << c.encabezado << "\nexpected " << esperado.toHex(' ').toStdString()
                                   << "\nsaw      " << visto.toHex(' ').toStdString();
        EXPECT_FALSE(openFiles().contains(salida)) << "the target is still held after the printout";
        EXPECT_EQ(puerto_impresion, salida) << "a path target is used as it is";
    }
}

TEST_F(ImpresionTicketTest, PortLinesBlankLinesAndTheEndOfAPrintout)
{
    const QString dispositivo = ruta(QStringLiteral("lp0"));
    print::setPortDevice(QStringLiteral("LPT1:"), dispositivo);
    puerto_impresion = QStringLiteral("LPT1:");

    // The same object is opened, closed and opened again below, which also checks that a finished
    // printout leaves it ready for another.
    ImpresionTicket t;
    ASSERT_TRUE(t.AbrirImpresion()) << t.error().toStdString();
    EXPECT_TRUE(t.EsCrudo());
    EXPECT_TRUE(t.Abierta());
    EXPECT_TRUE(t.ImprimirLinea(QStringLiteral("A")));
    EXPECT_TRUE(t.ImprimirLinea(QString()));
    EXPECT_TRUE(t.DibujarCodigoBarras(QStringLiteral("103051234"))) << "the raw path ignores the barcode";
    ASSERT_TRUE(t.CerrarImpresion()) << t.error().toStdString();
    EXPECT_FALSE(t.Abierta());
    // Two printed lines and the close account for these bytes. The blank line still produces
    // output here, unlike on the page path, and the barcode call adds nothing although it returns
    // true.
    EXPECT_EQ(readFile(dispositivo), QByteArray::fromHex("411b190d0a1b190d0a1b64010d0a1b6d0d0a"));
    EXPECT_EQ(puerto_impresion, QStringLiteral("LPT1:"));

    // A line holding CR LF keeps it before the line end; text goes out in
    // Windows-1252 (a character the code page lacks becomes "?"); the next
    // printout replaces what the target held.
    ASSERT_TRUE(t.AbrirImpresion()) << t.error().toStdString();
    EXPECT_TRUE(t.ImprimirLinea(QStringLiteral("Ñ€ \r\n")));
    EXPECT_TRUE(t.ImprimirLinea(QStringLiteral("días ✓")));
    ASSERT_TRUE(t.CerrarImpresion());
    EXPECT_EQ(readFile(dispositivo), QByteArray::fromHex("d180200d0a1b190d0a64ed6173203f1b190d0a1b64010d0a1b6d0d0a"));
}

// The name is the part of the entry before the first comma, in capitals: "Caja-2,winspool" gives
// CAJA-2. An entry without commas is taken whole, and an empty one gives an empty name.
TEST_F(ImpresionTicketTest, DefaultPrinterNameFromItsEntry)
{
    const struct {
        std::optional<QString> entrada;
        const char* esperado;
    } casos[] = {
        {QStringLiteral("Printer1,winspool,Ne00:"), "PRINTER1"},
        {QStringLiteral("epson_tm20"), "EPSON_TM20"},
        {QStringLiteral("Caja-2,winspool"), "CAJA-2"},
        {QString(), ""},
    };
    for (const auto& c : casos) {
        print::setDefaultPrinterOverride(c.entrada);
        EXPECT_EQ(Impresora(), QString::fromLatin1(c.esperado)) << c.entrada.value_or(QString()).toStdString();
    }
}

TEST_F(ImpresionTicketTest, WindowsTargetResolvesOnceToTheDefaultQueueForTheRestOfTheRun)
{
    colaFalsa();
    sys::setComputerNameOverride(QStringLiteral("CAJA1"));
    print::setDefaultPrinterOverride(QStringLiteral("Printer1,winspool,Ne00:"));
    puerto_impresion = QStringLiteral("WINDOWS:");

    QString error;
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    // The resolved path joins the computer name and the printer's name and replaces WINDOWS: in
    // the global itself. That stored value is what makes the second printout skip the lookup.
    EXPECT_EQ(puerto_impresion, QStringLiteral("\\\\CAJA1\\PRINTER1"));
    EXPECT_EQ(readFile(ruta(QStringLiteral("args"))), QByteArray("-d\nPRINTER1\n-o\nraw\n"));
    EXPECT_EQ(readFile(ruta(QStringLiteral("job"))), golden("wps_encabezado0.prn")) << "the queue got other bytes";

    // Later printouts go to the same queue without asking again.
    print::setDefaultPrinterOverride(QStringLiteral("OTRA"));
    // Removing the first job means the last comparison can only see bytes sent by the second
    // printout. Had the target been resolved again, the port would now end in OTRA.
    QFile::remove(ruta(QStringLiteral("job")));
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(1)), &error)) << error.toStdString();
    EXPECT_EQ(puerto_impresion, QStringLiteral("\\\\CAJA1\\PRINTER1"));
    EXPECT_EQ(readFile(ruta(QStringLiteral("args"))), QByteArray("-d\nPRINTER1\n-o\nraw\n"));
    EXPECT_EQ(readFile(ruta(QStringLiteral("job"))), golden("wps_encabezado1.prn"));
}

TEST_F(ImpresionTicketTest, WindowsTargetWithoutDefaultPrinterFailsAndStaysUnresolved)
{
    colaFalsa();
    sys::setComputerNameOverride(QStringLiteral("CAJA1"));
    print::setDefaultPrinterOverride(QString());
    puerto_impresion = QStringLiteral("WINDOWS:");

    QString error;
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_FALSE(error.isEmpty());
    // If a path with an empty printer name had been stored, later printouts would take it as a
    // fixed target and would not look for the default printer again. Keeping WINDOWS: is what lets
    // the retry below succeed.
    EXPECT_EQ(puerto_impresion, QStringLiteral("WINDOWS:")) << "a broken share path was kept for the run";
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("job")))) << "something was sent";

    // Once there is a default printer, the next printout resolves it.
    print::setDefaultPrinterOverride(QStringLiteral("Printer1,winspool,Ne00:"));
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    EXPECT_EQ(puerto_impresion, QStringLiteral("\\\\CAJA1\\PRINTER1"));
}

TEST_F(ImpresionTicketTest, TargetsThatCannotBeOpenedOrWrittenFailCleanlyAndAreReleased)
{
    const struct {
        QString destino;
        const char* porque;
    } casos[] = {
        {QString(), "no target set"},
        {ruta(QStringLiteral("no-such-folder/ticket.prn")), "a folder that does not exist"},
        {dir.path(), "a folder"},
        {QStringLiteral("\\\\CAJA1\\"), "a share without a printer"},
        {QStringLiteral("\\\\CAJA1\\MI IMPRESORA"), "a queue name the spooler cannot take"},
    };
    for (const auto& c : casos) {
        // Each target is tried twice: step by step on an ImpresionTicket, and through
        // ImprimirBoleto, which must pass the failure and its reason on to its caller.
        puerto_impresion = c.destino;
        ImpresionTicket t;
        EXPECT_FALSE(t.AbrirImpresion()) << c.porque;
        EXPECT_FALSE(t.Abierta()) << c.porque;
        EXPECT_FALSE(t.error().isEmpty()) << c.porque;
        // After a failed open, printing and closing must fail as well, so a caller that overlooks
        // the first result still does not get a success at the end.
        EXPECT_FALSE(t.ImprimirLinea(QStringLiteral("A"))) << c.porque;
        EXPECT_FALSE(t.CerrarImpresion()) << c.porque;

        QString error;
        EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << c.porque;
        EXPECT_FALSE(error.isEmpty()) << c.porque;
    }
    EXPECT_FALSE(QFile::exists(ruta(QStringLiteral("no-such-folder")))) << "a refused target was created";

    // A write that fails half-way ends the printout and lets the target go.
    puerto_impresion = QStringLiteral("/dev/full");
    QString error;
    // On Linux /dev/full can be opened but refuses writes with a disk-full error, so the failure
    // arises in the middle of the printout and not at the open, as in the cases above.
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(2)), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(openFiles().contains(QStringLiteral("/dev/full"))) << "the failed target is still held";

    {
        ImpresionTicket t;
        ASSERT_TRUE(t.AbrirImpresion()) << t.error().toStdString();
        // A control for the checks around it: if openFiles did not list this device while it is
        // open, the later checks that it was released would pass without proving anything.
        EXPECT_TRUE(openFiles().contains(QStringLiteral("/dev/full"))) << "the check cannot see open targets";
        // The error has to appear at the line itself and close the target at once. A write kept in
        // a buffer until the close would report this line as printed.
        EXPECT_FALSE(t.ImprimirLinea(QStringLiteral("A")));
        EXPECT_FALSE(t.Abierta());
        EXPECT_FALSE(openFiles().contains(QStringLiteral("/dev/full")));
        const QString primero = t.error();
        EXPECT_FALSE(primero.isEmpty());
        EXPECT_FALSE(t.ImprimirLinea(QStringLiteral("B"))) << "the printout went on after a failed write";
        EXPECT_FALSE(t.CerrarImpresion());
        EXPECT_EQ(t.error(), primero) << "the first failure's reason was replaced";
    }

    // A printout abandoned by its handler (destroyed without closing) lets
    // the target go as well.
    const QString salida = ruta(QStringLiteral("abandonado.prn"));
    puerto_impresion = salida;
    {
        // The inner block ends the object's life without CerrarImpresion, so the release checked
        // after it can only come from the destructor.
        ImpresionTicket t;
        ASSERT_TRUE(t.AbrirImpresion());
        EXPECT_TRUE(t.ImprimirLinea(QStringLiteral("A")));
        EXPECT_TRUE(openFiles().contains(salida));
    }
    EXPECT_FALSE(openFiles().contains(salida));

    // The target is usable again for the next printout.
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    // Comparing the whole file also shows that the line left by the abandoned printout was
    // replaced and not followed by the new ticket.
    EXPECT_EQ(readFile(salida), golden("wps_encabezado0.prn"));
}

// A ticket through the real spooler: `lp` sends it to a queue of a print
// server the test starts, whose device keeps the job; the bytes that arrive
// are the ticket's, and a queue the server does not have is told in Spanish.
TEST_F(ImpresionTicketTest, ATicketGoesThroughTheRealLpToAPrintServerQueue)
{
    testing_support::ServidorCups servidor;
    QString porque;
    if (!servidor.iniciar(&porque))
        GTEST_SKIP() << "no print server can run here: " << porque.toStdString();
    const QString salida = ruta(QStringLiteral("ticketera.prn"));
    ASSERT_TRUE(servidor.agregarCola(QStringLiteral("ticketera"), salida, &porque)) << porque.toStdString();
    print::setQueueCommand(QString());
    // Makes sure the job goes through lp itself, since a leftover fake command would let the test
    // pass without the server.
    ASSERT_EQ(print::queueCommand(), QStringLiteral("lp"));

    puerto_impresion = QStringLiteral("\\\\CAJA1\\ticketera");
    QString error;
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    // lp returns once the job is queued, before the device has received it, so the test looks for
    // the file every 50 ms for up to 20 seconds.
    for (QDeadlineTimer limite(20000); !QFile::exists(salida) && !limite.hasExpired();)
        QThread::msleep(50);
    ASSERT_TRUE(QFile::exists(salida)) << "the job did not reach the queue's device in 20 s";
    EXPECT_EQ(readFile(salida), golden("wps_encabezado0.prn"));

    puerto_impresion = QStringLiteral("\\\\CAJA1\\noexiste");
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("La cola de impresión noexiste rechazó el trabajo: "))) << error.toStdString();
}

TEST_F(ImpresionTicketTest, AQueueThatRefusesTheJobIsReported)
{
    // The script has already taken the whole job when it fails, so the refusal shows only in its
    // exit code and its error output. The text it printed must reach the caller's error.
    colaFalsa(QStringLiteral("echo 'lp: The printer or class does not exist.' >&2; exit 1"));
    puerto_impresion = QStringLiteral("\\\\CAJA1\\NOEXISTE");
    QString error;
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("does not exist"))) << error.toStdString();
}

// --------------------------------------------------------------- page path

// The words of a PDF page with their boxes (points), grouped into the rows
// of text they stand on, top to bottom.
struct Fila {
    double arriba = 0, abajo = 0, izquierda = 0, derecha = 0;
    QString texto;
};

// On failure the reason goes into fallo and the result is empty. On success fallo is left
// untouched, so the caller must pass it in empty to be able to test it afterwards.
std::vector<Fila> filasPdf(const QString& pdf, QString* fallo)
{
    const Salida s = ejecutar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (s.codigo != 0) {
        *fallo = QStringLiteral("pdftotext failed: ") + s.error;
        return {};
    }
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"(-?[\\d.]+)\" yMin=\"(-?[\\d.]+)\" xMax=\"(-?[\\d.]+)\" yMax=\"(-?[\\d.]+)\">([^<]*)</word>"));
    struct Palabra {
        double x0, y0, x1, y1;
        QString t;
    };
    std::vector<Palabra> palabras;
    for (auto it = re.globalMatch(s.texto); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(5);
        // The tool writes its result as markup, where an ampersand is escaped; without this step
        // such a word would not equal the ticket's own text.
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        palabras.push_back({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                            m.captured(4).toDouble(), t});
    }
    // Tops that differ by up to half a point count as the same row, and words within a row go from
    // left to right. A word at height 100.3 and x 10 thus comes before one at height 100.0 and x
    // 50.
    std::sort(palabras.begin(), palabras.end(), [](const Palabra& a, const Palabra& b) {
        return a.y0 < b.y0 - 0.5 || (std::abs(a.y0 - b.y0) <= 0.5 && a.x0 < b.x0);
    });
    std::vector<Fila> filas;
    for (const Palabra& p : palabras) {
        // The comparison uses the top of the row's first word, which later words do not change.
        // The left edge needs no update either, because the words of a row arrive sorted from the
        // left.
        if (filas.empty() || std::abs(filas.back().arriba - p.y0) > 0.5) {
            filas.push_back({p.y0, p.y1, p.x0, p.x1, p.t});
        } else {
            Fila& f = filas.back();
            f.texto += QLatin1Char(' ') + p.t;
            f.abajo = std::max(f.abajo, p.y1);
            f.derecha = std::max(f.derecha, p.x1);
        }
    }
    return filas;
}

// Rows read from the PDF have single spaces between words, so the padding inside and around a
// ticket line has to be reduced the same way before comparing.
QString simplificar(const QString& s) { return s.simplified(); }

// The page at 300 dpi.
QImage pagina300(const QString& pdf, const QString& prefijo, QString* fallo)
{
    // With -singlefile the tool writes one page and adds just .png to the prefix, with no page
    // number. Both the image loaded here and the zbarimg calls of the tests depend on that name.
    const Salida s = ejecutar(QStringLiteral("pdftoppm"),
                              {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                               QStringLiteral("-singlefile"), pdf, prefijo});
    if (s.codigo != 0)
        *fallo = QStringLiteral("pdftoppm failed: ") + s.error;
    return QImage(prefijo + QStringLiteral(".png"));
}

// The box of the bars on a page image: the columns that are dark over a run
// taller than any text (at 300 dpi a bar is 900 twips, 187 pixels high).
QRect cajaBarras(const QImage& img)
{
    QRect caja;
    for (int x = 0; x < img.width(); ++x) {
        int corrida = 0;
        for (int y = 0; y < img.height(); ++y) {
            if (qGray(img.pixel(x, y)) < 128) {
                ++corrida;
                // When a run reaches 150 pixels, the whole stretch behind it is added at once, and
                // after that one pixel at a time. The limit lies between a bar, about 187 pixels,
                // and the tallest text used here, where 12 points are 50 pixels.
                if (corrida == 150)
                    caja = caja.united(QRect(x, y - 149, 1, 150));
                else if (corrida > 150)
                    caja = caja.united(QRect(x, y, 1, 1));
            } else {
                corrida = 0;
            }
        }
    }
    // With no run long enough the rectangle is still empty, which the tests take to mean that no
    // barcode was drawn.
    return caja;
}

// Dark pixels in the band of the bars that belong to no bar: a bar is dark
// over the band's whole height, text is not.
int tintaSobreBarras(const QImage& img, const QRect& bc)
{
    int ajena = 0;
    for (int x = 0; x < img.width(); ++x) {
        int oscuros = 0;
        for (int y = bc.top(); y <= bc.bottom(); ++y)
            oscuros += qGray(img.pixel(x, y)) < 128 ? 1 : 0;
        // A column counts as a bar when at least nine tenths of it is dark, which leaves room for
        // blurred ends: in a band 187 pixels high, the limit is 168. Dark pixels in columns below
        // that are counted as foreign ink.
        if (oscuros < bc.height() * 9 / 10)
            ajena += oscuros;
    }
    return ajena;
}

TEST_F(ImpresionTicketTest, PageTicketHasEveryLineNoBlankLinesAndAReadableBarcode)
{
    const struct {
        int encabezado;
        std::int16_t tamano;
    } casos[] = {
        {2, 12},  // the lines run below the barcode's place: the barcode goes below them
        {0, 6},   // the lines end above it: the barcode stands at its place
        {1, 9},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::Message() << "header " << c.encabezado << ", size " << c.tamano);
        const QString pdf = ruta(QStringLiteral("ticket%1.pdf").arg(c.encabezado));
        fijarPdf(pdf);
        puerto_impresion = QStringLiteral("WINDOWS2:");
        imprimir_codigobarras = 1;
        tamano_letra = c.tamano;
        const ImpresoBoleto impreso = LineasBoletoWPS(datos(c.encabezado));

        QString error;
        ASSERT_TRUE(ImprimirBoleto(impreso, &error)) << error.toStdString();
        // Unlike WINDOWS:, this target is not replaced by a queue path, so the page path is chosen
        // again on the next printout.
        EXPECT_EQ(puerto_impresion, QStringLiteral("WINDOWS2:"));
        ASSERT_TRUE(QFile::exists(pdf));

        // Every line, in order, one row each: no blank rows, all of one size.
        QString fallo;
        const std::vector<Fila> filas = filasPdf(pdf, &fallo);
        ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();
        const QStringList esperadas = impreso.lineas_pagina + impreso.pie_pagina;
        QStringList vistas;
        for (const Fila& f : filas)
            vistas << f.texto;
        QStringList simples;
        for (const QString& l : esperadas)
            simples << simplificar(l);
        // This check has to stop the test, because the indexing below relies on the page having as
        // many rows as the ticket has lines.
        ASSERT_EQ(vistas, simples) << "the rows of the page differ from the ticket's lines";
        // The count of lines above the barcode. Row n - 1 is therefore the last line before it,
        // and row n the first one of the footer.
        const int n = static_cast<int>(impreso.lineas_pagina.size());
        const double paso = filas[1].arriba - filas[0].arriba;
        // Points per line of a sans-serif font: about 1.1 to 1.3 times its size.
        EXPECT_GT(paso, c.tamano * 1.05);
        // At size 12 the distance between rows must lie between 12.6 and 16.8 points, which a
        // blank row in between would exceed.
        EXPECT_LT(paso, c.tamano * 1.4);
        // The loop stops before the footer, whose distance from the other lines depends on where
        // the barcode ends up.
        for (int i = 1; i < n; ++i)
            EXPECT_NEAR(filas[i].arriba - filas[i - 1].arriba, paso, 0.3) << "a gap before line " << i;
        const double alto = filas[0].abajo - filas[0].arriba;
        EXPECT_NEAR(filas[n].abajo - filas[n].arriba, alto, 0.6) << "the validity line has another size";
        // The lines start at the left edge of the printable area.
        double izquierda = 1e9;
        for (const Fila& f : filas)
            izquierda = std::min(izquierda, f.izquierda);
        EXPECT_LT(izquierda, 2.0);

        // The barcode reads back as the ticket's code.
        const QImage img = pagina300(pdf, ruta(QStringLiteral("pagina%1").arg(c.encabezado)), &fallo);
        ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();
        ASSERT_FALSE(img.isNull());
        const Salida z = ejecutar(QStringLiteral("zbarimg"),
                                  {QStringLiteral("--raw"), QStringLiteral("-q"),
                                   ruta(QStringLiteral("pagina%1.png").arg(c.encabezado))});
        EXPECT_EQ(z.texto.trimmed(), QStringLiteral("103051234")) << z.error.toStdString();

        // Where the bars are, in twips from the page's corner (300 dpi: a
        // pixel is 4.8 twips), and that no line covers them.
        const QRect bc = cajaBarras(img);
        ASSERT_FALSE(bc.isEmpty()) << "no bars on the page";
        const double tw = 1440.0 / 300.0;
        // The barcode is placed at x 600 in coordinates whose corner is (10, 10), so it starts 590
        // twips from the page's edge, about 123 pixels. The tolerance of 8 twips is less than two
        // pixels.
        EXPECT_NEAR(bc.left() * tw, 600 - 10, 8.0) << "left of the first bar";
        EXPECT_NEAR(bc.height() * tw, 900, 10.0) << "bar height";
        // Module width 15: the width of the bars' pattern of this code.
        const std::vector<QRectF> cajas = CajasCodigoBarras(Codificar128(QStringLiteral("103051234")), 15, 900, 0, 0);
        // The boxes start at x 0, so the right edge of the last one is the width of the whole
        // pattern in twips.
        EXPECT_NEAR(bc.width() * tw, cajas.back().right(), 10.0) << "barcode width";
        const double arribaBarras = bc.top() * tw;
        const double ultimaFilaAntes = filas[n - 1].abajo * 20.0;
        // A point is 20 twips, and the barcode's place, 2500, is 2490 from the page's corner.
        // Lines ending at 120 points reach 2400, so the bars must stand at 2490, give or take 8.
        // Lines ending at 130 points reach 2600, so the bars must start no higher than 2592.
        if (ultimaFilaAntes < 2490 - 1) {
            EXPECT_NEAR(arribaBarras, 2500 - 10, 8.0) << "the barcode left its place";
        } else {
            EXPECT_GE(arribaBarras, ultimaFilaAntes - 8.0) << "the barcode covers the lines before it";
        }
        EXPECT_EQ(tintaSobreBarras(img, bc), 0) << "text printed over the barcode";
    }
}

TEST_F(ImpresionTicketTest, PageTicketWithoutBarcodeAndFontSizes)
{
    fijarPdf(ruta(QStringLiteral("sin.pdf")));
    puerto_impresion = QStringLiteral("WINDOWS2:");
    imprimir_codigobarras = 0;
    tamano_letra = 12;
    QString error;
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    QString fallo;
    const QImage img = pagina300(ruta(QStringLiteral("sin.pdf")), ruta(QStringLiteral("sin")), &fallo);
    ASSERT_TRUE(fallo.isEmpty()) << fallo.toStdString();
    EXPECT_TRUE(cajaBarras(img).isEmpty()) << "bars drawn with the barcode setting off";
    // A second check that does not depend on the height limit of cajaBarras: the reader must find
    // no code on the page either.
    const Salida z = ejecutar(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"),
                                                          ruta(QStringLiteral("sin.png"))});
    EXPECT_TRUE(z.texto.trimmed().isEmpty()) << z.texto.toStdString();
    const std::vector<Fila> grandes = filasPdf(ruta(QStringLiteral("sin.pdf")), &fallo);

    tamano_letra = 6;
    fijarPdf(ruta(QStringLiteral("chico.pdf")));
    ASSERT_TRUE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error)) << error.toStdString();
    const std::vector<Fila> chicas = filasPdf(ruta(QStringLiteral("chico.pdf")), &fallo);
    ASSERT_EQ(grandes.size(), chicas.size());
    ASSERT_GE(grandes.size(), 3u);
    // The same ticket is printed at sizes 12 and 6, so the distance between its second and third
    // rows should halve. The row count checked just above guarantees that index 2 exists.
    EXPECT_NEAR((grandes[2].arriba - grandes[1].arriba) / (chicas[2].arriba - chicas[1].arriba), 2.0, 0.2)
        << "the line height does not follow the font size";
}

TEST_F(ImpresionTicketTest, PagePathFontScaleAndLinesOfABlock)
{
    fijarPdf(ruta(QStringLiteral("bloque.pdf")));
    puerto_impresion = QStringLiteral("WINDOWS2:");
    tamano_letra = 11;
    ImpresionTicket t;
    ASSERT_TRUE(t.AbrirImpresion()) << t.error().toStdString();
    ASSERT_TRUE(t.EsPagina());
    print::PagePrinter* p = t.impresora();
    ASSERT_NE(p, nullptr);
    EXPECT_DOUBLE_EQ(p->font().pointSizeF(), 11.0);

    // Empty lines print nothing and leave no gap.
    const double y0 = p->currentY();
    EXPECT_TRUE(t.ImprimirLinea(QString()));
    EXPECT_DOUBLE_EQ(p->currentY(), y0);
    // Opening the printer and starting a document are separate steps; the document must not begin
    // until there is something to print.
    EXPECT_FALSE(p->isPrinting()) << "an empty line started the document";

    // A block is split at CR LF, one line below the other, in the
    // coordinates that put the printable area's corner at (10, 10).
    const double linea = p->textHeight();
    EXPECT_TRUE(t.ImprimirTexto(QStringLiteral("UNO\r\nDOS"), 10, 10));
    EXPECT_DOUBLE_EQ(p->scaleLeft(), 10.0);
    EXPECT_DOUBLE_EQ(p->scaleTop(), 10.0);
    // Two lines were printed, so the position must have moved down two line heights from the top
    // of the scale. A block printed as one line would have moved it by one.
    EXPECT_NEAR(p->currentY() - p->scaleTop(), 2 * linea, 0.01);

    // The font size goes back to tamano_letra on request.
    p->setFont(QStringLiteral("MS Sans Serif"), 20);
    t.FijarTamanoLetra();
    EXPECT_DOUBLE_EQ(p->font().pointSizeF(), 11.0);
    EXPECT_TRUE(t.CerrarImpresion()) << t.error().toStdString();
    // Once the printout is closed the ticket gives out no printer, so the pointer taken earlier is
    // not used past this point.
    EXPECT_EQ(t.impresora(), nullptr);
    EXPECT_FALSE(t.ImprimirTexto(QStringLiteral("A"), 10, 10)) << "printed after the end of the printout";
}

TEST_F(ImpresionTicketTest, PagePrinterFailuresAreReported)
{
    puerto_impresion = QStringLiteral("WINDOWS2:");
    imprimir_codigobarras = 1;
    tamano_letra = 9;
    QString error;

    // Three different failures follow: a PDF in a folder that does not exist, no PDF and no
    // default printer, and a default printer whose queue is unknown. The last one must be named in
    // the error.
    fijarPdf(ruta(QStringLiteral("no-such-folder/t.pdf")));
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_FALSE(error.isEmpty());

    fijarPdf(QString());
    print::setDefaultPrinterOverride(QString());
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_FALSE(error.isEmpty());
    print::setDefaultPrinterOverride(QStringLiteral("NO_SUCH_QUEUE_4711"));
    EXPECT_FALSE(ImprimirBoleto(LineasBoletoWPS(datos(0)), &error));
    EXPECT_TRUE(error.contains(QStringLiteral("NO_SUCH_QUEUE_4711"))) << error.toStdString();

    // The unknown queue is still set, so this object fails to open, and the later calls must fail
    // too. That includes the barcode, which on an open raw printout is skipped with a success.
    ImpresionTicket t;
    EXPECT_FALSE(t.AbrirImpresion());
    EXPECT_FALSE(t.Abierta());
    EXPECT_FALSE(t.ImprimirTexto(QStringLiteral("A"), 10, 10));
    EXPECT_FALSE(t.DibujarCodigoBarras(QStringLiteral("1")));
    EXPECT_FALSE(t.CerrarImpresion());
}

}  // namespace
