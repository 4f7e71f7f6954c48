#include "platform/ProcessTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {
// The state letter of /proc/<pid>/stat comes after the command name in parentheses, which may
// itself hold spaces and parentheses: the last ")" ends it.
bool isAlive(const QString& processDir)
{
    QFile stat(processDir + QLatin1String("/stat"));
    if (!stat.open(QIODevice::ReadOnly))
        return false; // ended while we looked
    const QByteArray line = stat.read(4096);
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0 || close + 2 >= line.size())
        return true;
    const char state = line.at(close + 2);
    return state != 'Z' && state != 'X';
}

void readExecutable(const QString& processDir, RunningProcess& process)
{
    // The exe link names the real file, but only for our own processes; other users' processes
    // still show their command line, whose first word is how the program was started.
    QString target = QFile::symLinkTarget(processDir + QLatin1String("/exe"));
    if (!target.isEmpty()) {
        static const QLatin1String deleted(" (deleted)");
        if (target.endsWith(deleted))
            target.chop(deleted.size());
        process.executable = target;
        process.pathKnown = true;
        return;
    }
    QFile cmdline(processDir + QLatin1String("/cmdline"));
    if (cmdline.open(QIODevice::ReadOnly)) {
        const QByteArray argv0 = cmdline.read(4096).split('\0').value(0);
        if (!argv0.isEmpty()) {
            process.executable = QString::fromLocal8Bit(argv0);
            return;
        }
    }
    QFile comm(processDir + QLatin1String("/comm"));
    if (comm.open(QIODevice::ReadOnly))
        process.executable = QString::fromLocal8Bit(comm.readAll().trimmed());
}
} // namespace

QList<RunningProcess> runningProcesses()
{
    QList<RunningProcess> result;
    const QDir proc(QStringLiteral("/proc"));
    const QStringList entries = proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        bool isPid = false;
        entry.toLongLong(&isPid);
        if (!isPid)
            continue;
        const QString processDir = proc.filePath(entry);
        struct stat info {};
        if (::stat(QFile::encodeName(processDir).constData(), &info) != 0)
            continue;
        RunningProcess process;
        process.user = info.st_uid;
        process.alive = isAlive(processDir);
        readExecutable(processDir, process);
        if (!process.executable.isEmpty())
            result.append(process);
    }
    return result;
}

QStringList runningExecutables()
{
    QStringList result;
    for (const RunningProcess& process : runningProcesses())
        if (process.alive)
            result.append(process.executable);
    return result;
}

uint currentUser() { return ::geteuid(); }

} // namespace platform
