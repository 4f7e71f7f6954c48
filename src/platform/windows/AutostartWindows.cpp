/*
 * Keeps start-at-login in the current user's Run registry key. The presence of the value means
 * enabled, and its data is the executable path in native separators, quoted so that a path with
 * spaces stays one command.
 */
#include "platform/Autostart.h"

#include <QDir>
#include <QSettings>

namespace platform {

namespace {
const QString RunKey = QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString ValueName = QStringLiteral("Вермело");
} // namespace

// Windows has no entry file, because the entry lives in the registry.
QString autostartEntryPath() { return QString(); }

bool startsAtLogin() { return QSettings(RunKey, QSettings::NativeFormat).contains(ValueName); }

bool setStartAtLogin(bool enabled, const QString& executable)
{
    QSettings run(RunKey, QSettings::NativeFormat);
    if (enabled)
        run.setValue(ValueName, QLatin1Char('"') + QDir::toNativeSeparators(executable) + QLatin1Char('"'));
    else
        run.remove(ValueName);
    // Sync comes before status so that a failed registry write is reported.
    run.sync();
    return run.status() == QSettings::NoError;
}

} // namespace platform
