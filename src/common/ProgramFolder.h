#pragma once

#include <QString>

// The program folder holds every file the program keeps: it is the executable's folder, so that
// one folder can serve several users and computers. When that folder cannot be written (a
// system-wide install) the user's own data folder stands in for it.

// The folder with its trailing delimiter. It is found once and then kept; the application
// object must exist by the first call.
QString ProgramFolder();

// The program folder for an executable in the given folder: that folder when it can be written,
// otherwise the user's data folder of this application (created when missing). Both with their
// trailing delimiter.
QString ChooseProgramFolder(const QString& executableFolder);

// ProgramFolder followed by the file name.
QString ProgramFile(const QString& fileName);

// The executable's full path, or its file name with extension.
QString ProgramExeName(bool fullPath);

// The path's file name without folder and extension, in small letters (locale-aware, Cyrillic
// included). Only a dot inside the file name starts an extension.
QString ProcessBaseName(const QString& path);

// Live processes of every user whose executable has the path's base name.
int CountProcessesLike(const QString& path);

// Live copies of the executable at this path that share its program folder, so that they would
// fight over the same files: processes whose executable has the same base name in the same
// folder. With perUserFolder (the program folder is the user's own data folder, the executable's
// folder being read-only), only this user's copies share it. Another user's process whose
// executable path cannot be read and was started by a relative name counts when its name
// matches: it may well share the folder.
int CountCopiesSharingFolder(const QString& executablePath, bool perUserFolder);

// CountCopiesSharingFolder of the program's own executable and folder; a copy always counts itself.
int RunningCopies();

// Tests point the program folder at a folder of their own; "" returns to the real one.
void OverrideProgramFolder(const QString& folder);
