/*
 * Turns a path or a melody entry into a FileIdentity, the device and number from the platform's
 * file stamp, so that differently written paths can be compared and hashed as one file.
 */
#include "melodies/MelodyFiles.h"

#include "common/FileSearch.h"
#include "common/PortablePath.h"
#include "platform/FileStamp.h"

size_t qHash(const FileIdentity& identity, size_t seed) noexcept
{
    return qHashMulti(seed, identity.device, identity.inode);
}

std::optional<FileIdentity> IdentityOfFile(const QString& nativePath)
{
    // An empty path gives no identity without asking the file system.
    if (nativePath.isEmpty())
        return std::nullopt;
    const platform::FileStamp stamp = platform::fileStamp(nativePath);
    if (!stamp.exists)
        return std::nullopt;
    return FileIdentity{stamp.device, stamp.inode};
}

std::optional<FileIdentity> IdentityOfMelody(const QString& entry, const QStringList& driveRoots)
{
    return IdentityOfFile(NativePath(ResolveDrivePlaceholder(entry, driveRoots), driveRoots));
}
