/*
 * Table-driven tests for the text helpers. They cover splitting paths into folder, file name and
 * extension, adding or removing a trailing delimiter, and reading a character by 1-based position.
 * They also cover spotting capitals, replacing text exactly or with the case adapted, and picking
 * the plural form for a count. Each *_data slot feeds rows to its matching slot, which calls one
 * helper and compares the result with the row's expected column.
 */
#include "common/TextRoutines.h"

#include <QtTest>

class TestTextRoutines : public QObject {
    Q_OBJECT

private slots:
    void folderOf_data();
    void folderOf();
    void fileNameOf_data();
    void fileNameOf();
    void extensionOf_data();
    void extensionOf();
    void setTrailingDelimiter_data();
    void setTrailingDelimiter();
    void charAt_data();
    void charAt();
    void hasCapital_data();
    void hasCapital();
    void replaceText_data();
    void replaceText();
    void countText_data();
    void countText();
};

void TestTextRoutines::folderOf_data()
{
    QTest::addColumn<QString>("path");
    // The folder keeps its trailing delimiter. '\', '/' and ':' all count as delimiters, so
    // "C:file" gives "C:".
    QTest::addColumn<QString>("folder");
    QTest::newRow("file") << "C:\\a\\b.txt"
                          << "C:\\a\\";
    // Delimiters at the end are skipped first, so a folder path yields its parent, not itself.
    QTest::newRow("folder with delimiter") << "C:\\a\\b\\"
                                           << "C:\\a\\";
    QTest::newRow("folder without delimiter") << "C:\\a\\b"
                                              << "C:\\a\\";
    QTest::newRow("one level") << "C:\\a\\"
                               << "C:\\";
    QTest::newRow("drive root loses its colon too") << "C:\\"
                                                    << "";
    QTest::newRow("bare name") << "b.txt"
                               << "";
    QTest::newRow("slashes") << "C:/a/b.txt"
                             << "C:/a/";
    QTest::newRow("drive-relative") << "C:file"
                                    << "C:";
    // A run of mixed trailing delimiters is dropped as a whole before the last name is cut off.
    QTest::newRow("several trailing delimiters") << "C:\\a\\b\\/:"
                                                 << "C:\\a\\";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("linux program folder") << "/opt/vermelo/"
                                          << "/opt/";
}

void TestTextRoutines::folderOf()
{
    QFETCH(QString, path);
    QTEST(FolderOf(path), "folder");
}

void TestTextRoutines::fileNameOf_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("withExtension");
    QTest::addColumn<QString>("withoutExtension");
    QTest::newRow("file") << "C:\\a\\b.mid"
                          << "b.mid"
                          << "b";
    // A path ending in a delimiter has no file name.
    QTest::newRow("folder") << "C:\\a\\"
                            << ""
                            << "";
    QTest::newRow("two dots") << "b.tar.gz"
                              << "b.tar.gz"
                              << "b.tar";
    // Only the part after the last dot is the extension, so a name whose only dot comes first is
    // empty without it.
    QTest::newRow("hidden") << ".hidden"
                            << ".hidden"
                            << "";
    QTest::newRow("after drive") << "C:b.txt"
                                 << "b.txt"
                                 << "b";
    // The dot in the folder part is ignored once the last delimiter is passed.
    QTest::newRow("slash") << "/x/y.z/song"
                           << "song"
                           << "song";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestTextRoutines::fileNameOf()
{
    QFETCH(QString, path);
    QTEST(FileNameOf(path), "withExtension");
    QTEST(FileNameOf(path, false), "withoutExtension");
}

void TestTextRoutines::extensionOf_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("capitals kept") << "song.MP3"
                                   << "MP3";
    QTest::newRow("none") << "song"
                          << "";
    // The search back for the dot stops at a backslash, so a dot in a folder name gives no
    // extension here.
    QTest::newRow("dot in folder only") << "C:\\x.y\\file"
                                        << "";
    QTest::newRow("trailing dot") << "file."
                                  << "";
    QTest::newRow("last dot") << "a.b.mid"
                              << "mid";
    // A slash does not stop that search, so everything after the dot comes back, slash included.
    QTest::newRow("slash does not stop") << "x.y/file"
                                         << "y/file";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextRoutines::extensionOf()
{
    QFETCH(QString, name);
    QTEST(ExtensionOf(name), "extension");
}

