/*
 * Feeds WrapText sample messages with a width counted in characters and checks the lines it
 * returns, mostly how file paths are kept whole or broken. The second check rejoins the lines to
 * prove no text was added or lost.
 */
#include "common/TextWrapping.h"

#include <QtTest>

namespace {
// One unit a character: the lines are what a reader counts.
int Characters(const QString& text) { return static_cast<int>(text.size()); }
} // namespace

// How messages wrap: a path moves to the next line whole when it fits there, and only a path
// wider than a line breaks, after a separator; nothing is ever inserted.
class TestTextWrapping : public QObject {
    Q_OBJECT

private slots:
    void wrapsPathsWhole_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        QTest::addColumn<QStringList>("lines");
        // Plain words: "Сообщите автору" is 15 characters, within 16, and adding " этой" would
        // make 20.
        QTest::newRow("words break at spaces")
            << "Сообщите автору этой программы" << 16 << QStringList{"Сообщите автору", "этой программы"};
        // The path is 16 characters. After "отправьте файл" (14) the line would need 31, so the
        // path moves down whole.
        QTest::newRow("a path that fits a line moves to the next one whole")
            << "отправьте файл /home/anna/x.mp3 сейчас" << 20
            << QStringList{"отправьте файл", "/home/anna/x.mp3", "сейчас"};
        QTest::newRow("a path that fits where it stands stays")
            << "файл /home/a.mp3 и всё" << 17 << QStringList{"файл /home/a.mp3", "и всё"};
        QTest::newRow("a quoted path with a space and what closes it")
            << "(или отправьте ему файл \"/tmp/Ошибки программы.txt\")." << 33
            << QStringList{"(или отправьте ему файл", "\"/tmp/Ошибки программы.txt\")."};
        // At width 10, "/home/anna/" would be 11, so each name with its trailing separator takes a
        // line, and the leading '/' stays with "home".
        QTest::newRow("a path wider than a line breaks after its separators, never after its root")
            << "файл: /home/anna/Мелодии/x.mp3" << 10
            << QStringList{"файл:", "/home/", "anna/", "Мелодии/", "x.mp3"};
        // At 18 the first line takes "файл: /home/anna/" (17), and adding "Мелодии/" would exceed
        // it.
        QTest::newRow("a long path starts on the line it is on")
            << "файл: /home/anna/Мелодии/x.mp3" << 18 << QStringList{"файл: /home/anna/", "Мелодии/x.mp3"};
        QTest::newRow("a Windows path with the drive placeholder")
            << "нет ?:\\Music\\Утро.mp3" << 12 << QStringList{"нет", "?:\\Music\\", "Утро.mp3"};
        QTest::newRow("a root slash stays with its first name")
            << "/home/a" << 6 << QStringList{"/home/", "a"};
        // A name longer than the width is cut at exactly 8 characters, separators counted like
        // letters.
        QTest::newRow("a name wider than a line is cut inside")
            << "C:\\Очень_длинная_папка\\x" << 8 << QStringList{"C:\\Очень", "_длинная", "_папка\\x"};
        QTest::newRow("an unquoted path goes on over words with separators")
            << "файл: /home/Мои песни/x.mp3 (01.02.2024 10:15:30)" << 24
            << QStringList{"файл:", "/home/Мои песни/x.mp3", "(01.02.2024 10:15:30)"};
        // A path with spaces is followed through to the file's name, and what comes after wraps as
        // ordinary words.
        QTest::newRow("names with spaces, up to the file's own name")
            << "файл: /home/anna/Мелодии для памяток/Колокольчики и звоночки.mp3 (01.02.2024 10:15:31)" << 45
            << QStringList{"файл: /home/anna/Мелодии для памяток/", "Колокольчики и звоночки.mp3 (01.02.2024",
                           "10:15:31)"};
        QTest::newRow("a sentence's end ends the path")
            << "папка /home/anna/Музыка. Потом x.mp3" << 20
            << QStringList{"папка", "/home/anna/Музыка.", "Потом x.mp3"};
        QTest::newRow("a relative path")
            << "нет .\\Мелодии\\Капель.mid" << 20 << QStringList{"нет", ".\\Мелодии\\Капель.mid"};
        // A slash standing alone between spaces is not a path, so the line fills as plain words to
        // exactly 10.
        QTest::newRow("a lone slash between words is no path")
            << "да / нет / может быть" << 10 << QStringList{"да / нет /", "может быть"};
        QTest::newRow("a word wider than a line is cut")
            << "абвгдежзик ок" << 4 << QStringList{"абвг", "дежз", "ик", "ок"};
        // CRLF, CR and LF each end a line, and a CRLF gives only one break.
        QTest::newRow("line ends of every kind")
            << "один\r\nдва\rтри\nчетыре" << 40 << QStringList{"один", "два", "три", "четыре"};
        // Empty input yields one empty line, not an empty list.
        QTest::newRow("an empty text is one empty line") << "" << 10 << QStringList{""};
    }

    void wrapsPathsWhole()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QFETCH(QStringList, lines);
        const QStringList wrapped = WrapText(text, width, &Characters);
        QCOMPARE(wrapped, lines);
        // Only spaces at the breaks are dropped: nothing is added or lost.
        QString joined = wrapped.join(QString());
        QString original = text;
        // Line breaks in the input vanish when the lines are split, and spaces may vanish at the
        // breaks, so both are removed from each side before comparing.
        original.remove(QRegularExpression(QStringLiteral("[ \r\n]")));
        joined.remove(u' ');
        QCOMPARE(joined, original);
    }
};

QTEST_GUILESS_MAIN(TestTextWrapping)
#include "tst_textwrapping.moc"
