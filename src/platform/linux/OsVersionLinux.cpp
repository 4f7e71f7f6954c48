/*
 * Takes up to three leading numbers of the kernel release from uname, and puts the system's pretty
 * product name in servicePack.
 */
#include "platform/OsVersion.h"

#include <QRegularExpression>
#include <QSysInfo>
#include <sys/utsname.h>

namespace platform {

OsVersionNumbers operatingSystemVersion()
{
    OsVersionNumbers version;
    version.servicePack = QSysInfo::prettyProductName();
    utsname names{};
    if (uname(&names) != 0)
        return version;
    // Distribution kernels append their own tags: "6.1.0-18-amd64", "5.15.0-1051-azure", "6.8".
    static const QRegularExpression numbers(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?"));
    const QRegularExpressionMatch match = numbers.match(QString::fromLocal8Bit(names.release));
    // A missing part reads as 0: "6.8" gives 6, 8 and 0.
    version.major = match.captured(1).toInt();
    version.minor = match.captured(2).toInt();
    version.build = match.captured(3).toInt();
    return version;
}

} // namespace platform