void TestTextRoutines::setTrailingDelimiter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("delimiter");
    // add true appends the delimiter when it is missing; false takes one off.
    QTest::addColumn<bool>("add");
    QTest::addColumn<QString>("result");
    QTest::newRow("add") << "C:\\a" << QChar(u'\\') << true << "C:\\a\\";
    QTest::newRow("add present") << "C:\\a\\" << QChar(u'\\') << true << "C:\\a\\";
    // An empty text stays empty, because no delimiter is added to nothing.
    QTest::newRow("add to empty") << "" << QChar(u'\\') << true << "";
    // Adding checks only the given delimiter, so a different one already at the end does not
    // prevent the append.
    QTest::newRow("add other delimiter") << "C:\\a\\" << QChar(u'/') << true << "C:\\a\\/";
    QTest::newRow("remove") << "C:\\a\\" << QChar(u'\\') << false << "C:\\a";
    // Removing takes off a single trailing delimiter, not the whole run.
    QTest::newRow("remove one only") << "C:\\a\\\\" << QChar(u'\\') << false << "C:\\a\\";
    // Removal drops a trailing '/' or '\' whichever delimiter is passed.
    QTest::newRow("remove slash whatever the argument") << "/a/" << QChar(u'\\') << false << "/a";
    QTest::newRow("remove absent") << "C:\\a" << QChar(u'\\') << false << "C:\\a";
}

void TestTextRoutines::setTrailingDelimiter()
{
    QFETCH(QString, text);
    QFETCH(QChar, delimiter);
    QFETCH(bool, add);
    SetTrailingDelimiter(text, delimiter, add);
    QTEST(text, "result");
}

void TestTextRoutines::charAt_data()
{
    QTest::addColumn<QString>("text");
    // position is 1-based. Anything below 1 is treated as 1, and any position past the length
    // returns the fallback character.
    QTest::addColumn<qint64>("position");
    QTest::addColumn<QChar>("expected");
    QTest::newRow("first") << "abc" << qint64(1) << QChar(u'a');
    QTest::newRow("last") << "abc" << qint64(3) << QChar(u'c');
    QTest::newRow("past the end") << "abc" << qint64(4) << QChar(u'#');
    QTest::newRow("zero counts as one") << "abc" << qint64(0) << QChar(u'a');
    QTest::newRow("negative counts as one") << "abc" << qint64(-5) << QChar(u'a');
    QTest::newRow("empty") << "" << qint64(1) << QChar(u'#');
    // The largest qint64 lies past any text's end and must give the fallback.
    QTest::newRow("huge") << "abc" << std::numeric_limits<qint64>::max() << QChar(u'#');
}

void TestTextRoutines::charAt()
{
    QFETCH(QString, text);
    QFETCH(qint64, position);
    QTEST(CharAt(text, position, u'#'), "expected");
    // Without a fallback argument the null QChar is returned, here for an empty text.
    QCOMPARE(CharAt(QString(), position), QChar());
}

void TestTextRoutines::hasCapital_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("capital");
    // Capitals are recognised only in the Latin A–Z and Russian А–Я ranges plus Ё. Greek and
    // accented Latin capitals do not count.
    QTest::newRow("A") << "xAx" << true;
    QTest::newRow("Z") << "Z" << true;
    QTest::newRow("А") << "А" << true;
    QTest::newRow("Я") << "яЯ" << true;
    QTest::newRow("Ё") << "Ё" << true;
    QTest::newRow("small letters") << "abc абв ё" << false;
    QTest::newRow("digits and signs") << "123 =\"'" << false;
    QTest::newRow("other scripts") << "ΣÄÉ" << false;
    QTest::newRow("empty") << "" << false;
}

void TestTextRoutines::hasCapital()
{
    QFETCH(QString, text);
    QTEST(HasCapital(text), "capital");
}

