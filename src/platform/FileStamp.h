#pragma once

#include <QString>
#include <QtGlobal>

namespace platform {

// What a file looks like from outside without reading it: enough to tell that it has not been
// replaced or written since it was last seen.
struct FileStamp {
    bool exists = false;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since 1970
    qint64 changedNs = 0;  // status change, nanoseconds since 1970
    // Written so shortly before it was looked at that a second write within the file system's
    // timestamp granularity could leave every field as it is.
    bool recent = false;

    // Same file, same size, same times; "recent" is not part of the comparison.
    bool sameAs(const FileStamp& other) const
    {
        return exists == other.exists && device == other.device && inode == other.inode &&
               size == other.size && modifiedNs == other.modifiedNs && changedNs == other.changedNs;
    }
};

// One look at the file; a file that is not there gives a stamp with exists false.
FileStamp fileStamp(const QString& path);

} // namespace platform
