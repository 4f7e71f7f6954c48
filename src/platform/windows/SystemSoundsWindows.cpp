/*
 * Picks the sound file for a message kind, choosing the file name by whether the system's major
 * version is at least 6. It returns the first path under a drive's WINDOWS\Media folder that
 * exists as a file, trying C: to Z.
 */
#include "platform/SystemSounds.h"

#include "platform/OsVersion.h"

#include <QFileInfo>

namespace platform {

QString messageSoundFile(MessageSound sound)
{
    const bool vistaOrLater = operatingSystemVersion().major >= 6;
    QString name;
    switch (sound) {
    case MessageSound::Error:
        name = vistaOrLater ? QStringLiteral("Windows Critical Stop.wav")
                            : QStringLiteral("Windows XP - критическая ошибка.wav");
        break;
    case MessageSound::Warning:
        name = vistaOrLater ? QStringLiteral("Windows Error.wav") : QStringLiteral("Windows XP - ошибка.wav");
        break;
    case MessageSound::Information:
        // The information sound has the same file name on every version.
        name = QStringLiteral("notify.wav");
        break;
    case MessageSound::Question:
        name = vistaOrLater ? QStringLiteral("Windows Exclamation.wav")
                            : QStringLiteral("Windows XP - восклицание.wav");
        break;
    }
    // The system drive is not always C:, so every drive letter is tried in turn.
    for (char16_t drive = u'C'; drive <= u'Z'; ++drive) {
        const QString path = QChar(drive) + QStringLiteral(":\\WINDOWS\\Media\\") + name;
        if (QFileInfo(path).isFile())
            return path;
    }
    // An empty string means no drive holds the file; callers must handle that case.
    return QString();
}

} // namespace platform
