/*
 * Takes the version numbers from Qt's reading of the running system and the service-pack name from
 * the registry's CurrentVersion key. Where that value is missing, the service-pack text comes out
 * empty.
 */
#include "platform/OsVersion.h"

#include <QOperatingSystemVersion>
#include <QSettings>

namespace platform {

OsVersionNumbers operatingSystemVersion()
{
    const QOperatingSystemVersion current = QOperatingSystemVersion::current();
    OsVersionNumbers version;
    version.major = current.majorVersion();
    version.minor = current.minorVersion();
    version.build = current.microVersion();
    const QSettings system(
        QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion"),
        QSettings::NativeFormat);
    version.servicePack = system.value(QStringLiteral("CSDVersion")).toString();
    return version;
}

} // namespace platform
