#pragma once

#include <QString>

// The system's file-open dialog. The filter is "description|patterns", the patterns separated by
// ";" ("Файл аудио (*.mid; *.wav)|*.mid; *.wav"). It opens in the initial folder, or in the user's
// music folder (MusicFolder.h) when none is given. Returns the chosen file in the system's own
// form, or "" when the user cancelled.
QString SelectOpenFile(const QString& filter, const QString& initialFolder = QString());

// The filter in the dialog's own notation: "Файл аудио (*.mid *.wav)".
QString OpenFileFilter(const QString& filter);
