#pragma once

#include <QString>

namespace platform {

// Starting the program when the user logs in. On Linux this is the entry "vermelo.desktop" in
// the autostart folder of the user's configuration ($XDG_CONFIG_HOME/autostart, by default
// ~/.config/autostart); on Windows the value "Вермело" under the user's Run key.

// Where the entry lives; empty where the system keeps it elsewhere than in a file.
QString autostartEntryPath();

// Whether an entry exists and is not turned off.
bool startsAtLogin();

// Writes an entry that starts the executable, or removes it. False when that could not be done
// (a folder that cannot be written); what was there stays as it was.
bool setStartAtLogin(bool enabled, const QString& executable);

} // namespace platform
