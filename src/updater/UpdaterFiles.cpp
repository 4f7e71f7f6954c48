/*
 * Derives the updater's local path, its download name on the web and the web folders below the
 * maker's site. MakeDownloadPaths combines them into one web address and one local path.
 */
#include "updater/UpdaterFiles.h"

#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "common/TextRoutines.h"
#include "platform/SharedFile.h"

#include <QDir>

QString UpdaterFileName() { return QStringLiteral("netrenew.exe"); }

QString UpdaterFilePath() { return ProgramFile(UpdaterFileName()); }

QString SignaturePathOf(const QString& filePath) { return filePath + QStringLiteral(".sig"); }

void MakeExecutable(const QString& path) { platform::makeExecutable(path); }

QString DownloadNameOf(const QString& fileName)
{
    // Only the last letter is cut: NETRENEW.EXE becomes NETRENEW.EX, while netrenew.txt stays as
    // it is.
    return ExtensionOf(fileName).toLower() == u"exe" ? fileName.chopped(1) : fileName;
}

QString DefaultUpdaterFolder() { return MakerSiteAddress() + QStringLiteral("/my_program/netrenew"); }

QString DefaultProgramWebFolder() { return MakerSiteAddress() + QStringLiteral("/my_program/vermelo"); }

DownloadPaths MakeDownloadPaths(const QString& folder, const QString& name, const QString& localPath)
{
    QString address = folder.isEmpty() ? DefaultUpdaterFolder() : folder;
    // The folder ends in a single slash before the download name is appended.
    SetTrailingDelimiter(address, u'/', true);
    const QString fileName = name.isEmpty() ? UpdaterFileName() : name;

    QString local = localPath.isEmpty() ? fileName : localPath;
    // Backslashes become slashes, and a second character ':' counts as a drive, so C:/x stays as
    // given, while x/y and x\y both land inside the program folder.
    local.replace(u'\\', u'/');
    const bool hasDrive = local.size() > 1 && local.at(1) == u':';
    if (!hasDrive && QDir::isRelativePath(local))
        local.prepend(ProgramFolder());
    return {address + DownloadNameOf(fileName), local};
}
