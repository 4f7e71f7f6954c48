#pragma once

#include <QSettings>
#include <QString>
#include <QVariant>
#include <memory>

namespace platform {

// The current user's store of single named values under key paths such as "Software\Gammiks":
// the registry (HKEY_CURRENT_USER) on Windows; elsewhere the JSON file of typedSettingsFormat()
// at "<user config folder>/registry/HKEY_CURRENT_USER.json" (~/.config/... on Linux), which other
// programs of the same maker open too. Every call opens the store and closes it again, so each
// sees what another process wrote last.

// A QString or an int; an invalid QVariant when the key or the value is missing. A value of any
// other type comes back as it is stored, for the caller to refuse.
QVariant readPerUserValue(const QString& keyPath, const QString& valueName);

// Stores a QString or an int, creating the key when missing. Failures are silent.
void writePerUserValue(const QString& keyPath, const QString& valueName, const QVariant& value);

// Tests keep the store in a file of their own (typedSettingsFormat()); "" returns to the real one.
void overridePerUserStore(const QString& filePath);

// The system's own store, rooted at the current user; each system's implementation provides it.
std::unique_ptr<QSettings> openSystemPerUserStore();

} // namespace platform
