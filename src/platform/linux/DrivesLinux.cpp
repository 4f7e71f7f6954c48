/*
 * Lists the folders that stand for drives: the root folder first, then the subfolders of
 * media/<user>/, run/media/<user>/ and mnt/ under it, each ending in a slash, at most 24 in all
 * counting the root. Tests move the root with overrideDriveRootFolder.
 */
#include "platform/Drives.h"

#include <QDir>
#include <pwd.h>
#include <unistd.h>

namespace {

constexpr int MaxDrives = 24; // C to Z

QString& rootFolder()
{
    static QString folder = QStringLiteral("/");
    return folder;
}

QString userName()
{
    // The password database names the user and USER is the fallback; with neither, the media
    // folders are skipped.
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_name)
        return QString::fromLocal8Bit(entry->pw_name);
    return qEnvironmentVariable("USER");
}

void appendMounts(QStringList& roots, const QString& parent)
{
    const QDir dir(parent);
    const QStringList names = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (roots.size() >= MaxDrives)
            return;
        roots.append(parent + name + QLatin1Char('/'));
    }
}

} // namespace

namespace platform {

QStringList driveRoots()
{
    const QString& root = rootFolder();
    QStringList roots{root};
    const QString user = userName();
    if (!user.isEmpty()) {
        appendMounts(roots, root + QStringLiteral("media/") + user + QLatin1Char('/'));
        appendMounts(roots, root + QStringLiteral("run/media/") + user + QLatin1Char('/'));
    }
    appendMounts(roots, root + QStringLiteral("mnt/"));
    return roots;
}

bool pathsHaveDriveLetters() { return false; }

void overrideDriveRootFolder(const QString& folder)
{
    // Example: "/tmp/x" becomes "/tmp/x/" and "" becomes "/".
    QString root = folder.isEmpty() ? QStringLiteral("/") : folder;
    if (!root.endsWith(QLatin1Char('/')))
        root.append(QLatin1Char('/'));
    rootFolder() = root;
}

} // namespace platform
