/*
 * Finds a tag and reads or rewrites one attribute in a single line of tag-like text. ReadAttribute
 * starts just after the tag that FindTag locates, walks the attributes one by one, skipping each
 * value up to its closing quote or space, and returns the value with its quote; SetAttribute
 * rebuilds the old text from that result and replaces it.
 */
#include "common/TaggedLine.h"

#include "common/TextRoutines.h"

namespace {
// Positions found in the lowered copy are used on the line itself, so the lowering must keep
// every character in its place: one character to one, Cyrillic included.
QString lowered(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    QChar* out = result.data();
    for (qsizetype i = 0; i < text.size(); ++i)
        out[i] = text[i].toLower();
    return result;
}

bool isQuote(QChar c) { return c == u'"' || c == u'\''; }

const AttributeValue absent{};
} // namespace

int FindTag(const QString& tagLower, const QString& line)
{
    const QString text = lowered(line);
    const QString opening = u'<' + tagLower;
    const qsizetype withSpace = text.indexOf(opening + u' ');
    const qsizetype closed = text.indexOf(opening + u'>');
    qsizetype found = -1;
    // A tag followed by a space or ">" wins over a bare "<tag", which may begin a longer tag name;
    // when both forms occur, the earlier one counts.
    if (withSpace >= 0 && closed >= 0)
        found = qMin(withSpace, closed);
    else if (withSpace >= 0 || closed >= 0)
        found = qMax(withSpace, closed);
    else
        found = text.indexOf(opening);
    // Adding one turns the 0-based index into the 1-based position and a miss (-1) into 0:
    // "<памятка имя=..." gives 1.
    return static_cast<int>(found + 1);
}

AttributeValue ReadAttribute(const QString& line, const QString& tag, const QString& name)
{
    QString work = line;
    work.replace(u'\t', u' ');
    const QString tagLower = lowered(tag);
    const QString nameLower = lowered(name);

    const int position = FindTag(tagLower, work);
    if (position == 0)
        return absent;
    // position is 1-based, so position plus the tag's length is the index just past the tag name:
    // "<a x=1" with tag "a" gives 2.
    QStringView rest = QStringView(work).sliced(qMin<qsizetype>(position + tagLower.size(), work.size()));

    qsizetype equals = -1;
    for (;;) {
        while (!rest.isEmpty() && rest.front() == u' ')
            rest = rest.sliced(1);
        equals = rest.indexOf(u'=');
        if (equals < 0)
            return absent;
        // The name must run right up to its "="; the text before it is compared in small letters.
        if (lowered(rest.first(equals)) == nameLower)
            break;

        // Skip this attribute: past its "=", its opening quote and up to its closing quote, or
        // for an unquoted value up to the space that ends it.
        const QChar next = equals + 1 < rest.size() ? rest[equals + 1] : QChar(u' ');
        const QChar quote = isQuote(next) ? next : QChar(u' ');
        rest = rest.sliced(equals + 1);
        if (quote != u' ')
            rest = rest.sliced(1);
        const qsizetype close = rest.indexOf(quote);
        if (close < 0)
            return absent;
        rest = rest.sliced(close + 1);
        if (rest.isEmpty())
            return absent;
    }

    rest = rest.sliced(equals + 1);
    AttributeValue result;
    if (!rest.isEmpty() && isQuote(rest.front())) {
        result.quote = rest.front();
        rest = rest.sliced(1);
    }
    // An unquoted value has the space as its quote, so it ends at the next space; without one it
    // ends at the first "/>" or ">", or at the line's end: "<a x=5>" gives "5".
    qsizetype end = rest.indexOf(result.quote);
    if (end < 0) {
        const qsizetype selfClosing = rest.indexOf(u"/>");
        const qsizetype closing = rest.indexOf(u'>');
        if (selfClosing >= 0 && closing >= 0)
            end = qMin(selfClosing, closing);
        else
            end = qMax(selfClosing, closing);
    }
    result.value = (end < 0 ? rest : rest.first(end)).toString();
    return result;
}

QString GetAttribute(const QString& line, const QString& tag, const QString& name)
{
    return ReadAttribute(line, tag, name).value;
}

QString SetAttribute(const QString& line, const QString& tag, const QString& name, const QString& value)
{
    const AttributeValue old = ReadAttribute(line, tag, name);
    // The old text is rebuilt exactly as it stands, with its own quote or none, so that
    // ReplaceText can find it.
    QString oldText = u' ' + name + u'=';
    if (old.quote == u' ')
        oldText += old.value;
    else
        oldText += old.quote + old.value + old.quote;
    const QString newText = u' ' + name + QStringLiteral("=\"") + value + u'"';
    return ReplaceText(line, oldText, newText, ReplaceMode::CaseAdapting);
}

bool TextInList(const QString& text, const QStringList& list) { return list.contains(text); }
