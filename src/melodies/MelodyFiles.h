#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringList>
#include <optional>

// One file, however a path to it is written: the device it lies on and its number there. A
// relative entry and a full one, a folder reached through a link, or another letter case on a
// file system that ignores case all come to the same identity; two files that differ only in
// letter case on a file system that tells them apart do not.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};
size_t qHash(const FileIdentity& identity, size_t seed = 0) noexcept;

// The file at a native path; none when no file is there.
std::optional<FileIdentity> IdentityOfFile(const QString& nativePath);

// The file a melody entry names, found as playback finds it: a relative entry in the program
// folder, one with the placeholder on the first drive of driveRoots (platform::driveRoots()) that
// holds it, one with a drive letter on that drive. None when the entry names no file.
std::optional<FileIdentity> IdentityOfMelody(const QString& entry, const QStringList& driveRoots);
