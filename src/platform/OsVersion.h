#pragma once

#include <QString>

namespace platform {

struct OsVersionNumbers {
    int major = 0;
    int minor = 0;
    int build = 0;
    QString servicePack;
};

// Windows: the system's version, build and service pack. Linux: the running kernel's release
// numbers (6.1.0 from "6.1.0-18-amd64") as major, minor and build, and the distribution's name
// ("Debian GNU/Linux 12 (bookworm)") in place of the service pack.
OsVersionNumbers operatingSystemVersion();

} // namespace platform
