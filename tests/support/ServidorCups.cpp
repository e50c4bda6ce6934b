/*
 * Runs a private cupsd for a test and lets lpadmin create queues on it whose jobs end up in plain
 * files. iniciar builds the folder tree and configuration, launches the daemon, points CUPS_SERVER
 * at its socket and waits for that socket to appear. agregarCola must come after it, because
 * lpadmin finds the server through that variable, inherited from this process. The destructor
 * stops the daemon and puts the variable back. Failures are reported as false with a text in
 * porque, which means something only then.
 */
#include "support/ServidorCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

namespace testing_support {

namespace {

// Full path of a program, or an empty string when it is found neither on PATH nor in the two sbin
// folders. An ordinary account's PATH often leaves those folders out, and cupsd and lpadmin are
// commonly installed there.
QString programa(const QString& nombre)
{
    QString p = QStandardPaths::findExecutable(nombre);
    if (p.isEmpty())
        p = QStandardPaths::findExecutable(nombre, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    return p;
}

bool escribir(const QString& ruta, const QString& texto, QFileDevice::Permissions permisos = {})
{
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(texto.toUtf8()) < 0)
        return false;
    f.close();
    // Without permisos the file keeps the mode it was created with. With them the mode is set
    // exactly, whatever the umask, and a failure to set it counts as a failed write.
    return permisos == QFileDevice::Permissions{} || f.setPermissions(permisos);
}

// Runs a client program of the server; its output when it fails.
bool correr(const QString& nombre, const QStringList& args, QString* porque)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(programa(nombre), args);
    // waitForFinished is also false when the program could not be started, so a missing client
    // ends here too, with errorString giving the cause. A program still running after 20 s counts
    // as failed.
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        *porque = nombre + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()).trimmed() + p.errorString();
        return false;
    }
    return true;
}

}  // namespace

