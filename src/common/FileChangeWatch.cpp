#include "common/FileChangeWatch.h"

#include "platform/FileSystemKind.h"

#include <QDir>

FileChangeWatch::FileChangeWatch(const QString& folder, const QStringList& fileNames,
                                 const QStringList& ownWrites, QObject* parent)
    : QObject(parent)
{
    const QString polling = qEnvironmentVariable("VERMELO_POLL_FILES");
    if (!polling.isEmpty() && polling != QLatin1String("0"))
        return;
    if (!platform::changeNotificationReliable(folder))
        return;
    // The folder's own watch sees files appear, vanish and be replaced by a rename, which is how
    // every list file is saved; the files' watches see them written in place.
    if (!watcher_.addPath(folder))
        return;
    const QDir dir(folder);
    for (const QString& name : ownWrites)
        ownWrites_.append(dir.filePath(name));
    for (const QString& name : fileNames) {
        const QString path = dir.filePath(name);
        paths_.append(path);
        const platform::FileStamp stamp = platform::fileStamp(path);
        seen_.insert(path, stamp);
        if (stamp.exists && !ownWrites_.contains(path))
            watcher_.addPath(path);
    }
    reliable_ = true;
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FileChangeWatch::look);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FileChangeWatch::look);
}

void FileChangeWatch::beatPassed()
{
    if (++beatsSinceLook_ < BeatsBetweenLooks)
        return;
    look();
}

void FileChangeWatch::look()
{
    beatsSinceLook_ = 0;
    for (const QString& path : std::as_const(paths_)) {
        const platform::FileStamp stamp = platform::fileStamp(path);
        platform::FileStamp& before = seen_[path];
        if (stamp.sameAs(before))
            continue;
        // A file replaced by a rename is another file: the watch on the old one is gone.
        if (stamp.exists && !ownWrites_.contains(path) &&
            (!before.exists || stamp.inode != before.inode || stamp.device != before.device)) {
            watcher_.removePath(path);
            watcher_.addPath(path);
        }
        before = stamp;
        emit changed(path);
    }
}
