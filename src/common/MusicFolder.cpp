/*
 * Returns the writable music location when it exists as a directory, otherwise the home folder,
 * both with native separators.
 */
#include "common/MusicFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString MusicFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    if (!music.isEmpty() && QFileInfo(music).isDir())
        return QDir::toNativeSeparators(music);
    return QDir::toNativeSeparators(QDir::homePath());
}
