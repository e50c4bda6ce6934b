/*
 * Sends bytes unchanged to a port, a device, a file in the print folder or a print queue.
 * checkTarget() sorts the target text into a kind and a resolved path, and open() acts on that
 * result. Files and devices are written directly through a descriptor, whereas queue data is held
 * in memory until close() passes it to the queue command. A job therefore runs open(), write() as
 * often as needed, then close(), whose result must be checked because a queue reports its refusal
 * only there. Any failure goes through abort() or leaves the printer closed, with the reason in
 * error_.
 */
#include "platform/print/RawPrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace print {

namespace {

// These settings are shared by the whole process. The command and the timeout are read in close(),
// so a change also affects a queue job that is already open.
QString g_queueCommand = QStringLiteral("lp");
int g_queueTimeoutMs = 60000;
QHash<QString, QString> g_portDevices;
// While this is empty, no target is accepted as a file of the print folder.
QString g_fileFolder;

const QString kDefaultQueue = QStringLiteral("WINDOWS:");
const QString kPagePrinter = QStringLiteral("WINDOWS2:");
const QString kDevices = QStringLiteral("/dev/");

// A system error, in the clerk's words.
QString errnoText(int e)
{
    switch (e) {
    case ENOENT: return QStringLiteral("no existe");
    case EACCES:
    case EPERM: return QStringLiteral("no hay permiso para escribir en él");
    case EISDIR: return QStringLiteral("es una carpeta");
    case ENOSPC:
    case EDQUOT: return QStringLiteral("no queda espacio");
    case EBUSY: return QStringLiteral("está ocupado");
    case ENXIO:
    case ENODEV: return QStringLiteral("el dispositivo no responde");
    case EIO: return QStringLiteral("error de entrada y salida");
    // O_NOFOLLOW in openFile() yields this error when the last part of the path is a link.
    case ELOOP: return QStringLiteral("es un enlace");
    case EROFS: return QStringLiteral("está en un disco de solo lectura");
    default: return QStringLiteral("error del sistema %1").arg(e);
    }
}

QString refusal(const QString& target, const QString& why)
{
    const QString folder = g_fileFolder.isEmpty()
                               ? QStringLiteral("ninguna: esta instalación no imprime en archivos")
                               : g_fileFolder;
    // One arg() call fills all three places at once, so a "%2" typed in the target is not taken
    // for a place to fill.
    return QStringLiteral("El destino de impresión \"%1\" no está permitido (%2). Se permiten: los puertos LPT1: a "
                          "LPT10: y COM1: a COM10:, un dispositivo de /dev, una cola de impresión "
                          "\\\\equipo\\impresora, WINDOWS:, WINDOWS2: y un archivo de la carpeta de impresión "
                          "(%3)")
        .arg(target, why, folder);
}

// True when `path` (canonical) is `folder` (canonical) or inside it.
bool inside(const QString& path, const QString& folder)
{
    // The slash is added so that /srv/print2 does not pass as being inside /srv/print. The root
    // folder already ends in one.
    return path == folder || path.startsWith(folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/'));
}

// A path with "." or ".." among its parts.
bool hasDotParts(const QString& path)
{
    const QStringList parts = path.split(QLatin1Char('/'));
    return parts.contains(QStringLiteral(".")) || parts.contains(QStringLiteral(".."));
}

// "LPT1" / "COM2" for a port name, with or without its colon, any case.
QString portKey(const QString& target)
{
    // The number starts at 1 and has no leading zero: "lpt1" and "LPT1:" both give the key LPT1,
    // while LPT0 gives the empty text, which means "not a port".
    static const QRegularExpression re(QStringLiteral("^(LPT|COM)([1-9][0-9]?):?$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(target);
    return m.hasMatch() ? m.captured(1).toUpper() + m.captured(2) : QString();
}

}  // namespace

QString portDevice(const QString& target)
{
    const QString key = portKey(target);
    if (key.isEmpty())
        return QString();
    // A device set by setPortDevice() wins over the built-in numbering.
    const auto it = g_portDevices.constFind(key);
    if (it != g_portDevices.constEnd())
        return *it;
    // Ports count from 1 and devices from 0: LPT1 becomes /dev/lp0 and COM2 becomes /dev/ttyS1.
    const int n = key.mid(3).toInt();
    return key.startsWith(QLatin1String("LPT")) ? QStringLiteral("/dev/lp%1").arg(n - 1)
                                                : QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

void setPortDevice(const QString& port, const QString& device)
{
    const QString key = portKey(port);
    if (key.isEmpty())
        return;
    // An empty device brings back the built-in one. Names that are not ports were ignored above.
    if (device.isEmpty())
        g_portDevices.remove(key);
    else
        g_portDevices.insert(key, device);
}

bool parsePrinterShare(const QString& target, QString* computer, QString* printer)
{
    if (!target.startsWith(QLatin1String("\\\\")))
        return false;
    // Exactly two non-empty parts are required, so \\pc\tickets passes, but \\pc and \\pc\a\b do
    // not. On failure the caller's strings stay untouched, and either pointer may be null.
    const QStringList parts = target.mid(2).split(QLatin1Char('\\'));
    if (parts.size() != 2 || parts[0].isEmpty() || parts[1].isEmpty())
        return false;
    if (computer)
        *computer = parts[0];
    if (printer)
        *printer = parts[1];
    return true;
}

bool isValidQueueName(const QString& name)
{
    // The name becomes an argument of the queue command, where a leading "-" could be read as an
    // option.
    if (name.isEmpty() || name.size() > 127 || name.startsWith(QLatin1Char('-')))
        return false;
    for (const QChar c : name) {
        if (!c.isPrint() || c.isSpace() || c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('#'))
            return false;
    }
    return true;
}

void setQueueCommand(const QString& program) { g_queueCommand = program.isEmpty() ? QStringLiteral("lp") : program; }
QString queueCommand() { return g_queueCommand; }
void setQueueTimeoutMs(int ms) { g_queueTimeoutMs = ms > 0 ? ms : 60000; }

void setFileFolder(const QString& folder) { g_fileFolder = folder; }

// The order of the tests matters: fixed names and ports come first, then shares, and only what
// remains is treated as a path. Nothing is opened or created here, so openFile() tests again what
// it really opened.
TargetCheck checkTarget(const QString& target)
{
    TargetCheck t;
    // Clears the path as well, so a refused result never carries a usable destination.
    const auto refuse = [&](const QString& why) {
        t.kind = TargetKind::Refused;
        t.path.clear();
        t.error = refusal(target, why);
        return t;
    };
    if (target.trimmed().isEmpty()) {
        t.error = QStringLiteral("No hay destino de impresión");
        return t;
    }
    if (target == kDefaultQueue) {
        t.kind = TargetKind::DefaultQueue;
        return t;
    }
    if (target == kPagePrinter) {
        t.kind = TargetKind::PagePrinter;
        return t;
    }
    // A port's device is taken as configured and does not go through the /dev and folder tests
    // below.
    if (const QString device = portDevice(target); !device.isEmpty()) {
        t.kind = TargetKind::Port;
        t.path = device;
        return t;
    }
    if (target.startsWith(QLatin1String("\\\\"))) {
        QString computer, printer;
        if (!parsePrinterShare(target, &computer, &printer))
            return refuse(QStringLiteral("una cola se escribe \\\\equipo\\impresora"));
        if (!isValidQueueName(printer))
            return refuse(QStringLiteral("nombre de cola no válido: %1").arg(printer));
        t.kind = TargetKind::Queue;
        // Only the queue name is kept: \\pc\tickets gives "tickets", and the computer part is not
        // used for sending.
        t.path = printer;
        return t;
    }
    // Has to come before the prefix test, since /dev/../tmp/x also starts with /dev/.
    if (hasDotParts(target))
        return refuse(QStringLiteral("la ruta lleva \".\" o \"..\""));

    if (target.startsWith(kDevices)) {
        // A device: a character device under /dev once links are followed,
        // or a name there not present yet (a printer not plugged in).
        const QFileInfo info(target);
        // exists() follows links and is false for a broken one, so isSymLink() is asked too. A
        // broken link then has no canonical path and is refused.
        if (info.exists() || info.isSymLink()) {
            struct stat st {};
            const QString real = info.canonicalFilePath();
            if (real.isEmpty() || !real.startsWith(kDevices)
                || ::stat(QFile::encodeName(real).constData(), &st) != 0 || !S_ISCHR(st.st_mode))
                return refuse(QStringLiteral("no es un dispositivo"));
        }
        t.kind = TargetKind::Device;
        t.path = target;
        return t;
    }

    // A file of the print folder, by its whole path.
    if (!QDir::isAbsolutePath(target))
        return refuse(QStringLiteral("no es un puerto, una cola ni una ruta completa"));
    if (g_fileFolder.isEmpty())
        return refuse(QStringLiteral("no es un puerto, un dispositivo ni una cola"));
    // Both the folder and the target's parent are resolved to canonical paths, so links among
    // their parts cannot make the comparison wrong.
    const QString folder = QFileInfo(g_fileFolder).canonicalFilePath();
    if (folder.isEmpty())
        return refuse(QStringLiteral("la carpeta de impresión %1 no existe").arg(g_fileFolder));
    const QFileInfo info(target);
    // The parent is resolved instead of the file, because the file may not exist yet.
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    if (parent.isEmpty() || !inside(parent, folder) || info.fileName().isEmpty())
        return refuse(QStringLiteral("no es un archivo de la carpeta de impresión"));
    if (info.isSymLink())
        return refuse(QStringLiteral("es un enlace"));
    t.path = QDir(parent).filePath(info.fileName());
    struct stat st {};
    // lstat() looks at the entry itself, not at what a link points to. If it fails, as for a new
    // file, the path is accepted and openFile() decides.
    if (::lstat(QFile::encodeName(t.path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return refuse(QStringLiteral("no es un archivo"));
        // A second hard link would mean that emptying this file also empties the one known by
        // another name, perhaps outside the folder.
        if (st.st_nlink > 1)
            return refuse(QStringLiteral("el archivo tiene otros nombres"));
    }
    t.kind = TargetKind::File;
    return t;
}

RawPrinter::RawPrinter() = default;

// Drops a queue job that was not closed. Bytes already written to a file or device stay there.
RawPrinter::~RawPrinter() { abort(); }

// Returns false so that callers can write "return fail(...)". The message is built before abort()
// runs, so closing the descriptor cannot change the errno it reports.
bool RawPrinter::fail(const QString& message)
{
    error_ = message;
    abort();
    return false;
}

bool RawPrinter::open(const QString& target)
{
    // Opening again abandons whatever was open, including an unsent queue job.
    abort();
    error_.clear();
    resolved_.clear();
    const TargetCheck t = checkTarget(target);
    switch (t.kind) {
    case TargetKind::Refused:
        return fail(t.error);
    case TargetKind::DefaultQueue:
    case TargetKind::PagePrinter:
        return fail(QStringLiteral("El destino %1 no se imprime en crudo").arg(target));
    case TargetKind::Queue:
        resolved_ = t.path;
        // The queue is not contacted yet; a missing or stopped queue shows up only in close().
        job_.clear();
        kind_ = Kind::Queue;
        return true;
    case TargetKind::Port:
    case TargetKind::Device:
    case TargetKind::File:
        resolved_ = t.path;
        return openFile(t);
    }
    return fail(t.error);
}

bool RawPrinter::openFile(const TargetCheck& t)
{
    const QByteArray path = QFile::encodeName(t.path);
    // A device is never created; a file is opened without following a
    // link and emptied only once it is known to be a plain file of one
    // name. A port is the installation's own device (or file).
    int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY;
    if (t.kind == TargetKind::File)
        flags |= O_CREAT | O_NOFOLLOW;
    else if (t.kind == TargetKind::Port && !t.path.startsWith(kDevices))
        flags |= O_CREAT;
    const int fd = ::open(path.constData(), flags, 0644);
    if (fd < 0)
        return fail(QStringLiteral("No se pudo abrir %1: %2").arg(resolved_, errnoText(errno)));
    // Stored before the checks so that fail() closes it through abort().
    fd_ = fd;
    struct stat st {};
    // Asks about the open descriptor, not the path, because the entry may have changed since
    // checkTarget() looked.
    if (::fstat(fd_, &st) != 0)
        return fail(QStringLiteral("No se pudo abrir %1: %2").arg(resolved_, errnoText(errno)));
    if (t.kind == TargetKind::Device && !S_ISCHR(st.st_mode))
        return fail(refusal(resolved_, QStringLiteral("no es un dispositivo")));
    if (t.kind == TargetKind::File && (!S_ISREG(st.st_mode) || st.st_nlink > 1))
        return fail(refusal(resolved_, QStringLiteral("no es un archivo propio de la carpeta de impresión")));
    // Opening with O_TRUNC would empty the file before the checks above. Devices have nothing to
    // empty.
    if (S_ISREG(st.st_mode) && ::ftruncate(fd_, 0) != 0)
        return fail(QStringLiteral("No se pudo vaciar %1: %2").arg(resolved_, errnoText(errno)));
    // Set last, so write() accepts bytes only after every check has passed.
    kind_ = Kind::File;
    return true;
}

bool RawPrinter::write(const QByteArray& bytes)
{
    switch (kind_) {
    case Kind::None:
        // Keeps an earlier error, so the first cause survives when the caller goes on writing
        // after a failure.
        if (error_.isEmpty())
            error_ = QStringLiteral("La impresora no está abierta");
        return false;
    case Kind::Queue:
        job_.append(bytes);
        return true;
    case Kind::File: {
        qint64 done = 0;
        // A write may take only part of the data: if 600 of 1000 bytes are taken, the next turn
        // offers the remaining 400. A signal only repeats the turn, and a result of 0 counts as an
        // input/output error instead of looping forever.
        while (done < bytes.size()) {
            const ssize_t n = ::write(fd_, bytes.constData() + done, size_t(bytes.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return fail(QStringLiteral("No se pudo escribir en %1: %2").arg(resolved_, errnoText(n < 0 ? errno : EIO)));
            done += n;
        }
        return true;
    }
    }
    return false;
}

bool RawPrinter::close()
{
    switch (kind_) {
    case Kind::None:
        if (error_.isEmpty())
            error_ = QStringLiteral("La impresora no está abierta");
        return false;
    case Kind::File: {
        const int fd = fd_;
        // Cleared before closing so that a later abort() does not close the same descriptor number
        // again.
        fd_ = -1;
        kind_ = Kind::None;
        // The system may report a delayed write error only at this point.
        if (::close(fd) != 0) {
            error_ = QStringLiteral("No se pudo escribir en %1: %2").arg(resolved_, errnoText(errno));
            return false;
        }
        return true;
    }
    case Kind::Queue: {
        // The job leaves the object first, so the printer is closed whatever happens next and a
        // failed job is not kept for another try.
        const QByteArray job = std::move(job_);
        job_.clear();
        kind_ = Kind::None;
        QProcess lp;
        lp.setStandardOutputFile(QProcess::nullDevice());
        // Arguments go as a list without a shell. For the queue "tickets" this runs lp -d tickets
        // -o raw, and the job follows on standard input.
        lp.start(g_queueCommand, {QStringLiteral("-d"), resolved_, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000)) {
            error_ = lp.error() == QProcess::FailedToStart
                         ? QStringLiteral("No se pudo enviar el trabajo a la cola %1: falta el programa de impresión "
                                          "%2 (paquete cups-client)")
                               .arg(resolved_, g_queueCommand)
                         : QStringLiteral("No se pudo enviar el trabajo a la cola %1: el programa de impresión %2 "
                                          "no arrancó")
                               .arg(resolved_, g_queueCommand);
            return false;
        }
        lp.write(job);
        // The end of input tells the command that the job is complete; without it the command
        // would keep waiting for data.
        lp.closeWriteChannel();
        // Blocks the calling thread for at most the configured timeout.
        if (!lp.waitForFinished(g_queueTimeoutMs)) {
            lp.kill();
            // Gives the killed process time to end before the QProcess object is destroyed.
            lp.waitForFinished(5000);
            error_ = QStringLiteral("La cola de impresión %1 no aceptó el trabajo a tiempo").arg(resolved_);
            return false;
        }
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            // The command's own error text is the reason shown; the exit code stands in when it
            // wrote none.
            QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (why.isEmpty())
                why = QStringLiteral("código de salida %1").arg(lp.exitCode());
            error_ = QStringLiteral("La cola de impresión %1 rechazó el trabajo: %2").arg(resolved_, why);
            return false;
        }
        return true;
    }
    }
    return false;
}

// May be called in any state, even twice. It leaves error_ and resolved_ alone, which lets fail()
// set the message before calling it.
void RawPrinter::abort()
{
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    job_.clear();
    kind_ = Kind::None;
}

}  // namespace print
