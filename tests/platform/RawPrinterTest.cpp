// Raw printouts to files, ports and print queues (a queue command of the
// test's own stands in for the spooler and records what it was given).
#include "platform/print/RawPrinter.h"
#include "support/Printers.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// A file that cannot be opened reads as "<missing>", so a comparison can tell it from an empty
// one.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// The end of a ticket line and of a printout, as the ticket printer takes
// them.
const QByteArray kLineEnd("\x1b\x19\r\n", 4);
// The length is given by hand and must match the bytes of the literal, five here; a smaller number
// would cut the end off the sequence.
const QByteArray kFeed("\x1b\x64\x01\r\n", 5);
const QByteArray kCut("\x1b\x6d\r\n", 4);

// The print folder, queue command, timeout and port devices are settings of the whole process, not
// of one printer. Tests change them freely and TearDown sets them back, also after a failed
// ASSERT.
class RawPrinterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override
    {
        // QTemporaryDir makes its folders under this path, so files named by path() lie inside the
        // print folder unless a test sets another one.
        print::setFileFolder(QDir::tempPath());
        print::setQueueCommand(QString());
        print::setQueueTimeoutMs(0);
        print::setPortDevice(QStringLiteral("LPT1:"), QString());
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // A queue command that records its arguments and the job it reads.
    QString fakeQueue(const QString& body = QString())
    {
        const QString script = path(QStringLiteral("lp.sh"));
        QFile f(script);
        // EXPECT and not ASSERT, because ASSERT returns without a value and cannot be used in a
        // function that returns one.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The script writes its arguments one per line to "args", then its standard input to
        // "job", and runs the body last. A body can thus fail or hang after both files have been
        // recorded.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\ncat > '%2'\n%3\n")
                    .arg(path(QStringLiteral("args")), path(QStringLiteral("job")), body)
                    .toUtf8());
        // Closing comes before any run: it flushes the text, and Linux refuses to execute a file
        // that is still open for writing.
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        print::setQueueCommand(script);
        return script;
    }

    QTemporaryDir dir;
};

TEST_F(RawPrinterTest, APrintoutWritesExactlyItsBytesAndReplacesTheLastOne)
{
    const QString out = path(QStringLiteral("ticket.prn"));
    // Pointing the port at a plain file takes the printout through the port's name without a real
    // device, and lets the bytes be read back.
    print::setPortDevice(QStringLiteral("LPT1:"), out);
    {
        print::RawPrinter p;
        ASSERT_TRUE(p.open(QStringLiteral("LPT1:"))) << p.errorString().toStdString();
        EXPECT_EQ(p.resolvedTarget(), out);
        EXPECT_TRUE(p.write("A"));
        EXPECT_TRUE(p.write(kLineEnd));
        EXPECT_TRUE(p.write(kLineEnd));
        EXPECT_TRUE(p.write(kFeed));
        EXPECT_TRUE(p.write(kCut));
        EXPECT_TRUE(p.close()) << p.errorString().toStdString();
        EXPECT_FALSE(p.isOpen());
    }
    // 41 is the "A", followed by two line ends of 4 bytes, the feed of 5 and the cut of 4: 18
    // bytes with nothing added between the writes.
    EXPECT_EQ(readAll(out), QByteArray::fromHex("411b190d0a1b190d0a1b64010d0a1b6d0d0a"));

    // Every byte value passes unchanged, and the next printout replaces
    // the earlier content.
    QByteArray all;
    // The full range includes zero, CR and LF, so a string cut at a zero byte or a translated line
    // end would show.
    for (int i = 0; i < 256; ++i)
        all.append(static_cast<char>(i));
    print::RawPrinter p;
    ASSERT_TRUE(p.open(out));
    EXPECT_TRUE(p.write(all));
    EXPECT_TRUE(p.close());
    EXPECT_EQ(readAll(out), all);
}

