/*
 * Reads and writes the text list files. Loading fetches the whole file's bytes, chooses UTF-8 or
 * platform::decodeAnsi by checking the bytes, and splits them into lines. Saving joins the lines
 * with CR LF, encodes them with platform::encodeAnsi and replaces the file. The result-returning
 * load and save functions turn the platform's FileAccess outcome into ListFileState and
 * ListFileProblem, and the bool wrappers and single-line file helpers are built on them. Every
 * read and replacing write runs inside RetryWhileBusy; the in-place overwrite alone does not.
 */
#include "common/ListFiles.h"

#include "common/BusyRetry.h"
#include "platform/CodePage.h"
#include "platform/SharedFile.h"

#include <QStringDecoder>

namespace {
// Any byte above 127 is outside ASCII. A pure-ASCII file reads the same in either encoding, so it
// never needs the UTF-8 check.
bool hasNonAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            return true;
    return false;
}

// The stateless decoder flags any malformed or cut-off sequence. The decoded text is thrown away
// and only the verdict is kept.
bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString ignored = decoder(bytes);
    return !decoder.hasError();
}

QString decodeUtf8(QByteArrayView bytes) { return QString::fromUtf8(bytes); }

// Each line is decoded straight from the file's bytes: the run-state file is read many times a
// second, and a decoded copy of the whole file would only be cut up again.
template <typename Decode> void appendLines(QStringList& list, QByteArrayView bytes, Decode decode)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        // A line is the bytes from start up to, but not including, its terminator, so two
        // terminators in a row give an empty line.
        list.append(decode(bytes.sliced(start, i - start)));
        // A CR followed by LF is one terminator, and the LF is skipped so it does not end a
        // second, empty line: "a\r\nb\rc\nd" gives a, b, c, d.
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // Bytes after the last terminator form a last line. A file that ends in a terminator adds no
    // empty line.
    if (start < size)
        list.append(decode(bytes.sliced(start)));
}

QByteArray fileBytes(const QStringList& list)
{
    // An empty list gives an empty file, not a lone CR LF.
    if (list.isEmpty())
        return QByteArray();
    QString text = list.join(u"\r\n");
    // Every line, the last one included, ends with CR LF: ["a","b"] becomes "a\r\nb\r\n".
    text.append(u"\r\n");
    return platform::encodeAnsi(text);
}

ListFileProblem problemOf(platform::FileAccess access)
{
    switch (access) {
    case platform::FileAccess::Done:
    // A missing file is no problem when reading. SaveListFile handles Missing before it calls
    // this.
    case platform::FileAccess::Missing:
        return ListFileProblem::None;
    case platform::FileAccess::Busy:
        return ListFileProblem::Busy;
    case platform::FileAccess::Denied:
        return ListFileProblem::NoPermission;
    case platform::FileAccess::NotAFile:
        return ListFileProblem::NotAFile;
    case platform::FileAccess::NoRoom:
        return ListFileProblem::NoRoom;
    // Failed leaves the switch and becomes Other, as does any value not listed.
    case platform::FileAccess::Failed:
        break;
    }
    return ListFileProblem::Other;
}
} // namespace

QStringList ListFromBytes(QByteArrayView bytes, bool* readAsUtf8)
{
    QStringList list;
    // A Windows-1251 text of more than a few letters is almost never valid UTF-8, so a file that
    // is must have been written by a UTF-8 editor.
    const bool utf8 = hasNonAscii(bytes) && isValidUtf8(bytes);
    if (readAsUtf8)
        *readAsUtf8 = utf8;
    if (utf8) {
        // The byte-order mark is looked for only once the bytes are known to be UTF-8 with
        // non-ASCII content. It is dropped so it does not become part of the first line.
        static const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
        if (bytes.startsWith(byteOrderMark))
            bytes = bytes.sliced(byteOrderMark.size());
        appendLines(list, bytes, decodeUtf8);
    } else {
        appendLines(list, bytes, platform::decodeAnsi);
    }
    return list;
}

QByteArray ListToBytes(const QStringList& list) { return fileBytes(list); }

