#pragma once

#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <functional>

// Relative paths, the drive placeholder and file search. Paths come in the files' form (see
// PortablePath.h) or in the system's own; results are in the files' form, "\" delimited.

// The path relative to the folder of the base file (empty base: the program's executable in the
// program folder), such as ".\Music\a.mid" or "..\Gammiks\Gammiks.exe"; the path itself, in the
// files' form, when it lies on another drive. Letter case counts.
QString MakeRelativePath(const QString& path, const QString& base = QString());

// The full path of a relative one against a base (empty: the program folder): a base that ends
// with its delimiter is the folder itself, any other a file in the folder meant. "" when the path
// climbs above the root.
QString ExpandRelativePath(const QString& relativePath, const QString& base = QString());

// The file a melody entry or a sound path names: a relative path against the program folder; a
// path with the placeholder ("?:\Music\a.mp3") on the first drive, C to Z, that holds such a file;
// a path with a real drive letter as it is. The input unchanged when no drive holds the file.
QString ResolveDrivePlaceholder(const QString& path);
// The same against drive roots already read (platform::driveRoots()), for a caller that resolves
// many paths at once.
QString ResolveDrivePlaceholder(const QString& path, const QStringList& driveRoots);

// Creates every missing folder of the chain; true when the last folder was created by this call.
bool ForceFolders(const QString& folder);

// The file's size in bytes; -1 when there is no such file.
qint64 FileSizeOf(const QString& path);

// One line per file below the folder that matches the mask ("*" and "?", letter case aside), each
// ended by "\r\n": the folder when withFolder, the name, ", <size> байт" when withSize,
// ", изменен: dd.mm.yyyy hh:nn:ss" when withDate. This system keeps no short names, so
// withShortName adds nothing. Recursive: each folder's files come before its subfolders'. Empty
// when the folder cannot be entered. Pending window events are processed once per folder, so a
// long search does not freeze the windows.
QString ListFiles(const QString& folder, const QString& mask, bool withDate, bool withSize,
                  bool withShortName, bool withFolder, bool recursive);

// Walks a folder: its files (hidden ones included) in the file system's order, then, when
// recursive, its subfolders the same way, depth-first. The callback gets the folder in the files' form, with
// its trailing "\", and the file. A folder that cannot be entered is skipped, and a folder reached
// again through a link is not walked twice, so a link loop ends. beforeFolder, when given, runs
// before each folder is read.
void WalkFiles(const QString& folder, bool recursive,
               const std::function<void(const QString& folder, const QFileInfo& file)>& onFile,
               const std::function<void()>& beforeFolder = {});
