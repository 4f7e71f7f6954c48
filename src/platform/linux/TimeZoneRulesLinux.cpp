#include "platform/TimeZoneRules.h"

#include <QFile>
#include <QFileInfo>

#include <cstdlib>
#include <ctime>
#include <sys/stat.h>

namespace platform {
namespace {
// What tells one zone file from another: where the link points, and the file it reaches. A zone
// set by relinking, by copying a file over it or by a new time-zone database all change it.
QByteArray zoneIdentity(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat link {};
    struct stat file {};
    if (::lstat(name.constData(), &link) != 0)
        return QByteArray("none");
    const bool reached = ::stat(name.constData(), &file) == 0;
    return QFile::encodeName(QFileInfo(path).symLinkTarget()) + ' ' + QByteArray::number(link.st_ino) + ' ' +
           QByteArray::number(static_cast<qint64>(link.st_mtim.tv_sec)) + ' ' +
           QByteArray::number(reached ? static_cast<qint64>(file.st_ino) : -1) + ' ' +
           QByteArray::number(reached ? static_cast<qint64>(file.st_mtim.tv_sec) : -1) + ' ' +
           QByteArray::number(reached ? static_cast<qint64>(file.st_mtim.tv_nsec) : -1) + ' ' +
           QByteArray::number(reached ? static_cast<qint64>(file.st_size) : -1);
}

QByteArray zoneFileName(const QString& path)
{
    return ':' + QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

// The C library reads the zone file again only when TZ names another zone than before, and then
// not when the file's inode and modification second are the same: a zone copied over the file
// within a second of the last read would go unread. A zone with no file in between makes it read
// the file afresh.
void readZoneFile(const QString& path)
{
    ::setenv("TZ", "UTC0", 1);
    ::tzset();
    ::setenv("TZ", zoneFileName(path).constData(), 1);
    ::tzset();
}

// A TZ that names the zone file itself, as this class does, is the system's zone: programs this
// one starts (itself again, after an update) inherit it.
bool zoneChosenByUser(const QString& path)
{
    const char* chosen = std::getenv("TZ");
    return chosen && chosen != zoneFileName(path);
}
} // namespace

TimeZoneRules::TimeZoneRules(const QString& zoneFile, QObject* parent) : QObject(parent), zoneFile_(zoneFile)
{
    if (zoneChosenByUser(zoneFile_))
        return;
    seen_ = zoneIdentity(zoneFile_);
    readZoneFile(zoneFile_);
    // The folder's watch sees the link or file replaced; the file's own watch, on the file the
    // link reaches, sees it rewritten in place.
    watcher_.addPath(QFileInfo(zoneFile_).absolutePath());
    watcher_.addPath(zoneFile_);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &TimeZoneRules::look);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &TimeZoneRules::look);
}

void TimeZoneRules::look()
{
    const QByteArray now = zoneIdentity(zoneFile_);
    if (now == seen_)
        return;
    seen_ = now;
    // A file replaced is another file: the watch on the one it replaced is gone.
    watcher_.removePath(zoneFile_);
    watcher_.addPath(zoneFile_);
    readZoneFile(zoneFile_);
    emit changed();
}

} // namespace platform
