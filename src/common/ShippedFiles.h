#pragma once

#include <QString>

// Files that come with the program and are only read, such as the default melodies. A portable
// copy and the build tree keep them beside the executable; an installed program keeps them in
// "<prefix>/share/vermelo/" while the executable is in "<prefix>/bin/".

// The path of the shipped file or folder of that name: beside the executable when it is there,
// otherwise in the installed data folder when it is there, otherwise beside the executable.
QString ShippedFile(const QString& name);

// The same for an executable in the given folder.
QString ShippedFileFor(const QString& executableFolder, const QString& name);
