/*
 * Finds the folder where the program keeps its files and counts the running copies that would
 * share it. ProgramFolder caches ChooseProgramFolder's answer unless a test override is set. The
 * counting functions compare the base names from ProcessBaseName, and CountCopiesSharingFolder
 * also compares the resolved folders of platform's process list.
 */
#include "common/ProgramFolder.h"

#include "common/TextRoutines.h"
#include "platform/ProcessTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {
// A function-local static, so the override lives from first use and needs no order of
// initialisation between files.
QString& overriddenFolder()
{
    static QString folder;
    return folder;
}

QString withDelimiter(QString folder)
{
    SetTrailingDelimiter(folder, u'/', true);
    return folder;
}
} // namespace

QString ChooseProgramFolder(const QString& executableFolder)
{
    const QFileInfo info(executableFolder);
    // The executable's folder must both exist as a folder and be writable; otherwise the user's
    // data folder is used.
    if (info.isDir() && info.isWritable())
        return withDelimiter(executableFolder);
    const QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(dataFolder);
    return withDelimiter(dataFolder);
}

QString ProgramFolder()
{
    const QString& overridden = overriddenFolder();
    if (!overridden.isEmpty())
        return overridden;
    // Every file path of the program goes through here many times a second; the folder cannot
    // change while the program runs.
    static QString folder;
    // Without an application object the folder stays empty and is looked up again on the next
    // call, so a call made too early returns "" rather than caching a wrong value.
    if (folder.isEmpty() && QCoreApplication::instance())
        folder = ChooseProgramFolder(QCoreApplication::applicationDirPath());
    return folder;
}

QString ProgramFile(const QString& fileName) { return ProgramFolder() + fileName; }

QString ProgramExeName(bool fullPath)
{
    const QString path = QCoreApplication::applicationFilePath();
    return fullPath ? path : FileNameOf(path);
}

QString ProcessBaseName(const QString& path)
{
    // On Linux an executable has no extension, so a dot in a folder name must not cut the path:
    // "/opt/vermelo.d/vermelo" would otherwise name every program of "/opt" alike.
    const qsizetype folderEnd = qMax(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    // With no delimiter folderEnd is -1 and the whole text is the name: "C:\Prog\Vermelo.EXE"
    // gives "vermelo", "vermelo" stays "vermelo".
    QStringView name = QStringView(path).sliced(folderEnd + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0)
        name.truncate(dot);
    return QLocale().toLower(name.toString());
}

int CountProcessesLike(const QString& path)
{
    const QString baseName = ProcessBaseName(path);
    int count = 0;
    const QStringList executables = platform::runningExecutables();
    for (const QString& executable : executables) {
        if (ProcessBaseName(executable) == baseName)
            ++count;
    }
    return count;
}

namespace {
// The folder of an executable path as one text, links resolved where the path can be followed.
QString canonicalFolderOf(const QString& executable)
{
    const QFileInfo info(executable);
    const QString canonical = info.canonicalFilePath();
    // When the path cannot be resolved (a file that has gone, or no access) the absolute path
    // stands in, so folders still compare as cleaned text.
    return QDir::cleanPath(QFileInfo(canonical.isEmpty() ? info.absoluteFilePath() : canonical).path());
}
} // namespace

int CountCopiesSharingFolder(const QString& executablePath, bool perUserFolder)
{
    const QString baseName = ProcessBaseName(executablePath);
    const QString folder = canonicalFolderOf(executablePath);
    const uint user = platform::currentUser();
    int count = 0;
    const QList<platform::RunningProcess> processes = platform::runningProcesses();
    for (const platform::RunningProcess& process : processes) {
        if (!process.alive || ProcessBaseName(process.executable) != baseName)
            continue;
        if (perUserFolder && process.user != user)
            continue;
        // A relative executable whose full path is unknown cannot be placed in a folder, so it is
        // not excluded and counts on its name alone.
        const bool folderKnown = process.pathKnown || QFileInfo(process.executable).isAbsolute();
        if (folderKnown && canonicalFolderOf(process.executable) != folder)
            continue;
        ++count;
    }
    return count;
}

int RunningCopies()
{
    const QString executable = ProgramExeName(true);
    const bool perUserFolder =
        QDir::cleanPath(ProgramFolder()) != QDir::cleanPath(QFileInfo(executable).absolutePath());
    // The list may miss this very process, so the count never drops below 1.
    return qMax(1, CountCopiesSharingFolder(executable, perUserFolder));
}

void OverrideProgramFolder(const QString& folder)
{
    // A non-empty override gets its trailing delimiter, just as ProgramFolder's own answer does.
    overriddenFolder() = folder.isEmpty() ? QString() : withDelimiter(folder);
}
