#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Whole-file reads and writes of files that several processes share: copies of this program,
// perhaps under other users, and the companion player. A reader lets other readers in; a writer
// shuts everyone out while it writes. Whoever finds the file held is told it is busy and decides
// itself whether to try again.

enum class FileAccess {
    Done,
    Missing, // the file or its folder does not exist
    Busy,    // another holder has it; a later attempt may succeed
    Failed   // it cannot be done at all: no permission, not a file, no room
};

// One attempt to read the whole file. On anything but Done the bytes are empty.
FileAccess readWholeFile(const QString& path, QByteArray& bytes);

// One attempt to give the file (new or existing) exactly these bytes. The bytes go to a
// temporary file beside it, reach the disk, and then take the file's place in one step, so a
// process that dies half-way leaves the old content whole. Never Missing: a missing folder fails.
FileAccess replaceWholeFile(const QString& path, QByteArrayView bytes);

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
