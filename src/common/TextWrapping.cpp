#include "common/TextWrapping.h"

#include <QRegularExpression>
#include <optional>

namespace {

// A word with the spaces that follow it; a line may break after them.
struct Word {
    QString text;
    QString spaces;
};

// Words that belong together on a line, and where they may be broken if they do not fit on one:
// after each piece. A plain word is one piece; a path is cut after its separators.
struct Unit {
    QStringList pieces;
};

QList<Word> SplitWords(const QString& paragraph)
{
    QList<Word> words;
    qsizetype i = 0;
    while (i < paragraph.size()) {
        Word word;
        while (i < paragraph.size() && paragraph.at(i) != u' ')
            word.text.append(paragraph.at(i++));
        while (i < paragraph.size() && paragraph.at(i) == u' ')
            word.spaces.append(paragraph.at(i++));
        words.append(word);
    }
    return words;
}

const QString OpeningMarks = QStringLiteral("\"'«“„([{");

QChar ClosingMark(QChar opening)
{
    switch (opening.unicode()) {
    case u'«':
        return QChar(u'»');
    case u'“':
    case u'„':
        return QChar(u'”');
    case u'(':
        return QChar(u')');
    case u'[':
        return QChar(u']');
    case u'{':
        return QChar(u'}');
    default:
        return opening;
    }
}

bool IsSeparator(QChar c) { return c == u'/' || c == u'\\'; }

// Where a path begins in a word, after its opening marks, and how long its root or drive is.
struct PathRoot {
    qsizetype start = 0;
    qsizetype length = 0;
};

std::optional<PathRoot> PathStart(const QString& word)
{
    // A root followed by a name: a lone "/" between words is no path.
    static const QRegularExpression root(
        QStringLiteral(R"(^(\\\\|\.\.?[/\\]|~/|[A-Za-z?]:\\|/)(?=[^/\\\s]))"));
    qsizetype at = 0;
    while (at < word.size() && OpeningMarks.contains(word.at(at)))
        ++at;
    const QRegularExpressionMatch match = root.match(QStringView(word).mid(at));
    if (!match.hasMatch())
        return std::nullopt;
    return PathRoot{at, match.capturedLength(1)};
}

bool HoldsSeparator(const QString& word) { return word.contains(u'/') || word.contains(u'\\'); }

// "x.mp3", "список.txt\")": a word that ends a file's name.
bool EndsWithExtension(const QString& word)
{
    static const QRegularExpression extension(QStringLiteral(
        R"re(\.(?=[A-Za-z0-9]{1,5}[)"'»”.,;:!?]*$)[A-Za-z0-9]*[A-Za-z][A-Za-z0-9]*[)"'»”.,;:!?]*$)re"));
    return extension.match(word).hasMatch();
}

bool EndsSentence(const QString& word)
{
    static const QString marks = QStringLiteral(".,;:!?");
    return !word.isEmpty() && marks.contains(word.back());
}

// How many words on a path may run before the one that ends its file's name: the names of
// folders and files may hold spaces.
constexpr qsizetype LongestSpacedName = 12;

// The last word of an unquoted path that begins in word i: the word that ends its file's name
// ("/home/anna/Мои песни/x.mp3"), else the last of the words that go on with a separator.
qsizetype UnquotedPathEnd(const QList<Word>& words, qsizetype i)
{
    if (EndsWithExtension(words.at(i).text))
        return i;
    for (qsizetype j = i + 1; j < words.size() && j <= i + LongestSpacedName; ++j) {
        const QString& word = words.at(j).text;
        if (word.isEmpty() || PathStart(word) || OpeningMarks.contains(word.front()) ||
            EndsSentence(words.at(j - 1).text))
            break;
        if (EndsWithExtension(word))
            return j;
    }
    qsizetype last = i;
    while (last + 1 < words.size() && HoldsSeparator(words.at(last + 1).text) &&
           !PathStart(words.at(last + 1).text))
        ++last;
    return last;
}

// The pieces of a path unit: cut after every separator that follows a name, so that a line
// never ends with a lone "/" or "C:\" of the root.
QStringList PathPieces(const QString& text, PathRoot root)
{
    QStringList pieces;
    QString piece;
    bool named = false; // the piece holds a name beyond the path's root
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        piece.append(c);
        if (i < root.start + root.length)
            continue;
        if (!IsSeparator(c)) {
            named = true;
        } else if (named) {
            pieces.append(piece);
            piece.clear();
            named = false;
        }
    }
    if (!piece.isEmpty())
        pieces.append(piece);
    return pieces;
}

