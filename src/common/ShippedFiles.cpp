/*
 * Resolves a shipped file's path by probing beside the executable, then the installed data folder
 * one level up, falling back to the path beside it.
 */
#include "common/ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ShippedFileFor(const QString& executableFolder, const QString& name)
{
    const QDir folder(executableFolder);
    const QString beside = folder.filePath(name);
    if (QFileInfo::exists(beside))
        return beside;
    // cleanPath folds the "..": an executable in "/usr/bin" gives "/usr/share/vermelo/<name>".
    const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("../share/vermelo/") + name));
    return QFileInfo::exists(installed) ? installed : beside;
}

QString ShippedFile(const QString& name)
{
    return ShippedFileFor(QCoreApplication::applicationDirPath(), name);
}
