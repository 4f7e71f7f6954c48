#include "common/ListFiles.h"

#include "common/BusyRetry.h"
#include "platform/CodePage.h"
#include "platform/SharedFile.h"

namespace {
// Each line is decoded straight from the file's bytes: the run-state file is read many times a
// second, and a decoded copy of the whole file would only be cut up again.
void appendLines(QStringList& list, QByteArrayView bytes)
{
    const char* data = bytes.data();
    const qsizetype size = bytes.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n')
            continue;
        list.append(platform::decodeAnsi(bytes.sliced(start, i - start)));
        if (c == '\r' && i + 1 < size && data[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        list.append(platform::decodeAnsi(bytes.sliced(start)));
}

QByteArray fileBytes(const QStringList& list)
{
    if (list.isEmpty())
        return QByteArray();
    QString text = list.join(u"\r\n");
    text.append(u"\r\n");
    return platform::encodeAnsi(text);
}

platform::FileAccess loadLines(QStringList& list, const QString& path)
{
    list.clear();
    QByteArray bytes;
    const platform::FileAccess result = RetryWhileBusy([&] { return platform::readWholeFile(path, bytes); });
    if (result == platform::FileAccess::Done)
        appendLines(list, bytes);
    return result;
}
} // namespace

bool LoadList(QStringList& list, const QString& path)
{
    return loadLines(list, path) == platform::FileAccess::Done;
}

bool SaveList(const QStringList& list, const QString& path)
{
    const QByteArray bytes = fileBytes(list);
    return RetryWhileBusy([&] { return platform::replaceWholeFile(path, bytes); }) ==
           platform::FileAccess::Done;
}

bool SaveListWithCopy(const QStringList& list, const QString& path)
{
    const bool saved = SaveList(list, path);
    SaveList(list, path + u'~');
    return saved;
}

QString GetLine(const QStringList& list, qint64 index)
{
    return index >= 0 && index < list.size() ? list.at(index) : QString();
}

void PutLine(QStringList& list, qint64 index, const QString& text)
{
    if (index < 0)
        return;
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
    LoadList(list, path);
    return GetLine(list, index);
}

void WriteFileLine(const QString& path, qint64 index, const QString& text)
{
    // A file that could not be read must not be overwritten by the one line: only a file read
    // whole, or one that is not there yet, is written back.
    QStringList list;
    const platform::FileAccess loaded = loadLines(list, path);
    if (loaded != platform::FileAccess::Done && loaded != platform::FileAccess::Missing)
        return;
    PutLine(list, index, text);
    SaveList(list, path);
}