void TestTextRoutines::replaceText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<ReplaceMode>("mode");
    QTest::addColumn<QString>("result");
    // Exact matches case-sensitively. CaseAdapting matches in any case and shapes the
    // replacement's case after each match.
    const ReplaceMode exact = ReplaceMode::Exact;
    const ReplaceMode adapting = ReplaceMode::CaseAdapting;
    QTest::newRow("exact slashes") << "a/b/c"
                                   << "/"
                                   << "\\" << exact << "a\\b\\c";
    // Matching runs left to right and never overlaps or rescans: "aaaa" holds two "aa", so two
    // replacements give "aa".
    QTest::newRow("exact no rescan") << "aaaa"
                                     << "aa"
                                     << "a" << exact << "aa";
    // Inserted text is not searched again, so each of three "a" becomes "aa", six letters in all.
    QTest::newRow("exact inserted not scanned") << "aaa"
                                                << "a"
                                                << "aa" << exact << "aaaaaa";
    QTest::newRow("exact case counts") << "ABC abc"
                                       << "abc"
                                       << "x" << exact << "ABC x";
    QTest::newRow("exact empty replacement") << "abcabc"
                                             << "b"
                                             << "" << exact << "acac";
    // An empty search string replaces nothing and returns the text unchanged.
    QTest::newRow("exact empty search") << "abc"
                                        << ""
                                        << "x" << exact << "abc";
    QTest::newRow("exact longer than text") << "ab"
                                            << "abc"
                                            << "x" << exact << "ab";
    QTest::newRow("exact empty text") << ""
                                      << "a"
                                      << "x" << exact << "";
    // If a matched piece has any capital, the whole replacement is upper case; otherwise it is
    // lower case. "Abc" has one capital, so it becomes "XYZ".
    QTest::newRow("adapting latin") << "ABC abc Abc"
                                    << "abc"
                                    << "xyz" << adapting << "XYZ xyz XYZ";
    QTest::newRow("adapting cyrillic") << "ПРИВЕТ привет Привет"
                                       << "привет"
                                       << "пока" << adapting << "ПОКА пока ПОКА";
    // Ё counts as a capital, so "ЁЖ" gives "ЕЛЬ" in capitals.
    QTest::newRow("adapting ё") << "ЁЖ ёж"
                                << "ёж"
                                << "ель" << adapting << "ЕЛЬ ель";
    // The replacement's own case is dropped: with no capital in the matched "abc", "XyZ" becomes
    // "xyz".
    QTest::newRow("adapting replacement lowered") << "abc"
                                                  << "ABC"
                                                  << "XyZ" << adapting << "xyz";
    QTest::newRow("adapting no rescan") << "AAAA"
                                        << "aa"
                                        << "a" << adapting << "AA";
    QTest::newRow("adapting empty search") << "abc"
                                           << ""
                                           << "x" << adapting << "abc";
    // The same rule as the capitals row of SetAttribute: a capital anywhere in the matched
    // attribute makes the whole new attribute upper case.
    QTest::newRow("adapting attribute") << "<t A='1'>"
                                        << " a='1'"
                                        << " a=\"x\"" << adapting << "<t A=\"X\">";
}

void TestTextRoutines::replaceText()
{
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(ReplaceMode, mode);
    QTEST(ReplaceText(text, search, replacement, mode), "result");
}

void TestTextRoutines::countText_data()
{
    // Russian plural forms: the first form when count mod 10 is 1 but mod 100 is not 11, the
    // second when mod 10 is 2 to 4 outside 12 to 14, and the third otherwise. So 21 takes "файл",
    // 22 "файла" and 112 "файлов".
    QTest::addColumn<qint64>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("0") << qint64(0) << "0 файлов";
    QTest::newRow("1") << qint64(1) << "1 файл";
    QTest::newRow("2") << qint64(2) << "2 файла";
    QTest::newRow("4") << qint64(4) << "4 файла";
    QTest::newRow("5") << qint64(5) << "5 файлов";
    QTest::newRow("11") << qint64(11) << "11 файлов";
    QTest::newRow("12") << qint64(12) << "12 файлов";
    QTest::newRow("14") << qint64(14) << "14 файлов";
    QTest::newRow("21") << qint64(21) << "21 файл";
    QTest::newRow("22") << qint64(22) << "22 файла";
    QTest::newRow("101") << qint64(101) << "101 файл";
    QTest::newRow("111") << qint64(111) << "111 файлов";
    QTest::newRow("112") << qint64(112) << "112 файлов";
    QTest::newRow("1000000") << qint64(1000000) << "1000000 файлов";
    // Negative counts always take the third form, whatever their last digits.
    QTest::newRow("-1") << qint64(-1) << "-1 файлов";
    QTest::newRow("-22") << qint64(-22) << "-22 файлов";
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << "9223372036854775807 файлов";
    // The extremes check that the number is printed in full. The smallest qint64 has no positive
    // counterpart in qint64, yet it still gets the third form.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << "-9223372036854775808 файлов";
}

void TestTextRoutines::countText()
{
    QFETCH(qint64, count);
    QTEST(CountText(count, "файл", "файла", "файлов"), "text");
}

QTEST_APPLESS_MAIN(TestTextRoutines)
#include "tst_textroutines.moc"