QList<Unit> SplitUnits(const QList<Word>& words)
{
    QList<Unit> units;
    qsizetype i = 0;
    while (i < words.size()) {
        const std::optional<PathRoot> root = PathStart(words.at(i).text);
        if (!root) {
            units.append({{words.at(i).text + words.at(i).spaces}});
            ++i;
            continue;
        }
        // The words the path takes: to its closing mark when it was quoted, else those that go
        // on with a separator.
        qsizetype last = i;
        if (root->start > 0) {
            const QChar closing = ClosingMark(words.at(i).text.at(root->start - 1));
            qsizetype closed = -1;
            for (qsizetype j = i; j < words.size() && closed < 0; ++j) {
                const QString& text = words.at(j).text;
                const qsizetype from = j == i ? root->start : 0;
                if (text.indexOf(closing, from) >= 0)
                    closed = j;
            }
            last = closed >= 0 ? closed : i;
        } else {
            last = UnquotedPathEnd(words, i);
        }
        QString text;
        for (qsizetype j = i; j <= last; ++j)
            text += words.at(j).text + (j < last ? words.at(j).spaces : QString());
        Unit unit{PathPieces(text, *root)};
        unit.pieces.last() += words.at(last).spaces;
        units.append(unit);
        i = last + 1;
    }
    return units;
}

QString WithoutTrailingSpaces(QString line)
{
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

class LineFiller {
public:
    LineFiller(int width, const TextWidth& widthOf) : width_(width), widthOf_(widthOf) {}

    bool fits(const QString& text) const { return widthOf_(WithoutTrailingSpaces(line_ + text)) <= width_; }
    bool fitsAlone(const QString& text) const { return widthOf_(WithoutTrailingSpaces(text)) <= width_; }

    void add(const QString& text)
    {
        if (!line_.isEmpty() && !fits(text))
            breakLine();
        if (fits(text)) {
            line_ += text;
            return;
        }
        // Wider than a whole line: cut where it must be, a character at a time.
        for (const QChar c : text) {
            if (!line_.isEmpty() && !fits(QString(c)) && c != u' ')
                breakLine();
            line_ += c;
        }
    }

    void breakLine()
    {
        lines_.append(WithoutTrailingSpaces(line_));
        line_.clear();
    }

    bool lineEmpty() const { return line_.isEmpty(); }

    QStringList finish()
    {
        lines_.append(WithoutTrailingSpaces(line_));
        return lines_;
    }

private:
    int width_;
    const TextWidth& widthOf_;
    QString line_;
    QStringList lines_;
};

QStringList WrapParagraph(const QString& paragraph, int width, const TextWidth& widthOf)
{
    LineFiller filler(width, widthOf);
    for (const Unit& unit : SplitUnits(SplitWords(paragraph))) {
        const QString whole = unit.pieces.join(QString());
        if (filler.fits(whole)) {
            filler.add(whole);
            continue;
        }
        if (filler.fitsAlone(whole)) {
            filler.breakLine();
            filler.add(whole);
            continue;
        }
        for (const QString& piece : unit.pieces)
            filler.add(piece);
    }
    return filler.finish();
}

} // namespace

QStringList WrapText(const QString& text, int width, const TextWidth& widthOf)
{
    QString unified = text;
    unified.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& paragraph : unified.split(u'\n'))
        lines += WrapParagraph(paragraph, width, widthOf);
    return lines;
}
