#include "platform/print/RawPrinter.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>

namespace print {

namespace {

QString g_queueCommand = QStringLiteral("lp");
int g_queueTimeoutMs = 60000;
QHash<QString, QString> g_portDevices;

// "LPT1" / "COM2" for a port name, with or without its colon, any case.
QString portKey(const QString& target)
{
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
    const auto it = g_portDevices.constFind(key);
    if (it != g_portDevices.constEnd())
        return *it;
    const int n = key.mid(3).toInt();
    return key.startsWith(QLatin1String("LPT")) ? QStringLiteral("/dev/lp%1").arg(n - 1)
                                                : QStringLiteral("/dev/ttyS%1").arg(n - 1);
}

void setPortDevice(const QString& port, const QString& device)
{
    const QString key = portKey(port);
    if (key.isEmpty())
        return;
    if (device.isEmpty())
        g_portDevices.remove(key);
    else
        g_portDevices.insert(key, device);
}

bool parsePrinterShare(const QString& target, QString* computer, QString* printer)
{
    if (!target.startsWith(QLatin1String("\\\\")))
        return false;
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

RawPrinter::RawPrinter() = default;

RawPrinter::~RawPrinter() { abort(); }

bool RawPrinter::fail(const QString& message)
{
    error_ = message;
    abort();
    return false;
}

bool RawPrinter::open(const QString& target)
{
    abort();
    error_.clear();
    resolved_.clear();
    if (target.trimmed().isEmpty())
        return fail(QStringLiteral("No printer target is set"));

    if (target.startsWith(QLatin1String("\\\\"))) {
        QString computer, printer;
        if (!parsePrinterShare(target, &computer, &printer))
            return fail(QStringLiteral("Not a printer share (\\\\computer\\printer): %1").arg(target));
        if (!isValidQueueName(printer))
            return fail(QStringLiteral("Not a valid print queue name: %1").arg(printer));
        resolved_ = printer;
        job_.clear();
        kind_ = Kind::Queue;
        return true;
    }

    const QString device = portDevice(target);
    resolved_ = device.isEmpty() ? target : device;
    file_ = std::make_unique<QFile>(resolved_);
    if (!file_->open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        const QString why = file_->errorString();
        file_.reset();
        return fail(QStringLiteral("Cannot open %1: %2").arg(resolved_, why));
    }
    kind_ = Kind::File;
    return true;
}

bool RawPrinter::write(const QByteArray& bytes)
{
    switch (kind_) {
    case Kind::None:
        if (error_.isEmpty())
            error_ = QStringLiteral("The printer is not open");
        return false;
    case Kind::Queue:
        job_.append(bytes);
        return true;
    case Kind::File: {
        qint64 done = 0;
        while (done < bytes.size()) {
            const qint64 n = file_->write(bytes.constData() + done, bytes.size() - done);
            if (n <= 0)
                return fail(QStringLiteral("Cannot write to %1: %2").arg(resolved_, file_->errorString()));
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
            error_ = QStringLiteral("The printer is not open");
        return false;
    case Kind::File: {
        const bool flushed = file_->flush();
        file_->close();
        const bool ok = flushed && file_->error() == QFileDevice::NoError;
        const QString why = file_->errorString();
        file_.reset();
        kind_ = Kind::None;
        if (!ok)
            error_ = QStringLiteral("Cannot write to %1: %2").arg(resolved_, why);
        return ok;
    }
    case Kind::Queue: {
        const QByteArray job = std::move(job_);
        job_.clear();
        kind_ = Kind::None;
        QProcess lp;
        lp.setStandardOutputFile(QProcess::nullDevice());
        lp.start(g_queueCommand, {QStringLiteral("-d"), resolved_, QStringLiteral("-o"), QStringLiteral("raw")});
        if (!lp.waitForStarted(10000)) {
            error_ = QStringLiteral("Cannot start %1: %2").arg(g_queueCommand, lp.errorString());
            return false;
        }
        lp.write(job);
        lp.closeWriteChannel();
        if (!lp.waitForFinished(g_queueTimeoutMs)) {
            lp.kill();
            lp.waitForFinished(5000);
            error_ = QStringLiteral("The print queue %1 did not accept the job in time").arg(resolved_);
            return false;
        }
        if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
            QString why = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
            if (why.isEmpty())
                why = QStringLiteral("exit code %1").arg(lp.exitCode());
            error_ = QStringLiteral("The print queue %1 refused the job: %2").arg(resolved_, why);
            return false;
        }
        return true;
    }
    }
    return false;
}

void RawPrinter::abort()
{
    if (file_) {
        file_->close();
        file_.reset();
    }
    job_.clear();
    kind_ = Kind::None;
}

}  // namespace print
