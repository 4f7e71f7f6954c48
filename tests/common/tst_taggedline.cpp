/*
 * Table-driven tests for the tag-line helpers. FindTag locates a tag in a line, ReadAttribute and
 * GetAttribute read one attribute of that tag, SetAttribute rewrites it, and TextInList looks a
 * string up in a list. Each *_data slot fills the rows that its matching slot fetches, so a new
 * case needs only one more newRow with a value for every column. The rows pin down how leniently a
 * single line is read: unquoted values, missing quotes and prefix-only tag matches.
 */
#include "common/TaggedLine.h"

#include <QtTest>

class TestTaggedLine : public QObject {
    Q_OBJECT

private slots:
    void findTag_data();
    void findTag();
    void readAttribute_data();
    void readAttribute();
    void setAttribute_data();
    void setAttribute();
    void textInList();
};

void TestTaggedLine::findTag_data()
{
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("line");
    // position is 1-based and points at the tag's '<', and 0 means not found. For "xx<t>" the '<'
    // is the third character, so the result is 3.
    QTest::addColumn<int>("position");
    QTest::newRow("with attributes") << "t"
                                     << "<t a=1>" << 1;
    QTest::newRow("closed at once") << "t"
                                    << "xx<t>" << 3;
    // Tag names match without regard to case, Cyrillic included.
    QTest::newRow("text before the tag") << "памятка"
                                         << "  <Памятка имя='x'>" << 3;
    // Both "<t " and "<t>" are accepted openings, and whichever comes first wins, here the one at
    // position 1.
    QTest::newRow("the earlier of space and close") << "t"
                                                    << "<t> <t a=1>" << 1;
    // The exact "<t " at index 9 (position 10) is preferred over the earlier "<tx", which only
    // shares the prefix.
    QTest::newRow("a full match beats an earlier prefix") << "t"
                                                          << "<tx a=1> <t b=2>" << 10;
    // With no exact opening, a tag name that merely begins with the asked one is still accepted.
    QTest::newRow("prefix as the last resort") << "t"
                                               << "ab<tx a=1>" << 3;
    QTest::newRow("absent") << "t"
                            << "a='1'" << 0;
    QTest::newRow("empty line") << "t"
                                << "" << 0;
}

void TestTaggedLine::findTag()
{
    QFETCH(QString, tag);
    QFETCH(QString, line);
    QTEST(FindTag(tag, line), "position");
}

