/*
 * Converts paths between relative and full forms against the program folder, resolves the "?:"
 * drive placeholder by trying drive letters, creates folder chains and lists files. Work is done
 * on the "\" delimited files' form (PortablePath, then withBackslashes), and NativePath turns a
 * path back into the system's form only where the disk is touched. WalkFiles starts the recursive
 * walk helper, which shares one Walk record of visited canonical folders and callbacks across the
 * whole descent. ListFiles drives WalkFiles with a callback that builds its text line by line and
 * one that keeps the windows responsive.
 */
#include "common/FileSearch.h"

#include "common/PortablePath.h"
#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"
#include "platform/Drives.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSet>

namespace {

// The letters C to Z are 24 drives, tried in that order from the first.
constexpr int DriveCount = 24; // C to Z

// The text up to and including the next "\", or the whole text when there is none.
QStringView firstSegment(QStringView path)
{
    // The "\" stays in the segment, so a folder "Mus\" never matches a last name "Mus" when two
    // paths are compared segment by segment.
    const qsizetype k = path.indexOf(u'\\');
    return k < 0 ? path : path.left(k + 1);
}

QString withBackslashes(QString text)
{
    text.replace(u'/', u'\\');
    return text;
}

// The callbacks are held by reference, so a Walk must not outlive the WalkFiles call that made it;
// seen holds the canonical path of each folder already walked.
struct Walk {
    bool recursive;
    QSet<QString> seen;
    const std::function<void(const QString&, const QFileInfo&)>& onFile;
    const std::function<void()>& beforeFolder;
};

// nativeFolder is what is read from disk; folder is the same place in the files' form, handed to
// the callback.
void walk(const QString& nativeFolder, const QString& folder, Walk& how)
{
    const QDir dir(nativeFolder);
    const QString canonical = dir.canonicalPath();
    // An empty canonical path means the folder is gone or cannot be resolved, so it is skipped.
    if (canonical.isEmpty() || how.seen.contains(canonical))
        return;
    how.seen.insert(canonical);
    if (how.beforeFolder)
        how.beforeFolder();
    const QDir::Filters hidden = QDir::Hidden | QDir::System;
    const QFileInfoList files = dir.entryInfoList(QDir::Files | hidden, QDir::Unsorted);
    for (const QFileInfo& file : files)
        how.onFile(folder, file);
    if (!how.recursive)
        return;
    const QFileInfoList folders =
        dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | hidden, QDir::Unsorted);
    // A subfolder's form is the parent's plus its name and "\", so every folder passed on keeps
    // its trailing delimiter.
    for (const QFileInfo& sub : folders)
        walk(sub.filePath(), folder + sub.fileName() + u'\\', how);
}

} // namespace

QString MakeRelativePath(const QString& path, const QString& base)
{
    if (path.isEmpty())
        return QString();
    QString p = withBackslashes(PortablePath(path));
    // Against the program folder rather than the executable's own, which differ in a system-wide
    // install: ExpandRelativePath reads the path back against the program folder.
    QString b = withBackslashes(PortablePath(base.isEmpty() ? ProgramFile(ProgramExeName(false)) : base));
    if (p == b)
        return QStringLiteral(".\\") + FileNameOf(p, true);
    // A different first character, such as another drive letter, cannot be reached by climbing, so
    // the whole path is returned; the comparison is exact, so letter case counts.
    if (b.isEmpty() || p[0] != b[0])
        return p;
    // Drops whole leading segments shared by both paths, stopping at the first that differs or
    // when the path runs out.
    for (;;) {
        const QStringView segment = firstSegment(p);
        if (segment.isEmpty() || segment != firstSegment(b))
            break;
        const qsizetype length = segment.size();
        p.remove(0, length);
        b.remove(0, length);
    }
    b = FolderOf(b);
    // Each "\" left in the base's folder is one folder to climb out of, each written as "..\".
    const qsizetype climbs = b.count(u'\\');
    p.prepend(QStringLiteral("..\\").repeated(climbs));
    // A path that climbs starts with "..", so only one that climbs nothing gets ".\" in front.
    if (!p.startsWith(u'.'))
        p.prepend(QStringLiteral(".\\"));
    return p;
}

QString ExpandRelativePath(const QString& relativePath, const QString& base)
{
    if (relativePath.isEmpty())
        return QString();
    QString r = withBackslashes(relativePath);
    // Leading "\" are dropped, so "\Music\a.mid" reads as relative to the base.
    while (r.startsWith(u'\\'))
        r.remove(0, 1);
    // The blank makes a base that ends with its delimiter look like a file inside that folder, so
    // FolderOf keeps the folder itself; any other base loses its last name.
    QString b = FolderOf(PortablePath(base.isEmpty() ? ProgramFolder() : base) + u' ');
    // "." segments vanish and ".." climbs one folder; a name that merely starts with a dot, such
    // as ".hidden", stops the loop and is kept.
    while (r.startsWith(u'.')) {
        const qsizetype k = r.indexOf(u'\\');
        const QString segment = k < 0 ? r : r.left(k);
        if (segment == QStringLiteral(".")) {
            r.remove(0, k < 0 ? r.size() : k + 1);
        } else if (segment == QStringLiteral("..")) {
            r.remove(0, k < 0 ? r.size() : k + 1);
            b = FolderOf(b);
            if (b.isEmpty())
                return QString();
        } else {
            break;
        }
    }
    return b + r;
}

