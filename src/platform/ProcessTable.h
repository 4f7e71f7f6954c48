#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace platform {

struct RunningProcess {
    // The executable's full path; where it cannot be read (another user's process), how the
    // program was started (its first argument) or, failing that, its short name.
    QString executable;
    // True when executable is the real file's path, not a guess from the command line.
    bool pathKnown = false;
    // The user the process runs as.
    uint user = 0;
    // False for a process that has ended and only waits for its parent to collect it (a zombie).
    bool alive = true;
};

// All processes of every user, this one included.
QList<RunningProcess> runningProcesses();

// The executable paths (or, where a path cannot be read, the names) of all live processes of
// every user, this one included.
QStringList runningExecutables();

// The user this process runs as.
uint currentUser();

} // namespace platform
