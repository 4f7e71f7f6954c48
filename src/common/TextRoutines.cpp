/*
 * Small helpers for Windows-style paths, 1-based positions, replacing text with adapted letter
 * case, and Russian count forms. The path helpers share one backward scan for the last delimiter;
 * ReplaceText relies on HasCapital to choose between its capital and small-letter comparisons.
 */
#include "common/TextRoutines.h"

#include <QLocale>

namespace {
bool isFolderEnd(QChar c) { return c == u'\\' || c == u'/' || c == u':'; }

qsizetype lastFolderEnd(QStringView path)
{
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (isFolderEnd(path[i]))
            return i;
    }
    return -1;
}

bool isCapital(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'А' && c <= u'Я') || c == u'Ё'; }
} // namespace

QString FolderOf(const QString& path)
{
    QStringView rest(path);
    // Trailing delimiters go first, so a folder path gives its parent: "C:\a\b\" gives "C:\a\".
    while (!rest.isEmpty() && isFolderEnd(rest.back()))
        rest.chop(1);
    const qsizetype k = lastFolderEnd(rest);
    return k < 0 ? QString() : rest.left(k + 1).toString();
}

QString FileNameOf(const QString& path, bool withExtension)
{
    // With no delimiter the scan gives -1, and slicing from 0 keeps the whole path.
    QStringView name = QStringView(path).sliced(lastFolderEnd(path) + 1);
    if (!withExtension) {
        const qsizetype dot = name.lastIndexOf(u'.');
        if (dot >= 0)
            name.truncate(dot);
    }
    return name.toString();
}

QString ExtensionOf(const QString& name)
{
    for (qsizetype i = name.size() - 1; i >= 0; --i) {
        const QChar c = name[i];
        if (c == u'.')
            return name.sliced(i + 1);
        // Only "\" and ":" stop the scan, so a dot in an earlier folder is not taken: "C:\a.b\c"
        // gives "".
        if (c == u'\\' || c == u':')
            break;
    }
    return QString();
}

void SetTrailingDelimiter(QString& text, QChar delimiter, bool add)
{
    if (add) {
        if (!text.isEmpty() && !text.endsWith(delimiter))
            text.append(delimiter);
    } else if (text.endsWith(u'/') || text.endsWith(u'\\')) {
        text.chop(1);
    }
}

QChar CharAt(const QString& text, qint64 position, QChar defaultChar)
{
    if (position < 1)
        position = 1;
    // For "abc", position 0 or 1 gives 'a' and 4 gives the default.
    return text.size() >= position ? text[position - 1] : defaultChar;
}

bool HasCapital(const QString& text)
{
    for (const QChar c : text) {
        if (isCapital(c.unicode()))
            return true;
    }
    return false;
}

QString ReplaceText(const QString& text, const QString& search, const QString& replacement, ReplaceMode mode)
{
    if (search.isEmpty())
        return text;
    QString result = text;
    if (mode == ReplaceMode::Exact) {
        for (qsizetype i = 0; i < result.size();) {
            if (QStringView(result).sliced(i).startsWith(search)) {
                result.replace(i, search.size(), replacement);
                // Skipping past the inserted text keeps a replacement that holds the search text
                // from being matched again: replacing "a" with "aa" still ends.
                i += replacement.size();
            } else {
                ++i;
            }
        }
        return result;
    }

    // The letter case follows the user's locale, as everywhere the program compares names.
    const QLocale locale;
    const QString searchUpper = locale.toUpper(search);
    const QString searchLower = locale.toLower(search);
    const QString replacementUpper = locale.toUpper(replacement);
    const QString replacementLower = locale.toLower(replacement);
    for (qsizetype i = 0; i < result.size();) {
        const QString candidate = result.mid(i, search.size());
        // A piece with a capital is compared in capitals, otherwise in small letters: "ИМЯ"
        // against "имя" matches and gets the replacement in capitals.
        const bool capital = HasCapital(candidate);
        const bool match =
            capital ? locale.toUpper(candidate) == searchUpper : locale.toLower(candidate) == searchLower;
        if (match) {
            const QString& inserted = capital ? replacementUpper : replacementLower;
            result.replace(i, candidate.size(), inserted);
            i += inserted.size();
        } else {
            ++i;
        }
    }
    return result;
}

QString CountText(qint64 count, const QString& one, const QString& few, const QString& many)
{
    const QString* form = &many;
    const qint64 lastDigit = count % 10;
    const qint64 lastTwo = count % 100;
    // Later checks override earlier ones: 21 gives the one form, 3 the few form, and 12, whose
    // last two digits fall in 11 to 14, the many form.
    if (lastDigit == 1)
        form = &one;
    if (lastDigit >= 2 && lastDigit <= 4)
        form = &few;
    if (lastTwo >= 11 && lastTwo <= 14)
        form = &many;
    return QString::number(count) + u' ' + *form;
}
