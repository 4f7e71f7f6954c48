#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The folders that stand for the drive letters C to Z, in that order, each with its trailing "/".
//   Windows: "C:/" to "Z:/", the letters themselves.
//   Linux:   "/" for C, then the mounted removable media, in this fixed order, each group sorted by
//            name: /media/<user>/*, /run/media/<user>/*, /mnt/*. A stick mounted as
//            /media/anna/STICK is therefore D when it is the only one. At most 24 folders.
// The list is read anew at every call, so media plugged in later are found.
QStringList driveRoots();

// True where the file system's own paths carry drive letters (Windows): a path in the files'
// form needs no conversion there.
bool pathsHaveDriveLetters();

// Tests lay out a fake file system: the enumeration then starts at this folder in place of "/"
// (<folder>/, <folder>/media/<user>/*, ...). "" returns to the real root.
void overrideDriveRootFolder(const QString& folder);

} // namespace platform
