/*
 * Gets the operating system's version numbers from the platform layer and formats them, build and
 * service pack included, into one Russian line.
 */
#include "common/SystemVersion.h"

OsVersion WindowsVersion() { return platform::operatingSystemVersion(); }

QString WindowsVersionText()
{
    const OsVersion version = WindowsVersion();
    return QStringLiteral("Версия %1.%2 (сборка %3: %4)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.build)
        .arg(version.servicePack);
}
