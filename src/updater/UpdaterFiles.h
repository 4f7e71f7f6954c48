#pragma once

#include <QString>

// The maker's updater program: its names on disk and on the web, and the web folders below the
// maker's site. The updater keeps its Windows name on every system, because the exchange file
// and the other copies of the program name it so.

QString UpdaterFileName(); // "netrenew.exe"
QString UpdaterFilePath(); // in the program folder

// The verified signature kept beside a file: the file's path followed by ".sig".
QString SignaturePathOf(const QString& filePath);

// Adds the execute permission wherever the file may be read; only ever called on a checked file,
// and never on what a symbolic link of that name points at.
void MakeExecutable(const QString& path);

// The name a file has on the web: "netrenew.exe" is published as "netrenew.ex" (an extension
// "exe" in any letter case loses its last letter); other names stay as they are.
QString DownloadNameOf(const QString& fileName);

QString DefaultUpdaterFolder();    // the web folder of the updater
QString DefaultProgramWebFolder(); // the web folder of this program, for the updater

struct DownloadPaths {
    QString address;   // the web folder, one "/", the download name
    QString localPath; // where the file goes on disk
};

// An empty folder means the updater's default folder, an empty name the updater's file name, an
// empty local path that name in the program folder. A relative local path (in either slash form)
// is taken inside the program folder.
DownloadPaths MakeDownloadPaths(const QString& folder, const QString& name, const QString& localPath);