TEST_F(RawPrinterTest, PortNamesMapToDevices)
{
    // The device number is one less than the port's: LPT1 gives lp0 and LPT10 gives lp9. Case and
    // the final colon do not matter, but port 0, text after the colon and other kinds of target
    // give an empty device.
    const struct {
        const char* target;
        const char* device;
    } cases[] = {
        {"LPT1:", "/dev/lp0"}, {"lpt2", "/dev/lp1"},   {"LPT10:", "/dev/lp9"}, {"COM1:", "/dev/ttyS0"},
        {"com3:", "/dev/ttyS2"}, {"LPT0:", ""},        {"LPT1:x", ""},         {"PRN", ""},
        {"C:\\ticket.txt", ""},  {"\\\\CAJA1\\P", ""}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(print::portDevice(QString::fromLatin1(c.target)), QString::fromLatin1(c.device)) << c.target;

    // Set as "lpt1" and found as "LPT1:", so both calls bring the name to one form. An empty
    // device removes the entry and the built-in one returns.
    print::setPortDevice(QStringLiteral("lpt1"), QStringLiteral("/dev/usb/lp0"));
    EXPECT_EQ(print::portDevice(QStringLiteral("LPT1:")), QStringLiteral("/dev/usb/lp0"));
    print::setPortDevice(QStringLiteral("LPT1:"), QString());
    EXPECT_EQ(print::portDevice(QStringLiteral("LPT1")), QStringLiteral("/dev/lp0"));
}

TEST_F(RawPrinterTest, TargetsThatCannotBeOpenedOrWrittenFailAndAreReleased)
{
    const struct {
        QString target;
        const char* why;
    } cases[] = {
        {QString(), "no target"},
        {QStringLiteral("   "), "blank target"},
        {path(QStringLiteral("missing/ticket.prn")), "folder does not exist"},
        {dir.path(), "a folder"},
        {QStringLiteral("\\\\CAJA1"), "share without a printer"},
        {QStringLiteral("\\\\CAJA1\\"), "share with an empty printer"},
        {QStringLiteral("\\\\\\PRINTER1"), "share without a computer"},
        {QStringLiteral("\\\\CAJA1\\PRINTER1\\extra"), "not a printer share"},
        {QStringLiteral("\\\\CAJA1\\-oraw"), "queue name taken as an option"},
        {QStringLiteral("\\\\CAJA1\\MI IMPRESORA"), "queue name with a blank"},
    };
    // On Linux a backslash is an ordinary character in a file name, so a badly formed share could
    // end up as a file in the working folder. The list is compared after the loop to catch that.
    const QStringList before = QDir::current().entryList(QDir::Files);
    for (const auto& c : cases) {
        // A new printer for each case, so the error text cannot be left over from the case before.
        print::RawPrinter p;
        EXPECT_FALSE(p.open(c.target)) << c.why;
        EXPECT_FALSE(p.isOpen()) << c.why;
        EXPECT_FALSE(p.errorString().isEmpty()) << c.why;
        EXPECT_FALSE(p.write("A")) << c.why;
        EXPECT_FALSE(p.close()) << c.why;
    }
    EXPECT_EQ(QDir::current().entryList(QDir::Files), before) << "a refused target left a file behind";

    // A write that fails ends the printout; the printer can open again.
    print::RawPrinter p;
    // /dev/full opens normally and fails each write for lack of space, which gives a write error
    // without filling a disk.
    ASSERT_TRUE(p.open(QStringLiteral("/dev/full")));
    EXPECT_FALSE(p.write(QByteArray(64, 'A')));
    EXPECT_FALSE(p.errorString().isEmpty());
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(p.write("B"));
    // The failed write has already ended the printout, so close() reports failure too; a caller
    // that looks at close() alone still learns that the ticket was lost.
    EXPECT_FALSE(p.close());
    const QString out = path(QStringLiteral("again.prn"));
    ASSERT_TRUE(p.open(out));
    EXPECT_TRUE(p.write("B"));
    EXPECT_TRUE(p.close());
    EXPECT_EQ(readAll(out), QByteArray("B"));
}

// What a typed target may be: ports, devices, queues, the Windows targets
// and files of the print folder. Anything else is refused with the allowed
// kinds, and no file outside the folder is ever emptied or created.
TEST_F(RawPrinterTest, TargetsAllowedAndRefused)
{
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("impresion/sub")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fuera")));
    const QString carpeta = path(QStringLiteral("impresion"));
    const QString ajustes = path(QStringLiteral("fuera/MK2.bin"));
    // Known content that opening for writing would empty. It is compared after all the targets
    // have been tried.
    const QByteArray guardado("\"WINDOWS2:\",1,1,9\r\n");
    {
        QFile f(ajustes);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(guardado);
    }
    // Two symbolic links inside the folder lead out of it, one to the file itself and one to its
    // folder, so looking at the start of the path is not enough.
    ASSERT_TRUE(QFile::link(ajustes, carpeta + QStringLiteral("/enlace.prn")));
    ASSERT_TRUE(QFile::link(path(QStringLiteral("fuera")), carpeta + QStringLiteral("/salida")));
    // A hard link has no target to resolve: its path is truly inside the folder, yet writing to it
    // changes the outside file. It needs a check of its own.
    ASSERT_EQ(::link(QFile::encodeName(ajustes).constData(),
                     QFile::encodeName(carpeta + QStringLiteral("/duro.prn")).constData()),
              0);
    print::setFileFolder(carpeta);

    using K = print::TargetKind;
    // One table serves checkTarget and open(). Several rows reach the same outside file in
    // different ways: by its own path, through "..", by either symbolic link and by the hard link.
    const struct {
        QString target;
        K kind;
        bool opens;  // a printout can be written to it here
    } cases[] = {
        {QStringLiteral("LPT1:"), K::Port, false},
        {QStringLiteral("com2"), K::Port, false},
        {QStringLiteral("WINDOWS:"), K::DefaultQueue, false},
        {QStringLiteral("WINDOWS2:"), K::PagePrinter, false},
        {QStringLiteral("\\\\CAJA1\\ticketera"), K::Queue, false},
        {QStringLiteral("/dev/null"), K::Device, true},
        {QStringLiteral("/dev/usb/lp7"), K::Device, false},  // not plugged in: fails, is not made
        {carpeta + QStringLiteral("/tickets.prn"), K::File, true},
        {QStringLiteral("tickets.prn"), K::Refused, false},  // a name alone
        {carpeta + QStringLiteral("/sub/tickets.prn"), K::File, true},
        {ajustes, K::Refused, false},
        {path(QStringLiteral("fuera/nuevo.ini")), K::Refused, false},
        {carpeta + QStringLiteral("/../fuera/MK2.bin"), K::Refused, false},
        {QStringLiteral("../fuera/MK2.bin"), K::Refused, false},
        {carpeta + QStringLiteral("/./tickets.prn"), K::Refused, false},
        {carpeta + QStringLiteral("/enlace.prn"), K::Refused, false},
        {carpeta + QStringLiteral("/salida/MK2.bin"), K::Refused, false},
        {carpeta + QStringLiteral("/duro.prn"), K::Refused, false},  // a second name of an outside file
        {carpeta + QStringLiteral("/sub"), K::Refused, false},
        {carpeta, K::Refused, false},
        {QStringLiteral("/dev/../tmp/x.prn"), K::Refused, false},
        {QStringLiteral("WINDOWS3:"), K::Refused, false},
        {QStringLiteral("PRN"), K::Refused, false},
        {QStringLiteral("C:\\ticket.txt"), K::Refused, false},
        {QStringLiteral("\\\\CAJA1"), K::Refused, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        const print::TargetCheck t = print::checkTarget(c.target);
        EXPECT_EQ(int(t.kind), int(c.kind)) << t.error.toStdString();
        if (c.kind == K::Refused) {
            EXPECT_TRUE(t.error.contains(QStringLiteral("no está permitido"))) << t.error.toStdString();
            EXPECT_TRUE(t.error.contains(QStringLiteral("LPT1: a LPT10:"))) << "the allowed kinds are named";
            EXPECT_TRUE(t.error.contains(carpeta)) << "the print folder is named";
        }
        // For these kinds the check ends here and their "opens" value is not read. Devices, files
        // and refused targets go on to a real open().
        if (c.kind == K::Port || c.kind == K::Queue || c.kind == K::DefaultQueue || c.kind == K::PagePrinter)
            continue;
        print::RawPrinter p;
        // Refused targets are opened as well, so open() must hold to the same rules as checkTarget
        // and not rely on the caller having asked first.
        EXPECT_EQ(p.open(c.target), c.opens) << p.errorString().toStdString();
        if (c.opens) {
            EXPECT_TRUE(p.write("TICKET"));
            EXPECT_TRUE(p.close()) << p.errorString().toStdString();
        } else {
            EXPECT_FALSE(p.errorString().isEmpty());
        }
    }
    EXPECT_EQ(readAll(ajustes), guardado) << "a file outside the print folder was overwritten";
    EXPECT_EQ(readAll(carpeta + QStringLiteral("/tickets.prn")), QByteArray("TICKET"));
    EXPECT_EQ(readAll(carpeta + QStringLiteral("/sub/tickets.prn")), QByteArray("TICKET"));
    // Opening for writing with leave to create would have left an ordinary file under /dev, and
    // later tickets would vanish into it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/dev/usb/lp7"))) << "a missing device was made";
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("fuera/nuevo.ini")))) << "a file was made outside the print folder";

    // Without a print folder no file is a target.
    print::setFileFolder(QString());
    // The same path was accepted as a file above; without a folder it is refused, with a message
    // of its own.
    const print::TargetCheck sin = print::checkTarget(carpeta + QStringLiteral("/tickets.prn"));
    EXPECT_EQ(int(sin.kind), int(K::Refused));
    EXPECT_TRUE(sin.error.contains(QStringLiteral("esta instalación no imprime en archivos"))) << sin.error.toStdString();
}

