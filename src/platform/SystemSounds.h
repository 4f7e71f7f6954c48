#pragma once

#include <QObject>
#include <QString>

namespace platform {

enum class MessageSound : quint8 { Error, Warning, Information, Question };

// The sound file the system plays with a message of that kind; "" when it has none.
//   Windows: the Media folder's sound for the system's version, found on the first drive, C to Z,
//            that has it ("Windows Critical Stop.wav", "Windows Error.wav", "notify.wav",
//            "Windows Exclamation.wav"; the "Windows XP - ..." files up to version 5).
//   Linux:   the freedesktop sound theme's dialog-error, dialog-warning, dialog-information and
//            dialog-question (.oga, .ogg or .wav) in the XDG data folders: $XDG_DATA_HOME, then
//            $XDG_DATA_DIRS (by default ~/.local/share, then /usr/local/share and /usr/share).
//            Older versions of the theme ship no dialog-error, and none ships dialog-question, so
//            those fall back to dialog-warning and window-question.
QString messageSoundFile(MessageSound sound);

// Starts the kind's sound in a hidden player named "MediaPlayer1" that belongs to the owner, so the
// sound stops at the latest when the owner is destroyed. Returns at once: without a file, a sound
// device or a codec the player just stays silent.
void playMessageSound(MessageSound sound, QObject* owner);

} // namespace platform
