/*
 * Tells whether change notifications can be relied on for a folder by asking statfs for its
 * file-system type: network shares and FUSE file systems answer false, as does a folder statfs
 * cannot read; any other type answers true.
 */
#include "platform/FileSystemKind.h"

#include <QFile>

#include <sys/vfs.h>

namespace platform {
namespace {
// The f_type values of statfs(2).
constexpr unsigned long NfsMagic = 0x6969;
constexpr unsigned long SmbMagic = 0x517B;
constexpr unsigned long CifsMagic = 0xFF534D42;
constexpr unsigned long Smb2Magic = 0xFE534D42;
constexpr unsigned long FuseMagic = 0x65735546;
} // namespace

bool changeNotificationReliable(const QString& folder)
{
    struct statfs info {};
    if (::statfs(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    switch (static_cast<unsigned long>(info.f_type)) {
    case NfsMagic:
    case SmbMagic:
    case CifsMagic:
    case Smb2Magic:
    case FuseMagic:
        return false;
    default:
        return true;
    }
}

} // namespace platform
