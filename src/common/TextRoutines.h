#pragma once

#include <QString>

// Small text routines and the parts of a path. Paths are in the Windows form: "\" delimits
// folders; "/" and ":" also end a folder where a routine says so. Positions are 1-based.

// The folder of a path with its trailing delimiter; "" when it has none.
QString FolderOf(const QString& path);

// The last segment of a path; without extension it is cut before its last ".".
QString FileNameOf(const QString& path, bool withExtension = true);

// The extension of a file name without its dot; "" when there is none.
QString ExtensionOf(const QString& name);

// add: appends the delimiter unless the text ends with it (an empty text stays empty);
// otherwise removes one trailing "/" or "\".
void SetTrailingDelimiter(QString& text, QChar delimiter, bool add);

// The character at a position (below 1 counts as 1), or the default past the end.
QChar CharAt(const QString& text, qint64 position, QChar defaultChar = QChar());

// True when the text holds a capital letter A to Z, А to Я or Ё.
bool HasCapital(const QString& text);

enum class ReplaceMode {
    Exact,       // the search text matches character for character; the replacement goes in as is
    CaseAdapting // matches in any case; the replacement goes in capitals where the replaced piece
                 // held a capital, in small letters otherwise
};

// Every occurrence replaced, scanning left to right; inserted text is never scanned again.
QString ReplaceText(const QString& text, const QString& search, const QString& replacement, ReplaceMode mode);

// A count and its Russian noun form: CountText(3, "файл", "файла", "файлов") is "3 файла".
QString CountText(qint64 count, const QString& one, const QString& few, const QString& many);
