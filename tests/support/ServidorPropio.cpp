/*
 * Controls a separate MariaDB server through scripts/db.sh, so a test can crash it and bring it
 * back. The constructor settles folder and port, then arrancar starts the server and changes its
 * log timer. matar finds the process through the pid file, waits out the minimum running time kept
 * in arranque_, kills it and polls until it is gone. After that arrancar may be called again.
 * Failures are thrown as std::runtime_error, except in the destructor.
 */
#include "support/ServidorPropio.h"

#include "support/TestDb.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <signal.h>

#include <stdexcept>

namespace testing_support {

namespace {

// Whether the process runs (a zombie no parent has reaped yet does not).
bool Vive(qint64 pid)
{
    // Zero and negative values would make kill address process groups, so they are refused first.
    // Signal 0 delivers nothing and only tests that the process can be reached.
    if (pid <= 0 || ::kill(static_cast<pid_t>(pid), 0) != 0)
        return false;
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray texto = stat.readAll();
    // The name in parentheses may itself contain a parenthesis, hence the last one. The state
    // letter follows after a space: in "412 (mariadbd) S" the parenthesis is at 13 and the S at
    // 15.
    const qsizetype fin = texto.lastIndexOf(')');
    return fin < 0 || fin + 2 >= texto.size() || texto.at(fin + 2) != 'Z';
}

}  // namespace

ServidorPropio::ServidorPropio()
{
    carpeta_ = qEnvironmentVariable("MORVIK_TEST_DB_DIR", QStringLiteral(MORVIK_SOURCE_DIR "/.mariadb-test")) +
               QStringLiteral("-caidas");
    // With the test server on its default port 3398 this gives 3408.
    port_ = qEnvironmentVariableIsSet("MORVIK_TEST_CAIDAS_PORT") ? qEnvironmentVariableIntValue("MORVIK_TEST_CAIDAS_PORT")
                                                                  : serverPort() + 10;
    arrancar();
}

ServidorPropio::~ServidorPropio()
{
    try {
        // An exception leaving a destructor would end the program, so a failed stop is dropped.
        script(QStringLiteral("stop"));
    } catch (const std::exception&) {
    }
}

void ServidorPropio::script(const QString& orden)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral(MORVIK_SOURCE_DIR "/scripts/db.sh"), {orden, carpeta_, QString::number(port_)});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error(QStringLiteral("scripts/db.sh %1 %2 %3 failed: %4")
                                     .arg(orden, carpeta_)
                                     .arg(port_)
                                     .arg(QString::fromUtf8(p.readAll()))
                                     .toStdString());
}

qint64 ServidorPropio::pid() const
{
    QFile f(carpeta_ + QStringLiteral("/mysqld.pid"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const qint64 p = QString::fromLatin1(f.readAll()).trimmed().toLongLong();
    // A killed server leaves its pid file behind, so the number counts only while that process
    // lives. Text that is not a number reads as 0.
    return Vive(p) ? p : 0;
}

void ServidorPropio::arrancar()
{
    script(QStringLiteral("start"));
    // Taken after the script returns, so the 3 s are counted from a moment no earlier than the
    // real start.
    arranque_ = QDateTime::currentMSecsSinceEpoch();
    // The log is written out by a commit only, never by the once-a-second
    // timer: a value a sequence gave to a transaction that never committed
    // is lost with a crash every time, not only within that second.
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // SET GLOBAL does not outlive the server, so this is repeated at every start. The client
    // accepts --no-defaults only as its first option; it keeps personal option files from changing
    // the connection.
    p.start(QStringLiteral("mariadb"), {QStringLiteral("--no-defaults"),
                                        QStringLiteral("--socket=") + carpeta_ + QStringLiteral("/mysqld.sock"),
                                        QStringLiteral("-uroot"), QStringLiteral("-e"),
                                        QStringLiteral("SET GLOBAL innodb_flush_log_at_timeout = 2700")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        throw std::runtime_error("ServidorPropio: cannot set the server's log timer: " + p.readAll().toStdString());
}

void ServidorPropio::esperarArranque() const
{
    // Started at 10000 and asked at 11200, this leaves 1800 ms to sleep; from 13000 on nothing is
    // left.
    const qint64 falta = arranque_ + 3000 - QDateTime::currentMSecsSinceEpoch();
    if (falta > 0)
        QThread::msleep(static_cast<unsigned long>(falta));
}

void ServidorPropio::matar()
{
    const qint64 p = pid();
    if (p == 0)
        throw std::runtime_error("ServidorPropio::matar: the server is not running");
    // Waits only after the pid check, so a server that is not running is reported at once.
    esperarArranque();
    ::kill(static_cast<pid_t>(p), SIGKILL);
    QElapsedTimer reloj;
    reloj.start();
    // Not our child (the script started it in the background): gone once
    // signal 0 no longer reaches it.
    while (Vive(p)) {
        if (reloj.elapsed() > 10000)
            throw std::runtime_error("ServidorPropio::matar: the server outlived kill -9");
        QThread::msleep(20);
    }
}

}  // namespace testing_support
