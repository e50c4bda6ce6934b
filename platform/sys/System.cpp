/*
 * Gives the computer's name and passes web addresses and programs to the system, unless a global
 * override or hook stands in. The checks come before the hooks, so a hook sees only what the
 * system would have been given. An address given as text becomes a QUrl and then passes the same
 * checks as one given as a QUrl.
 */
#include "platform/sys/System.h"

#include <QDesktopServices>
#include <QProcess>
#include <QSysInfo>

namespace sys {

namespace {
// An empty optional means no override; an empty string would be answered as the name.
std::optional<QString> g_computerName;
OpenAddressHook g_openAddressHook;
StartProgramHook g_startProgramHook;
}  // namespace

QString computerName()
{
    if (g_computerName)
        return *g_computerName;
    return QSysInfo::machineHostName();
}

void setComputerNameOverride(std::optional<QString> name) { g_computerName = std::move(name); }
void setOpenAddressHook(OpenAddressHook hook) { g_openAddressHook = std::move(hook); }
void setStartProgramHook(StartProgramHook hook) { g_startProgramHook = std::move(hook); }

bool openAddress(const QUrl& address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https"))
        return false;
    if (g_openAddressHook)
        return g_openAddressHook(address);
    return QDesktopServices::openUrl(address);
}

bool openAddress(const QString& address)
{
    const QString text = address.trimmed();
    if (text.isEmpty())
        return false;
    QUrl url(text, QUrl::StrictMode);
    if (url.scheme().isEmpty())
        url = QUrl(QStringLiteral("http://") + text, QUrl::StrictMode);
    return openAddress(url);
}

bool startProgram(const QString& program, const QStringList& arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    if (g_startProgramHook)
        return g_startProgramHook(program, arguments);
    return QProcess::startDetached(program, arguments);
}

}  // namespace sys
