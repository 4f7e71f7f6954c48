#pragma once

#include "platform/FileStamp.h"

#include <QFileSystemWatcher>
#include <QHash>
#include <QObject>
#include <QStringList>

// Tells when files of one folder are written, replaced, created or removed, by any process, from
// the system's change notification. Where that cannot be trusted, reliable() is false and the
// caller has to look at the files on a timer instead: a network folder or FUSE mount, a watch
// the system refused, or the environment variable VERMELO_POLL_FILES set to anything but "0"
// or "".
class FileChangeWatch : public QObject {
    Q_OBJECT
public:
    // The file names are in the folder; files that do not exist yet are watched from their
    // creation on. The files named in ownWrites are written in place by this process alone, and
    // by everyone else only replaced: writes into them are not announced (lookNow still finds
    // them), so that this process is not woken by its own.
    FileChangeWatch(const QString& folder, const QStringList& fileNames, const QStringList& ownWrites = {},
                    QObject* parent = nullptr);

    bool reliable() const { return reliable_; }

    // Compares the files with how they looked, as an announcement would: for a change that went
    // unannounced (the system's event queue overflowed, say).
    void lookNow() { look(); }
    // Called on every beat of the program's one-second heartbeat: once a minute it looks, for an
    // announcement the system lost. On the other beats nothing is read, as nothing can have
    // changed unannounced.
    void beatPassed();

    static constexpr int BeatsBetweenLooks = 60;

signals:
    // The file at this path no longer looks as it did; also for writes of this process.
    void changed(const QString& path);

private:
    void look();

    QFileSystemWatcher watcher_;
    QStringList paths_;
    QStringList ownWrites_;
    QHash<QString, platform::FileStamp> seen_;
    bool reliable_ = false;
    int beatsSinceLook_ = 0;
};
