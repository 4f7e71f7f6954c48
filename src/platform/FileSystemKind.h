#pragma once

#include <QString>

namespace platform {

// Whether the operating system reports changes to files in this folder made by other processes,
// including processes on other computers. Network file systems (NFS, SMB/CIFS) and FUSE mounts
// do not: a change made elsewhere arrives unannounced, and only looking again finds it.
bool changeNotificationReliable(const QString& folder);

} // namespace platform
