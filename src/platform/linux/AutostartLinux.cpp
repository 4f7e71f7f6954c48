/*
 * Keeps the login autostart as a desktop entry in the autostart folder of the XDG config home:
 * startsAtLogin asks autostartEntryEnabled about its text, and setStartAtLogin removes it or
 * writes autostartEntryText.
 */
#include "platform/Autostart.h"

#include "platform/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace platform {

namespace {
QString configHome()
{
    // A relative value is not valid and is ignored, as the base directory rules say.
    const QString configured = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!configured.isEmpty() && QDir::isAbsolutePath(configured))
        return configured;
    return QDir::homePath() + QStringLiteral("/.config");
}
} // namespace

QString autostartEntryPath() { return configHome() + QStringLiteral("/autostart/vermelo.desktop"); }

bool startsAtLogin()
{
    QFile entry(autostartEntryPath());
    // A missing or unreadable entry means no start at login.
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    return autostartEntryEnabled(QString::fromUtf8(entry.readAll()));
}

bool setStartAtLogin(bool enabled, const QString& executable)
{
    const QString path = autostartEntryPath();
    if (!enabled)
        return !QFile::exists(path) || QFile::remove(path);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // QSaveFile writes beside the entry and commit puts it in place, so a save that fails leaves
    // the old entry whole.
    QSaveFile entry(path);
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    entry.write(autostartEntryText(executable).toUtf8());
    return entry.commit();
}

} // namespace platform
