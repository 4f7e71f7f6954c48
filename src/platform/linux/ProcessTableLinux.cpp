#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace platform {
namespace {
QString executableOf(const QString& processDir)
{
    // The exe link names the real file, but only for our own processes; other users' processes
    // still show their command line, whose first word is how the program was started.
    QString target = QFile::symLinkTarget(processDir + QLatin1String("/exe"));
    if (!target.isEmpty()) {
        static const QLatin1String deleted(" (deleted)");
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        return target;
    }
    QFile cmdline(processDir + QLatin1String("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray argv0 = cmdline.read(4096).split('\0').value(0);
        if (!argv0.isEmpty())
            return QString::fromLocal8Bit(argv0);
    }
    QFile comm(processDir + QLatin1String("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        return QString::fromLocal8Bit(comm.readAll().trimmed());
    return {};
}
} // namespace

QStringList runningExecutables()
{
    QStringList result;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString executable = executableOf(proc.filePath(entry));
        if (!executable.isEmpty())
            result.append(executable);
    }
    return result;
}

} // namespace platform
