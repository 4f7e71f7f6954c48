/*
 * Converts between the Windows form that files store and the file system's form on systems without
 * drive letters, where drive C onward maps by index onto the folders of platform::driveRoots().
 * NativePath turns letters into roots and PortablePath picks the root that holds a native path and
 * turns it back into a letter. ShownPath falls back to the stored text whenever NativePath gives
 * "".
 */
#include "common/PortablePath.h"

#include "platform/Drives.h"

namespace {

bool isDriveLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool isDelimiter(QChar c) { return c == u'\\' || c == u'/'; }

bool isNativeAbsolute(const QString& path) { return path.startsWith(u'/'); }

QString withForwardDelimiters(QString text)
{
    text.replace(u'\\', u'/');
    return text;
}

} // namespace

QString NativePath(const QString& path, const QStringList& driveRoots)
{
    if (platform::pathsHaveDriveLetters())
        return path;
    if (isNativeAbsolute(path))
        return withForwardDelimiters(path);
    // Only "X:" alone or "X:" followed by a delimiter counts as a drive; ".\Music\a.mid" has no
    // drive and only swaps its delimiters.
    const bool hasDrive = path.size() >= 2 && path[1] == u':' && (path.size() == 2 || isDelimiter(path[2]));
    if (!hasDrive)
        return withForwardDelimiters(path);
    // The "?" placeholder fails here and yields "".
    if (!isDriveLetter(path[0]))
        return QString();
    // Letters map from C: "d:\x" gives index 1, the second root, while A and B give a negative
    // index and so "".
    const int drive = path[0].toUpper().unicode() - u'C';
    if (drive < 0 || drive >= driveRoots.size())
        return QString();
    // The root ends with its delimiter, so the three characters "D:\" are dropped:
    // "D:\Music\a.mp3" with root "/media/u/usb/" gives "/media/u/usb/Music/a.mp3", and "D:" alone
    // gives the root.
    return driveRoots.at(drive) + withForwardDelimiters(path.mid(3));
}

QString NativePath(const QString& path)
{
    if (platform::pathsHaveDriveLetters())
        return path;
    if (isNativeAbsolute(path))
        return withForwardDelimiters(path);
    return NativePath(path, platform::driveRoots());
}

QString PortablePath(const QString& path)
{
    if (platform::pathsHaveDriveLetters() || !isNativeAbsolute(path))
        return path;
    const QStringList roots = platform::driveRoots();
    // The deepest root that holds the path names its drive: a medium lies inside "/".
    int drive = -1;
    qsizetype rootLength = 0;
    for (int i = 0; i < roots.size(); ++i) {
        const QString& root = roots.at(i);
        // A root matches its own folder without the trailing delimiter too, so "/media/u/usb"
        // becomes "D:\".
        const bool inside = path.startsWith(root) || path == root.chopped(1);
        // With ">=", a later root of equal length wins over an earlier one.
        if (inside && root.size() >= rootLength) {
            drive = i;
            rootLength = root.size();
        }
    }
    if (drive < 0)
        return path;
    QString rest = path.mid(rootLength);
    rest.replace(u'/', u'\\');
    return QChar(u'C' + drive) + QStringLiteral(":\\") + rest;
}

QString ShownPath(const QString& path)
{
    const QString native = NativePath(path);
    return native.isEmpty() ? path : native;
}
