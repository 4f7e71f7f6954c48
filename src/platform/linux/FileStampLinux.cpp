#include "platform/FileStamp.h"

#include "platform/linux/FileStampOf.h"

#include <QFile>

#include <sys/stat.h>
#include <time.h>

namespace platform {
namespace {
// Some file systems keep modification times to two seconds (FAT); a write that recent may hide
// another one behind the same stamp.
constexpr qint64 CoarsestTimestampNs = 3'000'000'000;

qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }
} // namespace

FileStamp fileStamp(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return FileStamp();
    return fileStampOf(info);
}

FileStamp fileStampOf(const struct stat& info)
{
    FileStamp stamp;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    stamp.exists = true;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = nanoseconds(info.st_mtim);
    stamp.changedNs = nanoseconds(info.st_ctim);
    stamp.recent = nanoseconds(now) - stamp.modifiedNs < CoarsestTimestampNs;
    return stamp;
}

} // namespace platform
