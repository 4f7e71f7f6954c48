#pragma once

#include <QString>

// Single values in the current user's store under "Software\<key name>": the Windows registry on
// Windows, a per-user settings file elsewhere. Failures are silent: a read gives its default.

QString RegistryReadString(const QString& keyName, const QString& valueName, const QString& defaultText);
void RegistryWriteString(const QString& keyName, const QString& valueName, const QString& text);
qint32 RegistryReadInteger(const QString& keyName, const QString& valueName, qint32 defaultValue);
void RegistryWriteInteger(const QString& keyName, const QString& valueName, qint32 value);

// The same under the program's own key: the executable's file name without extension.
qint32 ProgramRegistryReadInteger(const QString& valueName, qint32 defaultValue);
void ProgramRegistryWriteInteger(const QString& valueName, qint32 value);
