// Files as a test sees them: a file's bytes, and the files this process
// holds open (to check that a printer target was released).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

namespace testing_support {

// The file's bytes; "<missing>" when it cannot be read.
inline QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A golden file of a test folder: tests/<folder>/golden/<name>.
inline QByteArray readGolden(const char* folder, const char* name)
{
    return readFile(QStringLiteral(MORVIK_SOURCE_DIR "/tests/") + QLatin1String(folder) + QStringLiteral("/golden/") +
                    QLatin1String(name));
}

// The paths this process holds open (what /proc/self/fd points at).
inline QStringList openFiles()
{
    QStringList out;
    const QDir fd(QStringLiteral("/proc/self/fd"));
    for (const QString& e : fd.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        out << QFileInfo(fd.filePath(e)).symLinkTarget();
    return out;
}

}  // namespace testing_support