QString ResolveDrivePlaceholder(const QString& path)
{
    // The drive roots are read anew on each call.
    return ResolveDrivePlaceholder(path, platform::driveRoots());
}

QString ResolveDrivePlaceholder(const QString& path, const QStringList& driveRoots)
{
    if (path.isEmpty())
        return QString();
    // A path the user typed in the system's own form is the same file in the files' form.
    const QString p = PortablePath(path);
    // A path starting with "\" gets a "." in front, so it is expanded against the program folder
    // like ".\".
    QString w = p.startsWith(u'\\') ? u'.' + p : p;
    if (w.startsWith(u'.')) {
        const QString expanded = ExpandRelativePath(w, ProgramFolder());
        // When the path climbs above the root, the path as given is returned.
        return expanded.isEmpty() ? p : expanded;
    }
    // "?:\Music\a.mp3": the first character is no letter, so it is removed, leaving
    // ":\Music\a.mp3" for each drive letter to be put in front of.
    if (w.mid(1, 2) == QStringLiteral(":\\")) {
        const QChar first = w[0];
        if ((first >= u'A' && first <= u'Z') || (first >= u'a' && first <= u'z'))
            return p;
        w.remove(0, 1);
    }
    for (int drive = 0; drive < DriveCount; ++drive) {
        const QString candidate = QChar(u'C' + drive) + w;
        const QString native = NativePath(candidate, driveRoots);
        // NativePath gives an empty path for a drive that is not among the roots; the first drive
        // where the candidate is a file wins.
        if (!native.isEmpty() && QFileInfo(native).isFile())
            return candidate;
    }
    return p;
}

bool ForceFolders(const QString& folder)
{
    QString path = NativePath(folder);
    SetTrailingDelimiter(path, u'/', false);
    if (path.isEmpty())
        return false;
    QDir dir;
    // Starting at 1 skips a leading "/", so the root itself is never made; failures of the folders
    // on the way are ignored.
    for (qsizetype i = 1; i < path.size(); ++i) {
        if (path[i] == u'/')
            dir.mkdir(path.left(i));
    }
    // Only this last mkdir decides the result, so an existing folder gives false.
    return dir.mkdir(path);
}

qint64 FileSizeOf(const QString& path)
{
    const QString native = NativePath(path);
    if (native.isEmpty())
        return -1;
    const QFileInfo info(native);
    // A folder at the path also gives -1.
    return info.isFile() ? info.size() : -1;
}

void WalkFiles(const QString& folder, bool recursive,
               const std::function<void(const QString&, const QFileInfo&)>& onFile,
               const std::function<void()>& beforeFolder)
{
    const QString native = NativePath(folder);
    if (native.isEmpty() || !QFileInfo(native).isDir())
        return;
    QString portable = withBackslashes(PortablePath(folder));
    // The trailing "\" lets the callback join the folder and a file name directly.
    SetTrailingDelimiter(portable, u'\\', true);
    Walk how{recursive, {}, onFile, beforeFolder};
    walk(native, portable, how);
}

QString ListFiles(const QString& folder, const QString& mask, bool withDate, bool withSize,
                  bool withShortName, bool withFolder, bool recursive)
{
    Q_UNUSED(withShortName);
    // "*.*" takes names without a dot too, as the masks of the files' system do.
    const QString wildcard = mask == QStringLiteral("*.*") ? QStringLiteral("*") : mask;
    // wildcardToRegularExpression anchors the pattern, so the mask must match the whole name.
    const QRegularExpression pattern(QRegularExpression::wildcardToRegularExpression(wildcard),
                                     QRegularExpression::CaseInsensitiveOption);
    QString text;
    auto addLine = [&](const QString& where, const QFileInfo& file) {
        if (!pattern.match(file.fileName()).hasMatch())
            return;
        if (withFolder)
            text += where;
        text += file.fileName();
        if (withSize)
            text += QStringLiteral(", %1 байт").arg(file.size());
        if (withDate)
            text += QStringLiteral(", изменен: ") +
                    file.lastModified().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        text += QStringLiteral("\r\n");
    };
    auto processEvents = [] {
        // Without an application object there is no event loop to serve, so nothing is processed.
        if (QCoreApplication::instance())
            QCoreApplication::processEvents();
    };
    WalkFiles(folder, recursive, addLine, processEvents);
    return text;
}
