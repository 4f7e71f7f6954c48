#pragma once

#include <QString>

namespace platform {

// One argument of a desktop entry's Exec line, written so that the launcher gives the program
// exactly this text back: quoted when it holds a space or a character the launcher would read,
// "%" doubled, and backslashes doubled once more for the entry's own string escapes.
QString desktopExecArgument(const QString& argument);

// The entry that starts the executable when the user logs in.
QString autostartEntryText(const QString& executable);

// Whether an entry's text asks for the program to be started: a desktop environment that turns
// a login program off keeps the file and marks it.
bool autostartEntryEnabled(const QString& entryText);

} // namespace platform