TEST_F(RawPrinterTest, ASharedPrinterGetsTheJobRawOnItsQueueWithoutAShell)
{
    fakeQueue();
    QByteArray job("A");
    // The length of 3 is needed because the piece begins with a zero byte, where a plain C string
    // would end. The zero and the two high bytes must reach the queue unchanged.
    job += kLineEnd + QByteArray("\x00\xff\xd1", 3) + kFeed + kCut;

    print::RawPrinter p;
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\PRINTER1"))) << p.errorString().toStdString();
    EXPECT_EQ(p.resolvedTarget(), QStringLiteral("PRINTER1"));
    // The cut after three bytes falls inside the first line end, so the pieces must be joined
    // exactly as they came.
    EXPECT_TRUE(p.write(job.left(3)));
    EXPECT_TRUE(p.write(job.mid(3)));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("job")))) << "the job went out before the printout closed";
    ASSERT_TRUE(p.close()) << p.errorString().toStdString();
    // The queue command gets four separate arguments. The computer's name is not among them, and
    // "-o raw" asks the spooler to pass the bytes on without converting them.
    EXPECT_EQ(readAll(path(QStringLiteral("args"))), QByteArray("-d\nPRINTER1\n-o\nraw\n"));
    EXPECT_EQ(readAll(path(QStringLiteral("job"))), job);

    // Characters a shell would act on reach the spooler as a plain name.
    const QString name = QStringLiteral("P$(touch${IFS}morvik-pwned);`id`");
    // The name has no blank, slash or leading hyphen, so it passes as a queue name and reaches the
    // command.
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\") + name)) << p.errorString().toStdString();
    EXPECT_TRUE(p.write("X"));
    EXPECT_TRUE(p.close());
    EXPECT_EQ(readAll(path(QStringLiteral("args"))), QStringLiteral("-d\n%1\n-o\nraw\n").arg(name).toUtf8());
    // A shell would have run the touch and left this file in the working folder. Its absence, with
    // the name intact in "args", shows that the name travelled as one argument.
    EXPECT_FALSE(QFile::exists(QStringLiteral("morvik-pwned")));
}

