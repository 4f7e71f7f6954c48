/*
 * Looks for a sound file for a message kind in the freedesktop stereo sound folder under each
 * generic data location, and returns the first that exists.
 */
#include "platform/SystemSounds.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

namespace platform {

QString messageSoundFile(MessageSound sound)
{
    // Names are listed in order of preference: an error falls back to the warning sound.
    QStringList names;
    switch (sound) {
    case MessageSound::Error:
        names = {QStringLiteral("dialog-error"), QStringLiteral("dialog-warning")};
        break;
    case MessageSound::Warning:
        names = {QStringLiteral("dialog-warning")};
        break;
    case MessageSound::Information:
        names = {QStringLiteral("dialog-information")};
        break;
    case MessageSound::Question:
        names = {QStringLiteral("dialog-question"), QStringLiteral("window-question")};
        break;
    }
    const QStringList dataFolders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // Names form the outer loop, so a preferred name in a later folder beats a fallback name in
    // the first one.
    for (const QString& name : names)
        for (const QString& folder : dataFolders)
            for (const char* extension : {".oga", ".ogg", ".wav"}) {
                const QString path =
                    folder + QStringLiteral("/sounds/freedesktop/stereo/") + name + QLatin1String(extension);
                if (QFileInfo(path).isFile())
                    return path;
            }
    // Empty when no candidate exists as a regular file.
    return QString();
}

} // namespace platform
