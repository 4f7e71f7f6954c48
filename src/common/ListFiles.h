#pragma once

#include "platform/FileStamp.h"

#include <QString>
#include <QStringList>

// Text lists and the list files that hold them: every line followed by CR LF, one byte per
// character in Windows-1251 ("?" for a character it lacks), no byte-order mark. On reading,
// CR LF, CR and LF all end a line and a last line without its end still counts. A NUL byte is
// kept as a character, so even such a file comes back byte for byte when saved.
//
// A file that is valid UTF-8 and holds characters beyond ASCII (a list edited in a Linux text
// editor) is read as UTF-8, so that its lines survive; it is saved back in Windows-1251.
//
// Only regular files are read or written: a folder, a FIFO or a device that has the list's name
// is reported as unreadable at once and never waited on.
//
// Several processes share these files (other copies of the program, the companion player). A
// busy file is tried up to 300 times with a pause of 0 to 9 ms; then the call gives up.
// A file that cannot be read or written at all (no permission, no folder) fails at once.
// A save writes a temporary file beside the target and renames it over, so a process that dies
// half-way leaves the old content whole; where the folder forbids the rename (a shared folder
// with the sticky bit), the file is rewritten in place. Reads follow symbolic links; saves write
// through one only when this user made it to a file of this user's, and otherwise replace it
// (platform::replaceWholeFile says how).

// Why a list file could not be read or written.
enum class ListFileProblem {
    None,
    Busy,         // another process held it through every attempt
    NoPermission, // this user may not read (or write) it, or the file system is read-only
    NotAFile,     // a folder, a FIFO, a device or a socket has the name
    NoRoom,       // the disk or the user's quota is full (saving only)
    Other,        // a symbolic link loop, an I/O error, a missing folder when saving
};

enum class ListFileState {
    Read,       // read whole
    Missing,    // neither the file nor perhaps its folder exists: an empty list, which is fine
    Unreadable, // it is there but could not be read: the list is empty and must not be saved over
};

struct ListLoadResult {
    ListFileState state = ListFileState::Missing;
    ListFileProblem problem = ListFileProblem::None; // why Unreadable
    bool readAsUtf8 = false; // the bytes were UTF-8 with characters beyond ASCII, and read as such

    bool read() const { return state == ListFileState::Read; }
};

struct ListSaveResult {
    ListFileProblem problem = ListFileProblem::None;

    bool saved() const { return problem == ListFileProblem::None; }
};

// The lines of a list file's bytes, as LoadListFile reads them; readAsUtf8 as in ListLoadResult.
QStringList ListFromBytes(QByteArrayView bytes, bool* readAsUtf8 = nullptr);

// The bytes SaveList writes for the list.
QByteArray ListToBytes(const QStringList& list);

// Empties the list first in every case, then reads the file and says how it went.
ListLoadResult LoadListFile(QStringList& list, const QString& path);

// Empties the list first in every case; true when the file was read.
bool LoadList(QStringList& list, const QString& path);

// Writes the list to the file and says why when it could not.
ListSaveResult SaveListFile(const QStringList& list, const QString& path);

// True when the file was written.
bool SaveList(const QStringList& list, const QString& path);

// SaveList for a file that lives only while the program runs (the run state): replaced in one
// step as well, but not forced to the disk on every save. When the save went through and written
// is given, it describes the file this save wrote (see platform::replaceWholeFileTransient).
bool SaveTransientList(const QStringList& list, const QString& path, platform::FileStamp* written = nullptr);

// The heartbeat's save of a transient list that only this copy rewrites in place: the file itself
// takes the new text, when it is still the file described by stamp (see platform::overwriteInPlace).
// On success stamp describes the file as written; false means the list has to be saved with
// SaveTransientList.
bool OverwriteTransientList(const QStringList& list, const QString& path, platform::FileStamp& stamp);

// The save of SaveList for bytes that are no list (a downloaded file): the same temporary file,
// rename, link rules and retries. True when the file was written.
bool SaveFileBytes(QByteArrayView bytes, const QString& path);

// SaveList to the path, then to the path with "~" appended; the result is the first save's.
bool SaveListWithCopy(const QStringList& list, const QString& path);

// The line at the index, or "" outside the list.
QString GetLine(const QStringList& list, qint64 index);

// Pads the list with empty lines up to the index, then sets the line; a negative index does nothing.
void PutLine(QStringList& list, qint64 index, const QString& text);

// Removes the line when the index is inside the list.
void DeleteLine(QStringList& list, qint64 index);

// GetLine of the file's lines; "" when the file does not exist.
QString ReadFileLine(const QString& path, qint64 index);

// LoadList (a missing file gives an empty list), PutLine, SaveList. A file that exists but could
// not be read is left alone rather than replaced by the one line.
void WriteFileLine(const QString& path, qint64 index, const QString& text);

// Removes the temporary files that saves interrupted by a killed process left in the folder: only
// names that a save makes, only files older than a minute (a save of another copy may be under
// way). Call at start, before the first save. Returns how many were removed.
int RemoveStaleTemporaryFiles(const QString& folder);
