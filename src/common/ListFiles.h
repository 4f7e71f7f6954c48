#pragma once

#include <QString>
#include <QStringList>

// Text lists and the list files that hold them: every line followed by CR LF, one byte per
// character in Windows-1251 ("?" for a character it lacks), no byte-order mark. On reading,
// CR LF, CR and LF all end a line and a last line without its end still counts. A NUL byte is
// kept as a character, so even such a file comes back byte for byte when saved.
//
// Several processes share these files (other copies of the program, the companion player). A
// busy file is tried up to 300 times with a pause of 0 to 9 ms; then the call gives up quietly.
// A file that cannot be read or written at all (no permission, no folder) fails at once.
// A save writes a temporary file beside the target and renames it over, so a process that dies
// half-way leaves the old content whole.

// Empties the list first in every case; true when the file was read.
bool LoadList(QStringList& list, const QString& path);

// True when the file was written.
bool SaveList(const QStringList& list, const QString& path);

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