void TestTaggedLine::readAttribute_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    // quote is the character that surrounded the value. A space stands for no quotes, both when
    // the value was unquoted and when the attribute is absent.
    QTest::addColumn<QChar>("quote");
    const QChar apostrophe(u'\'');
    const QChar doubleQuote(u'"');
    const QChar space(u' ');
    const QString apostrophes = "<Памятка имя='Совещание' дни_недели=''>";
    const QString doubleQuotes = "<Памятка имя=\"Совещание\" дни_недели=\"\">";
    QTest::newRow("apostrophes") << apostrophes << "Памятка"
                                 << "имя"
                                 << "Совещание" << apostrophe;
    // An empty quoted value and an absent attribute both give an empty value; only quote tells
    // them apart.
    QTest::newRow("apostrophes, empty value") << apostrophes << "Памятка"
                                              << "дни_недели"
                                              << "" << apostrophe;
    QTest::newRow("apostrophes, absent") << apostrophes << "Памятка"
                                         << "время_запуска"
                                         << "" << space;
    QTest::newRow("double quotes") << doubleQuotes << "Памятка"
                                   << "имя"
                                   << "Совещание" << doubleQuote;
    QTest::newRow("double quotes, empty value") << doubleQuotes << "Памятка"
                                                << "дни_недели"
                                                << "" << doubleQuote;
    QTest::newRow("double quotes, absent") << doubleQuotes << "Памятка"
                                           << "время_запуска"
                                           << "" << space;
    // Tag and attribute names match in any case, but the value comes back exactly as written.
    QTest::newRow("names in any case") << "<ПАМЯТКА ИМЯ='x'>"
                                       << "Памятка"
                                       << "имя"
                                       << "x" << apostrophe;
    QTest::newRow("asked in capitals") << "<памятка имя='x'>"
                                       << "ПАМЯТКА"
                                       << "ИМЯ"
                                       << "x" << apostrophe;
    QTest::newRow("value keeps its case") << "<t a='AbВг'>"
                                          << "t"
                                          << "a"
                                          << "AbВг" << apostrophe;
    // An unquoted value runs up to the next space.
    QTest::newRow("unquoted a") << "<t a=5 b=7>"
                                << "t"
                                << "a"
                                << "5" << space;
    QTest::newRow("unquoted b") << "<t a=5 b=7>"
                                << "t"
                                << "b"
                                << "7" << space;
    QTest::newRow("unquoted self-closing") << "<t a=5/>"
                                           << "t"
                                           << "a"
                                           << "5" << space;
    QTest::newRow("unquoted, other name absent") << "<t a=5>"
                                                 << "t"
                                                 << "b"
                                                 << "" << space;
    QTest::newRow("unquoted after quoted") << "<t a='1' b=2>"
                                           << "t"
                                           << "b"
                                           << "2" << space;
    // The unquoted value stops only at whitespace, so a plain '>' stays in it, while the
    // self-closing row above shows '/>' being left out.
    QTest::newRow("unquoted runs past the close") << "<t a=5> x"
                                                  << "t"
                                                  << "a"
                                                  << "5>" << space;
    // Tabs separate attributes just as spaces do.
    QTest::newRow("tabs as spaces") << "<t\ta='1'\tb=2>"
                                    << "t"
                                    << "b"
                                    << "2" << space;
    // Without its closing quote, a value runs to the tag's '>' or '/>', or to the end of the line
    // when neither follows.
    QTest::newRow("missing closing quote") << "<t a='xyz>"
                                           << "t"
                                           << "a"
                                           << "xyz" << apostrophe;
    QTest::newRow("missing closing quote, self-closing") << "<t a='xyz/>"
                                                         << "t"
                                                         << "a"
                                                         << "xyz" << apostrophe;
    QTest::newRow("missing closing quote, no close") << "<t a='xyz"
                                                     << "t"
                                                     << "a"
                                                     << "xyz" << apostrophe;
    QTest::newRow("no tag") << "a='1'"
                            << "t"
                            << "a"
                            << "" << space;
    // When only the prefix tag "<tx" is found, its first attribute is not read, though a later one
    // is.
    QTest::newRow("prefix tag, first attribute lost") << "<tx a='1' b='2'>"
                                                      << "t"
                                                      << "a"
                                                      << "" << space;
    QTest::newRow("prefix tag, second attribute") << "<tx a='1' b='2'>"
                                                  << "t"
                                                  << "b"
                                                  << "2" << apostrophe;
    // Spaces around '=' are not allowed, and the attribute is then treated as absent.
    QTest::newRow("spaces around =") << "<t a = '1'>"
                                     << "t"
                                     << "a"
                                     << "" << space;
    // Only the quote that opened a value closes it, so the other kind may appear inside.
    QTest::newRow("other quote inside") << "<t a=\"it's\">"
                                        << "t"
                                        << "a"
                                        << "it's" << doubleQuote;
    // An inner quote of the same kind ends the value early, leaving "say ".
    QTest::newRow("own quote cuts the value") << "<t a=\"say \"hi\"\">"
                                              << "t"
                                              << "a"
                                              << "say " << doubleQuote;
    // The name must stand on its own, so "xa" is not taken for "a".
    QTest::newRow("name is a suffix") << "<t xa='1' a='2'>"
                                      << "t"
                                      << "a"
                                      << "2" << apostrophe;
    // Attribute-like text before the tag is not part of it, because the search starts at the tag.
    QTest::newRow("text before the tag") << "x=1 <t a='1'>"
                                         << "t"
                                         << "a"
                                         << "1" << apostrophe;
    // A line ending just after '=' reads as absent for another name, and as an empty unquoted
    // value for the name itself.
    QTest::newRow("equals at the end") << "<t a="
                                       << "t"
                                       << "b"
                                       << "" << space;
    QTest::newRow("empty unquoted at the end") << "<t a="
                                               << "t"
                                               << "a"
                                               << "" << space;
    QTest::newRow("tag name at the end") << "<t"
                                         << "t"
                                         << "a"
                                         << "" << space;
    QTest::newRow("empty line") << ""
                                << "t"
                                << "a"
                                << "" << space;
    // A full reminder line: commas and spaces inside a quoted value stay part of it.
    QTest::newRow("reminder line") << "<Памятка имя=\"Совещание\" время_установки=\"45342,5416666667\" "
                                      "дни_недели=\"пн, ср\" время_запуска=\"45342,5416666667\">"
                                   << "Памятка"
                                   << "дни_недели"
                                   << "пн, ср" << doubleQuote;
}