TEST_F(RawPrinterTest, QueueFailuresAreReportedNotHidden)
{
    print::RawPrinter p;

    // The body writes to the error output and exits with 1. Opening and writing still succeed,
    // since the command runs at close(); that is where the failure and the spooler's own words
    // appear.
    fakeQueue(QStringLiteral("echo 'lp: The printer or class does not exist.' >&2; exit 1"));
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\NOEXISTE")));
    EXPECT_TRUE(p.write("A"));
    EXPECT_FALSE(p.close());
    EXPECT_TRUE(p.errorString().contains(QStringLiteral("The printer or class does not exist")))
        << p.errorString().toStdString();
    EXPECT_FALSE(p.isOpen());

    // A missing spooler program is told in the clerk's words.
    print::setQueueCommand(path(QStringLiteral("no-such-lp")));
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\PRINTER1")));
    EXPECT_TRUE(p.write("A"));
    EXPECT_FALSE(p.close());
    EXPECT_EQ(p.errorString(), QStringLiteral("No se pudo enviar el trabajo a la cola PRINTER1: falta el programa de "
                                              "impresión %1 (paquete cups-client)")
                                   .arg(path(QStringLiteral("no-such-lp"))));

    // exec puts sleep in the place of the shell, so stopping the process stops the sleeper too and
    // no child is left behind.
    fakeQueue(QStringLiteral("exec sleep 20"));
    print::setQueueTimeoutMs(300);
    QElapsedTimer t;
    t.start();
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\PRINTER1")));
    EXPECT_TRUE(p.write("A"));
    EXPECT_FALSE(p.close());
    // The limit is 300 ms and the sleep 20 seconds. Ten seconds leaves room for a slow machine and
    // still proves that the wait was cut short.
    EXPECT_LT(t.elapsed(), 10000) << "a stuck spooler held the printout";
    EXPECT_TRUE(p.errorString().contains(QStringLiteral("a tiempo"))) << p.errorString().toStdString();
}