ServidorCups::~ServidorCups()
{
    if (cupsd_.state() != QProcess::NotRunning) {
        // A polite stop first, and a kill only after 10 s. The process has to be gone before the
        // members are destroyed, since dir_ then removes the folder it works in.
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    // Set only once iniciar has changed CUPS_SERVER, so a start that failed earlier leaves the
    // environment alone. habiaServidor_ tells a variable that was set but empty from one that was
    // not set.
    if (iniciado_) {
        if (habiaServidor_)
            qputenv("CUPS_SERVER", servidorAntes_);
        else
            qunsetenv("CUPS_SERVER");
    }
}

bool ServidorCups::iniciar(QString* porque)
{
    const QString cupsd = programa(QStringLiteral("cupsd"));
    if (cupsd.isEmpty()) {
        *porque = QStringLiteral("cupsd is not installed (package cups-daemon)");
        return false;
    }
    if (!dir_.isValid()) {
        *porque = QStringLiteral("no temporary folder");
        return false;
    }
    // QTemporaryDir makes its folder for the owner only. Mode 0755 lets processes of other
    // accounts reach the socket and files inside.
    QFile::setPermissions(dir_.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                           | QFileDevice::ReadGroup | QFileDevice::ExeGroup
                                           | QFileDevice::ReadOther | QFileDevice::ExeOther);
    // mkpath creates the parents too, so "bin/backend" also makes the bin folder that the links
    // below are placed in.
    for (const char* d : {"spool", "tmp", "cache", "state", "log", "bin/backend"})
        QDir(dir_.path()).mkpath(QLatin1String(d));
    // The system's filters and helpers, and a device of our own: a backend
    // of mode 0700 runs as the server's owner and writes each job, raw, to
    // the file its address names.
    for (const char* d : {"filter", "daemon", "notifier", "monitor"})
        QFile::link(QStringLiteral("/usr/lib/cups/") + QLatin1String(d), ruta(QStringLiteral("bin/")) + QLatin1String(d));
    // The chain stops at the first file that fails. The backend run without arguments lists its
    // device; with a sixth argument it reads the job from that file, otherwise from standard
    // input. It writes to a .part file and renames it, so a test that sees the output file sees a
    // whole job. For captura:/tmp/a the job goes to /tmp/a.part, then /tmp/a, replacing the job
    // before it.
    const bool ok =
        escribir(ruta(QStringLiteral("bin/backend/captura")),
                 QStringLiteral("#!/bin/sh\n"
                                "[ $# -eq 0 ] && { echo 'direct captura \"Unknown\" \"Captura\"'; exit 0; }\n"
                                "out=\"${DEVICE_URI#captura:}\"\n"
                                "if [ -n \"$6\" ]; then cat \"$6\" > \"$out.part\"; else cat > \"$out.part\"; fi\n"
                                "mv \"$out.part\" \"$out\"\n"),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner)
        && escribir(ruta(QStringLiteral("cups-files.conf")),
                    QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/tmp\nCacheDir %1/cache\n"
                                   "StateDir %1/state\nServerBin %1/bin\nDataDir /usr/share/cups\n"
                                   "AccessLog %1/log/access_log\nErrorLog %1/log/error_log\nPageLog %1/log/page_log\n"
                                   "Sandboxing Relaxed\n")
                        .arg(dir_.path()))
        && escribir(ruta(QStringLiteral("cupsd.conf")),
                    QStringLiteral("Listen %1/cups.sock\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                   "DefaultAuthType None\n"
                                   "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                                   "<Policy default>\n  <Limit All>\n    Order deny,allow\n  </Limit>\n</Policy>\n")
                        .arg(dir_.path()));
    if (!ok) {
        *porque = QStringLiteral("cannot write the server's files in %1").arg(dir_.path());
        return false;
    }

    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    // With -f the daemon stays in the foreground, so cupsd_ remains the server itself and the
    // destructor's terminate and kill reach it.
    cupsd_.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), ruta(QStringLiteral("cupsd.conf")),
                         QStringLiteral("-s"), ruta(QStringLiteral("cups-files.conf"))});
    if (!cupsd_.waitForStarted(10000)) {
        *porque = QStringLiteral("cupsd did not start: ") + cupsd_.errorString();
        return false;
    }
    habiaServidor_ = qEnvironmentVariableIsSet("CUPS_SERVER");
    servidorAntes_ = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", QFile::encodeName(ruta(QStringLiteral("cups.sock"))));
    // Set before the wait, so the destructor restores CUPS_SERVER even when the server never
    // listens.
    iniciado_ = true;
    // Listening once its socket is there.
    const QDeadlineTimer limite(20000);
    while (!limite.hasExpired()) {
        if (cupsd_.state() == QProcess::NotRunning) {
            QFile log(ruta(QStringLiteral("log/error_log")));
            *porque = QStringLiteral("cupsd stopped: ") + QString::fromLocal8Bit(cupsd_.readAll()).trimmed()
                      + (log.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(log.readAll()).right(2000) : QString());
            return false;
        }
        if (QFile::exists(ruta(QStringLiteral("cups.sock"))))
            return true;
        QThread::msleep(100);
    }
    *porque = QStringLiteral("cupsd did not listen within 20 s");
    return false;
}

bool ServidorCups::agregarCola(const QString& nombre, const QString& salida, QString* porque)
{
    // The first request may come while the server still settles.
    const QDeadlineTimer limite(10000);
    // Tries at least once. Each failure overwrites porque, so the caller gets the last reason. The
    // limit is checked between tries only, and one try may itself last up to 20 s.
    do {
        // The -E stands after -p on purpose: there it enables the queue and makes it accept jobs,
        // while before it would ask for encryption.
        if (correr(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), nombre, QStringLiteral("-v"), QStringLiteral("captura:") + salida,
                    QStringLiteral("-E")},
                   porque))
            return true;
        QThread::msleep(200);
    } while (!limite.hasExpired());
    return false;
}

}  // namespace testing_support