void TestTaggedLine::readAttribute()
{
    QFETCH(QString, line);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    const AttributeValue read = ReadAttribute(line, tag, name);
    QTEST(read.value, "value");
    QTEST(read.quote, "quote");
    // GetAttribute must agree with ReadAttribute's value on every row, so both read the same
    // attribute the same way.
    QTEST(GetAttribute(line, tag, name), "value");
}

void TestTaggedLine::setAttribute_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("result");
    // SetAttribute always writes the new value in double quotes and leaves the rest of the line as
    // it was.
    QTest::newRow("quoted, the rest unchanged") << "<Памятка имя='А' время_запуска='45342,5'>"
                                                << "Памятка"
                                                << "время_запуска"
                                                << "45343"
                                                << "<Памятка имя='А' время_запуска=\"45343\">";
    QTest::newRow("unquoted") << "<t a=5 b='x'>"
                              << "t"
                              << "a"
                              << "7"
                              << "<t a=\"7\" b='x'>";
    QTest::newRow("empty value") << "<t a=\"\">"
                                 << "t"
                                 << "a"
                                 << "1"
                                 << "<t a=\"1\">";
    // An attribute the tag lacks is not added, and the line comes back unchanged.
    QTest::newRow("never adds") << "<t a='1'>"
                                << "t"
                                << "b"
                                << "2"
                                << "<t a='1'>";
    // Unlike reading, setting needs a space before the name. After a tab the attribute is not
    // found and nothing changes.
    QTest::newRow("tab before the attribute") << "<t\ta='1'>"
                                              << "t"
                                              << "a"
                                              << "2"
                                              << "<t\ta='1'>";
    // The replaced piece takes the case of what it replaces: " A='1'" has a capital, so the whole
    // new piece, value included, turns upper case.
    QTest::newRow("capitals in the replaced piece") << "<t A='1'>"
                                                    << "t"
                                                    << "a"
                                                    << "x"
                                                    << "<t A=\"X\">";
    // Every matching piece in the line is replaced, even one standing outside the tag.
    QTest::newRow("every occurrence") << "<t a='1'> a='1'"
                                      << "t"
                                      << "a"
                                      << "2"
                                      << "<t a=\"2\"> a=\"2\"";
    // Without the tag nothing is replaced, even if the attribute text is present.
    QTest::newRow("no tag") << "a='1'"
                            << "t"
                            << "a"
                            << "2"
                            << "a='1'";
}

void TestTaggedLine::setAttribute()
{
    QFETCH(QString, line);
    QFETCH(QString, tag);
    QFETCH(QString, name);
    QFETCH(QString, value);
    QTEST(SetAttribute(line, tag, name, value), "result");
}

void TestTaggedLine::textInList()
{
    // The list holds an empty entry so that looking up the empty string can succeed.
    const QStringList list{"пн", "вт", ""};
    QVERIFY(TextInList("вт", list));
    QVERIFY(TextInList("", list));
    // Matching is whole-string and case-sensitive, so a capital or a trailing space makes it fail.
    QVERIFY(!TextInList("Пн", list));
    QVERIFY(!TextInList("пн ", list));
    // An empty list holds nothing, so the lookup is false.
    QVERIFY(!TextInList("пн", {}));
}

QTEST_APPLESS_MAIN(TestTaggedLine)
#include "tst_taggedline.moc"
