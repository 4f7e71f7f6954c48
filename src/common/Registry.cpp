/*
 * Reads and writes typed single values in the per-user store through the platform layer, prefixing
 * every key with "Software\"; the program-level pair does the same under a key named after the
 * executable.
 */
#include "common/Registry.h"

#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"
#include "platform/PerUserStore.h"

namespace {

QString keyPath(const QString& keyName) { return QStringLiteral("Software\\") + keyName; }

// The executable's name cut before its last dot: "x.exe" gives the key "x".
QString programKeyName() { return FileNameOf(ProgramExeName(true), false); }

} // namespace

QString RegistryReadString(const QString& keyName, const QString& valueName, const QString& defaultText)
{
    const QVariant value = platform::readPerUserValue(keyPath(keyName), valueName);
    // A value stored under another type, such as an integer, is not converted: the default comes
    // back.
    return value.typeId() == QMetaType::QString ? value.toString() : defaultText;
}

void RegistryWriteString(const QString& keyName, const QString& valueName, const QString& text)
{
    platform::writePerUserValue(keyPath(keyName), valueName, text);
}

qint32 RegistryReadInteger(const QString& keyName, const QString& valueName, qint32 defaultValue)
{
    const QVariant value = platform::readPerUserValue(keyPath(keyName), valueName);
    // Likewise a stored string such as "5" gives the default, not 5.
    return value.typeId() == QMetaType::Int ? value.toInt() : defaultValue;
}

void RegistryWriteInteger(const QString& keyName, const QString& valueName, qint32 value)
{
    platform::writePerUserValue(keyPath(keyName), valueName, value);
}

qint32 ProgramRegistryReadInteger(const QString& valueName, qint32 defaultValue)
{
    return RegistryReadInteger(programKeyName(), valueName, defaultValue);
}

void ProgramRegistryWriteInteger(const QString& valueName, qint32 value)
{
    RegistryWriteInteger(programKeyName(), valueName, value);
}
