#include "common/SystemVersion.h"

#include "platform/OsVersion.h"

OsVersion WindowsVersion()
{
    const platform::OsVersionNumbers numbers = platform::operatingSystemVersion();
    return {numbers.major, numbers.minor, numbers.build, numbers.servicePack};
}

QString WindowsVersionText()
{
    const OsVersion version = WindowsVersion();
    return QStringLiteral("Версия %1.%2 (сборка %3: %4)")
        .arg(version.major)
        .arg(version.minor)
        .arg(version.build)
        .arg(version.servicePack);
}
