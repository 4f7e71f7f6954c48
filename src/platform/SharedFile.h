#pragma once

#include "platform/FileStamp.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace platform {

// Whole-file reads and writes of files that several processes share: copies of this program,
// perhaps under other users, and the companion player. A reader lets other readers in; a writer
// shuts everyone out while it writes. Whoever finds the file held is told it is busy and decides
// itself whether to try again.

enum class FileAccess {
    Done,
    Missing,  // the file or its folder does not exist
    Busy,     // another holder has it; a later attempt may succeed
    Denied,   // no permission
    NotAFile, // a folder, a FIFO, a device or a socket has the name: never opened for data
    NoRoom,   // the disk or the user's quota is full
    Failed    // it cannot be done for another reason (a symbolic link loop, an I/O error)
};

// One attempt to read the whole file. Only a regular file is opened, and never in a way that could
// wait for a writer. On anything but Done the bytes are empty.
FileAccess readWholeFile(const QString& path, QByteArray& bytes);

// One attempt to give the file (new or existing) exactly these bytes. The bytes go to a
// temporary file beside it (named as isSaveFileName describes, created anew under a name no one
// can guess), reach the disk, and then take the file's place in one step, so a process that dies
// half-way leaves the old content whole. A file whose folder forbids replacing it (a shared folder
// with the sticky bit, where the file or the folder belongs to another user) is written in place
// instead: truncated and rewritten, which is not atomic but is the only save such a folder allows;
// only a regular file with no other name is written so. Never Missing: a missing folder fails.
//
// A symbolic link with the file's name is written through only when this user made it and it
// leads, through links of this user's only, to a regular file of this user's. Any other link is
// replaced by a regular file, and what it pointed at is left alone; where the folder forbids that
// too, the save is Denied. A link of this user's to a folder, a device or round in a circle is
// refused as the thing itself would be. A new file gets the user's umask; a replaced one keeps
// the read and write permissions of the file it replaces.
FileAccess replaceWholeFile(const QString& path, QByteArrayView bytes);

// Whether the file name (without folder) has the form of the temporary files that
// replaceWholeFile makes: "." + the target's name + ".vermelo-save." + six letters or digits.
bool isSaveFileName(const QString& fileName);

// Removes from the folder the temporary files of saves that never finished (a process killed
// half-way): regular files whose names isSaveFileName accepts, last written longer than
// olderThanSeconds ago. Returns how many it removed.
int removeStaleSaveFiles(const QString& folder, int olderThanSeconds);

// replaceWholeFile for a file that lives only while the program runs: the same single step over
// the old content, without waiting for the bytes to reach the disk. A power cut may lose the
// latest content, never leave a shortened file. When written is given and the save is Done, it
// describes the very file this call wrote, taken from that file and not from its name.
FileAccess replaceWholeFileTransient(const QString& path, QByteArrayView bytes, FileStamp* written = nullptr);

// The cheap save of a small file that lives only while the program runs and changes a few
// characters at a time (the heartbeat): the new bytes go into the file itself, which is cut to
// their length, under the writer's lock, so a reader, who holds the reader's lock, sees the old
// bytes or the new and never a mix, and no file is created or freed on the disk. Done only while
// the name is no link and the file is a regular file with that one name, still exactly the one
// described by expected (same file, size and times, checked under the lock on the file opened).
// Gives the file's stamp after the write, or nothing when the file has to be replaced the usual
// way instead (it changed, it is held, it is not this copy's own file or it cannot be written).
std::optional<FileStamp> overwriteInPlace(const QString& path, const FileStamp& expected,
                                          QByteArrayView bytes);

// Lets whoever may read the regular file (never a link's target) also run it. False when it could
// not be done.
bool makeExecutable(const QString& path);

// Holds an existing file the way a writer does, for as long as it lives: readWholeFile and
// replaceWholeFile find it busy meanwhile.
class WriterHold {
public:
    explicit WriterHold(const QString& path);
    ~WriterHold();
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;

    // Done while held; otherwise why it could not be taken.
    FileAccess state() const { return state_; }

private:
    qintptr handle_ = -1;
    FileAccess state_ = FileAccess::Failed;
};

} // namespace platform
