#include "common/ProgramIdentity.h"
#include "platform/CodePage.h"
#include "updater/UpdaterBuildSettings.h"
#include "updater/UpdaterExchange.h"

#include "TestFolder.h"

#include <QtTest>

namespace {
// Expected bytes are built with the platform ANSI encoder so the tests can compare raw file
// contents.
QByteArray ansi(const QString& text) { return platform::encodeAnsi(text); }

QString site() { return MakerSiteAddress(); }
} // namespace

class TestUpdaterExchange : public QObject {
    Q_OBJECT

private slots:
    void everyStartWritesTheFourLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("line0");
        QTest::addColumn<QString>("line1");
        QTest::addColumn<QString>("line2");

        const QString updaterFolder = site() + "/my_program/netrenew";
        const QString programFolder = site() + "/my_program/vermelo";
        QTest::newRow("no file") << QByteArray() << updaterFolder << QString() << programFolder;
        // Lines already filled by the user or the updater are kept as read; only the fourth line
        // is replaced by the program's.
        QTest::newRow("the user's addresses and the updater's line stay")
            << ansi("http://мой.сайт/obnovlenie\r\nupdater state 7\r\nhttp://мой.сайт/вермело\r\n<file "
                    "name='old'>\r\n")
            << "http://мой.сайт/obnovlenie"
            << "updater state 7"
            << "http://мой.сайт/вермело";
        // Lines ending in a bare LF are read too, yet the rewritten file always ends lines with
        // CRLF.
        QTest::newRow("empty lines get the defaults, LF ends are read")
            << QByteArray("\n\n\n") << updaterFolder << QString() << programFolder;
        QTest::newRow("a short file grows")
            << QByteArray("http://x/u\r\n") << "http://x/u" << QString() << programFolder;
    }

    void everyStartWritesTheFourLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, line0);
        QFETCH(QString, line1);
        QFETCH(QString, line2);
        TestFolder folder;
        // A null array means no file at all; an empty but non-null array would still create an
        // empty file.
        if (!before.isNull())
            folder.write("internet.ini", before);

        UpdaterExchange exchange;
        exchange.load();
        QCOMPARE(folder.read("internet.ini"), before); // the start of the library writes nothing
        exchange.writeProgramLines("vermelo", ProgramTitle());

        // The fourth line carries the release size and date from the build settings, so the
        // expectation follows whatever values the build sets.
        const QString programLine =
            QStringLiteral("<file name='vermelo' caption='Вермело' size='%1' data='%2'>")
                .arg(ReleasedProgramSize(), ReleasedProgramDate());
        QCOMPARE(folder.read("internet.ini"),
                 ansi(line0 + "\r\n" + line1 + "\r\n" + line2 + "\r\n" + programLine + "\r\n"));
    }

    void releasedFileDefaults()
    {
        // The build may set others; these are what this release tells the updater.
        if (ReleasedProgramSize() != u"4654592" || ReleasedProgramDate() != u"20240224")
            QSKIP("built with other release values");
        // A name that differs from the caption shows the layout: name, caption, size, then data,
        // each single-quoted.
        QCOMPARE(
            ProgramFileLine("Вермело.exe", "Вермело"),
            QStringLiteral("<file name='Вермело.exe' caption='Вермело' size='4654592' data='20240224'>"));
    }

    void putLine_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("save");
        QTest::addColumn<bool>("overwrite");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QByteArray>("file");

        // Three lines with the middle one empty; every row starts from this file.
        const QByteArray old("a\r\n\r\nc\r\n");
        // Without overwrite, an empty line is filled but a filled one is kept.
        QTest::newRow("empty line filled") << 1 << "b" << false << false << QStringList{"a", "b", "c"} << old;
        QTest::newRow("filled line kept") << 0 << "x" << false << false << QStringList{"a", "", "c"} << old;
        // Text is stored as given, spaces included, and save rewrites every line, not just the
        // changed one.
        QTest::newRow("filled line overwritten and saved")
            << 0 << " x " << true << true << QStringList{" x ", "", "c"} << QByteArray(" x \r\n\r\nc\r\n");
        QTest::newRow("overwritten with nothing")
            << 2 << "" << true << true << QStringList{"a", "", ""} << QByteArray("a\r\n\r\n\r\n");
        // An index past the end pads with empty lines up to it, so the file grows to six lines.
        QTest::newRow("missing lines added")
            << 5 << "f" << true << false << QStringList{"a", "", "c", "", "", "f"}
            << QByteArray("a\r\n\r\nc\r\n\r\n\r\nf\r\n");
        // A negative index returns before any change, so even save=true leaves the file as it was.
        QTest::newRow("negative index does nothing, not even the save")
            << -1 << "x" << true << true << QStringList{"a", "", "c"} << old;
        // Saving happens even when no line changed, rewriting the same bytes.
        QTest::newRow("not overwritten but still saved")
            << 0 << "x" << true << false << QStringList{"a", "", "c"} << QByteArray("a\r\n\r\nc\r\n");
    }

    void putLine()
    {
        QFETCH(int, index);
        QFETCH(QString, text);
        QFETCH(bool, save);
        QFETCH(bool, overwrite);
        QFETCH(QStringList, lines);
        QFETCH(QByteArray, file);
        TestFolder folder;
        const QString path = folder.file("internet.ini");
        folder.write("internet.ini", "a\r\n\r\nc\r\n");
        UpdaterExchange exchange(path);
        exchange.load();
        // Rewrites the seed after load() so the compared file reflects only what putLine saves.
        folder.write("internet.ini", "a\r\n\r\nc\r\n");

        exchange.putLine(index, text, save, overwrite);

        QCOMPARE(exchange.lines(), lines);
        QCOMPARE(folder.read("internet.ini"), file);
    }

    void charactersTheCodePageLacksBecomeQuestionMarks()
    {
        TestFolder folder;
        UpdaterExchange exchange;
        exchange.load();
        exchange.putLine(2, "http://x/€—✓", true, true);
        // Splitting on LF leaves each line's CR. Two of the three characters have single-byte
        // forms in the code page, and the third, which has none, is written as '?'.
        QCOMPARE(folder.read("internet.ini").split('\n').at(2), QByteArray("http://x/\x88\x97?\r"));
    }
};

QTEST_GUILESS_MAIN(TestUpdaterExchange)
#include "tst_updaterexchange.moc"