TEST_F(RawPrinterTest, AnAbandonedQueuePrintoutSendsNothing)
{
    fakeQueue();
    {
        // Destroyed while open and without close(): the collected bytes must be dropped, since
        // half a ticket on paper is worse than none.
        print::RawPrinter p;
        ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\PRINTER1")));
        EXPECT_TRUE(p.write("half a ticket"));
    }
    print::RawPrinter p;
    ASSERT_TRUE(p.open(QStringLiteral("\\\\CAJA1\\PRINTER1")));
    EXPECT_TRUE(p.write("A"));
    p.abort();
    EXPECT_FALSE(p.isOpen());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("job"))));
    // The script writes "args" before it reads the job, so with this file missing too, the command
    // was not even started, neither by the destructor nor by abort().
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("args"))));
}

TEST(PrinterShareTest, SharesAndQueueNamesAreTold)
{
    QString computer, printer;
    ASSERT_TRUE(print::parsePrinterShare(QStringLiteral("\\\\CAJA1\\PRINTER1"), &computer, &printer));
    EXPECT_EQ(computer, QStringLiteral("CAJA1"));
    EXPECT_EQ(printer, QStringLiteral("PRINTER1"));
    // In order: no leading backslashes, just one, forward slashes, no printer, an empty computer,
    // and a part too many. Null results are allowed when only the answer matters.
    for (const char* bad : {"CAJA1\\PRINTER1", "\\CAJA1\\PRINTER1", "//CAJA1/PRINTER1", "\\\\CAJA1", "\\\\\\P", "\\\\A\\B\\C"})
        EXPECT_FALSE(print::parsePrinterShare(QString::fromLatin1(bad), nullptr, nullptr)) << bad;

    for (const char* good : {"PRINTER1", "Epson_TM-T20", "caja.1", "IMPRESORA-Ñ"})
        EXPECT_TRUE(print::isValidQueueName(QString::fromUtf8(good))) << good;
    // The command would read a leading hyphen as an option, so "-d" is refused while the hyphen
    // inside "Epson_TM-T20" is fine. Blanks, slashes, "#" and control characters are refused
    // anywhere in the name.
    for (const char* bad : {"", "-d", "A B", "A/B", "A\\B", "A#B", "A\tB", "A\nB"})
        EXPECT_FALSE(print::isValidQueueName(QString::fromLatin1(bad))) << bad;
    // Each character is allowed here, so it is the length of 128 that gets the name refused.
    EXPECT_FALSE(print::isValidQueueName(QString(128, QLatin1Char('P'))));
}

}  // namespace
