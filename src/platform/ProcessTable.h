#pragma once

#include <QStringList>

namespace platform {

// The executable paths (or, where a path cannot be read, the names) of all running processes of
// every user, this one included.
QStringList runningExecutables();

} // namespace platform
