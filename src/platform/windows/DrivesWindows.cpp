/*
 * Lists every letter from C: to Z: as a drive root, whether the drive exists or not; A: and B: are
 * never listed.
 */
#include "platform/Drives.h"

namespace platform {

QStringList driveRoots()
{
    QStringList roots;
    for (char16_t letter = u'C'; letter <= u'Z'; ++letter)
        roots.append(QString(QChar(letter)) + QStringLiteral(":/"));
    return roots;
}

bool pathsHaveDriveLetters() { return true; }

void overrideDriveRootFolder(const QString&) {}

} // namespace platform