ListLoadResult LoadListFile(QStringList& list, const QString& path)
{
    list.clear();
    QByteArray bytes;
    // The read is tried again while it reports Busy. On Done, bytes holds the file's content.
    const platform::FileAccess access = RetryWhileBusy([&] { return platform::readWholeFile(path, bytes); });
    ListLoadResult result;
    // Only Done goes on to decoding. Missing returns with no problem. Every other outcome returns
    // Unreadable with its problem. In both of those cases the list stays empty because of the
    // clear above.
    switch (access) {
    case platform::FileAccess::Done:
        result.state = ListFileState::Read;
        break;
    case platform::FileAccess::Missing:
        result.state = ListFileState::Missing;
        return result;
    default:
        result.state = ListFileState::Unreadable;
        result.problem = problemOf(access);
        return result;
    }
    bool utf8 = false;
    list = ListFromBytes(bytes, &utf8);
    result.readAsUtf8 = utf8;
    return result;
}

bool LoadList(QStringList& list, const QString& path) { return LoadListFile(list, path).read(); }

ListSaveResult SaveListFile(const QStringList& list, const QString& path)
{
    const QByteArray bytes = fileBytes(list);
    const platform::FileAccess access =
        RetryWhileBusy([&] { return platform::replaceWholeFile(path, bytes); });
    ListSaveResult result;
    if (access != platform::FileAccess::Done)
        result.problem = access == platform::FileAccess::Missing ? ListFileProblem::Other : problemOf(access);
    return result;
}

bool SaveList(const QStringList& list, const QString& path) { return SaveListFile(list, path).saved(); }

bool SaveTransientList(const QStringList& list, const QString& path, platform::FileStamp* written)
{
    const QByteArray bytes = fileBytes(list);
    return RetryWhileBusy([&] { return platform::replaceWholeFileTransient(path, bytes, written); }) ==
           platform::FileAccess::Done;
}

bool SaveFileBytes(QByteArrayView bytes, const QString& path)
{
    return RetryWhileBusy([&] { return platform::replaceWholeFile(path, bytes); }) ==
           platform::FileAccess::Done;
}

bool OverwriteTransientList(const QStringList& list, const QString& path, platform::FileStamp& stamp)
{
    // No retry here. When the file no longer matches stamp, or the overwrite fails, the result is
    // empty and stamp is left as it was.
    const std::optional<platform::FileStamp> written =
        platform::overwriteInPlace(path, stamp, fileBytes(list));
    if (!written)
        return false;
    stamp = *written;
    return true;
}

bool SaveListWithCopy(const QStringList& list, const QString& path)
{
    const bool saved = SaveList(list, path);
    // The result of the "~" copy is ignored, so a failed backup does not fail the save.
    SaveList(list, path + u'~');
    return saved;
}

QString GetLine(const QStringList& list, qint64 index)
{
    // A negative index or one past the end gives an empty string.
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

void PutLine(QStringList& list, qint64 index, const QString& text)
{
    if (index < 0)
        return;
    // The list is padded with empty strings: putting "t" at index 3 of ["x"] gives
    // ["x","","","t"].
    if (index >= list.size())
        list.resize(index + 1);
    list[index] = text;
}

void DeleteLine(QStringList& list, qint64 index)
{
    if (index >= 0 && index < list.size())
        list.removeAt(index);
}

QString ReadFileLine(const QString& path, qint64 index)
{
    QStringList list;
    // Any failure to read leaves the list empty, so the line read back is empty.
    LoadList(list, path);
    return GetLine(list, index);
}

void WriteFileLine(const QString& path, qint64 index, const QString& text)
{
    // A file that could not be read must not be overwritten by the one line: only a file read
    // whole, or one that is not there yet, is written back.
    QStringList list;
    if (LoadListFile(list, path).state == ListFileState::Unreadable)
        return;
    PutLine(list, index, text);
    SaveList(list, path);
}

// 60 is the age in seconds past which a temporary save file counts as left behind.
int RemoveStaleTemporaryFiles(const QString& folder) { return platform::removeStaleSaveFiles(folder, 60); }
