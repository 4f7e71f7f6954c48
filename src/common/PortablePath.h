#pragma once

#include <QString>
#include <QStringList>

// The program's files keep paths in one form on every system, the Windows form: "C:\Music\a.mp3",
// "?:\Music\a.mp3" (the drive placeholder), ".\Music\a.mid" (relative to the program). On a system
// without drive letters the folders of platform::driveRoots() stand for C to Z: on Linux "/" is
// C and mounted removable media follow. These two functions are the only place where the two
// forms meet; everything that touches the file system goes through NativePath, and what a file
// names is shown through ShownPath.

// The file system's form of a full path. A path already in native form ("/home/a.mp3" on Linux)
// keeps its text; a drive letter without a folder behind it, or the placeholder, gives "". Every
// "\" becomes the system's delimiter, so a name that holds one cannot be reached. Letter case is
// kept.
QString NativePath(const QString& path);
// The same against drive roots already read, for a caller that converts many paths.
QString NativePath(const QString& path, const QStringList& driveRoots);

// The Windows form of a native full path: "/home/a.mp3" is "C:\home\a.mp3", a file on the first
// removable medium "D:\...". Any other text comes back unchanged.
QString PortablePath(const QString& path);

// A path a file holds, in the form to show the user: the system's own, or the text as the file
// holds it when no folder here stands for its drive (a file that a copy on another computer
// named, "F:\Music\a.mp3") or it carries the placeholder.
QString ShownPath(const QString& path);
