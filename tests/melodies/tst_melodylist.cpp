/*
 * Tests MelodyList, which keeps melody entries as Windows-style paths with "?" or "." where a
 * drive letter would be, and MelodyListCommands, the add and delete buttons that ask through
 * message boxes. FakeWindow stands in for the main window: it records status hints and returns a
 * preset file from the open dialog. DialogAnswerer clicks the message boxes and records their
 * texts. AddMelody writes straight to the list file and leaves entries() unchanged until the next
 * load, so the tests read the file back to see what it saved.
 */
#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/OpenFileDialog.h"
#include "common/PortablePath.h"
#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"
#include "melodies/MelodyList.h"
#include "melodies/MelodyListCommands.h"

#include <QtTest>

namespace {
// chosen is what the open dialog will return, and an empty string stands for a cancelled dialog;
// hints collects every status hint in order.
class FakeWindow : public MelodyListWindow {
public:
    QString chosen;
    QStringList hints;
    void ShowStatusHint(const QString& text) override { hints.append(text); }
    void HideStatusHint() override {}
    // The filter argument is ignored; theOpenDialogOffersWhatTheScanTakes checks the filter
    // itself.
    QString ChooseFile(const QString&) override { return chosen; }
};
} // namespace

// The melody list file, its defaults and the buttons that answer through dialogs.
class TestMelodyList : public QObject {
    Q_OBJECT

private slots:
    // When the program folder is the test binary's own folder, the defaults are stored relative to
    // it as ".\\Мелодии\\"; anywhere else they get the "?:\\" placeholder drive.
    void defaultMelodiesShipWithTheProgram_data()
    {
        QTest::addColumn<bool>("besideTheProgram");
        QTest::addColumn<QString>("prefix");
        QTest::newRow("portable: relative") << true << ".\\Мелодии\\";
        QTest::newRow("elsewhere: placeholder") << false << "?:\\";
    }
    void defaultMelodiesShipWithTheProgram()
    {
        QFETCH(bool, besideTheProgram);
        QFETCH(QString, prefix);
        TestFolder folder;
        if (besideTheProgram)
            OverrideProgramFolder(QCoreApplication::applicationDirPath() + "/");
        // No test here loads or saves this list, so its file path is never used.
        MelodyList list("unused");
        list.AddDefaultMelodies();
        // Reset before any check, since a failing QVERIFY returns at once and would skip a reset
        // placed after it.
        OverrideProgramFolder(folder.path());
        QCOMPARE(list.entries().size(), 3);
        for (const QString& entry : list.entries()) {
            QVERIFY2(entry.startsWith(prefix), qPrintable(entry));
            // Every default entry must name a non-empty file among the melodies in the source
            // tree.
            const QString shipped = VERMELO_SOURCE_DIR "/resources/melodies/" + FileNameOf(entry);
            QVERIFY2(QFileInfo(shipped).size() > 0, qPrintable(shipped));
            QVERIFY(IsAudioFileName(entry));
        }
    }

    void defaultsOnlyFillAnEmptyList()
    {
        MelodyList list("unused");
        // entries() returns a reference, so this replaces the list's contents in place.
        list.entries() = {"?:\\Music\\a.mid"};
        list.AddDefaultMelodies();
        QCOMPARE(list.entries(), QStringList{"?:\\Music\\a.mid"});
    }

    // A working copy loads the file and writes it back, filling the defaults only when there is no
    // file; a file holding one empty line loads as that line, so a list the user emptied is not
    // refilled. A mirror with no file loads nothing and writes nothing.
    void startUp_data()
    {
        QTest::addColumn<bool>("working");
        QTest::addColumn<QStringList>("inFile");
        QTest::addColumn<QStringList>("loaded");
        QTest::addColumn<bool>("written");
        QTest::newRow("working copy, no file")
            << true << QStringList{} << QStringList{"(the defaults)"} << true;
        QTest::newRow("working copy, emptied list") << true << QStringList{""} << QStringList{""} << true;
        QTest::newRow("working copy, own list")
            << true << QStringList{"?:\\a.mid"} << QStringList{"?:\\a.mid"} << true;
        QTest::newRow("mirror, no file") << false << QStringList{} << QStringList{} << false;
    }
    void startUp()
    {
        QFETCH(bool, working);
        QFETCH(QStringList, inFile);
        QFETCH(QStringList, loaded);
        QFETCH(bool, written);
        TestFolder folder;
        // The test folder makes this the file a MelodyList built without arguments uses, which the
        // first comparison below checks.
        const QString path = folder.file("Список песен.txt");
        if (!inFile.isEmpty())
            QVERIFY(SaveList(inFile, path));
        // The marker row is replaced at run time with the real defaults.
        if (loaded == QStringList{"(the defaults)"})
            loaded = DefaultMelodies();
        MelodyList list;
        QCOMPARE(list.filePath(), path);
        list.LoadAtStartUp(working);
        QCOMPARE(list.entries(), loaded);
        // The file exists afterwards if the load wrote it or if it was there before.
        QCOMPARE(QFile::exists(path), written || !inFile.isEmpty());
        QStringList saved;
        LoadList(saved, path);
        // When nothing was written, the file must still hold exactly what it held before.
        QCOMPARE(saved, written ? loaded : inFile);
    }

    // The open dialog offers exactly the files that the folder scan takes, whatever their letter case.
    void theOpenDialogOffersWhatTheScanTakes_data()
    {
        // The audio names include upper and mixed case; the others are video containers, a bare
        // "flac" with no dot, and a name that only contains an audio extension.
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("audio");
        for (const char* name : {"a.mid", "a.midi", "a.wav", "a.mp3", "a.wma", "a.amr", "a.rmi", "a.ogg",
                                 "a.oga", "a.opus", "a.flac", "a.m4a", "a.aac", "A.OPUS", "Б.Flac"})
            QTest::newRow(name) << name << true;
        for (const char* name : {"a.ogv", "a.m4v", "a.mp4", "a.txt", "flac", "a.flac.txt"})
            QTest::newRow(name) << name << false;
    }
    void theOpenDialogOffersWhatTheScanTakes()
    {
        QFETCH(QString, name);
        QFETCH(bool, audio);
        QCOMPARE(IsAudioFileName(name), audio);
        const QString filter = OpenFileFilter(AudioFileFilter());
        QVERIFY2(filter.startsWith("Файл аудио ("), qPrintable(filter));
        // Takes the text after the first "(", drops the closing ")" and splits at spaces, giving
        // patterns such as "*.mid"; QDir::match compares them without regard to case.
        const QStringList patterns = filter.section(u'(', 1).chopped(1).split(u' ');
        QCOMPARE(QDir::match(patterns, name), audio);
    }

    // Neither entry names an existing file, so matching falls back to exact text: the same text
    // finds index 1, another letter case gives -1, and "D:" against "?:" gives -1.
    void anEntryThatNamesNoFileMatchesOnlyItsOwnText()
    {
        MelodyList list("unused");
        list.entries() = {"D:\\нет\\a.mid", "?:\\нет\\Утро.MP3"};
        QCOMPARE(list.IndexOfMelody("?:\\нет\\Утро.MP3"), 1);
        QCOMPARE(list.IndexOfMelody("?:\\нет\\утро.mp3"), -1);
        QCOMPARE(list.IndexOfMelody("?:\\нет\\a.mid"), -1);
    }

    void addMelodyAppendsToTheFile()
    {
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        FakeWindow window;
        MelodyListCommands commands(list, window);
        window.chosen = folder.file("Утро.mp3");
        commands.AddMelody();
        QStringList saved;
        QVERIFY(LoadList(saved, list.filePath()));
        // PortablePath gives the Windows form with a drive letter, and AddMelody saves it with "?"
        // in place of that letter.
        QString entry = PortablePath(window.chosen);
        entry[0] = u'?';
        QCOMPARE(saved, QStringList{entry});
        // The list itself gets it at the next reload.
        QVERIFY(list.entries().isEmpty());
    }

    // The program folder holds "Мелодии" with "Утро.mp3" and, a file of its own on this case-sensitive
    // file system, "утро.mp3"; "Другие/Утро.mp3" elsewhere; and "Ссылка", a link to "Мелодии". The
    // user adds "Мелодии/Утро.mp3". In a listed entry, "<folder>" stands for the program folder in
    // the files' form without its drive letter (":\tmp\...\").
    void addMelodyComparesFilesNotTexts_data()
    {
        QTest::addColumn<QString>("listed");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the same text") << "?<folder>Мелодии\\Утро.mp3" << true;
        QTest::newRow("relative to the program folder") << ".\\Мелодии\\Утро.mp3" << true;
        QTest::newRow("with a drive letter") << "C<folder>Мелодии\\Утро.mp3" << true;
        QTest::newRow("through a link to its folder") << "?<folder>Ссылка\\Утро.mp3" << true;
        QTest::newRow("in the system's own form") << "<native>Мелодии/Утро.mp3" << true;
        QTest::newRow("another letter case: another file") << "?<folder>Мелодии\\утро.mp3" << false;
        QTest::newRow("another letter case: no file") << "?<folder>МЕЛОДИИ\\УТРО.MP3" << false;
        QTest::newRow("the same name in another folder") << "?<folder>Другие\\Утро.mp3" << false;
        QTest::newRow("relative, another folder") << ".\\Другие\\Утро.mp3" << false;
    }
    void addMelodyComparesFilesNotTexts()
    {
        QFETCH(QString, listed);
        QFETCH(bool, refused);
        TestFolder folder;
        // Each file holds its own name, so the two files whose names differ only in case have
        // different contents.
        for (const char* name : {"Мелодии/Утро.mp3", "Мелодии/утро.mp3", "Другие/Утро.mp3"}) {
            QVERIFY(QDir().mkpath(QFileInfo(folder.file(name)).path()));
            folder.write(name, QByteArray(name));
        }
        QVERIFY(QFile::link(folder.file("Мелодии"), folder.file("Ссылка")));
        // Dropping the drive letter leaves ":\\...", so "?<folder>" becomes a placeholder path and
        // "C<folder>" one with a drive letter.
        listed.replace("<folder>", PortablePath(folder.path()).mid(1));
        listed.replace("<native>", folder.path());

        MelodyList list(folder.file("Список песен.txt"));
        // The first entry names no file, so the search for a duplicate has to go past an entry it
        // cannot open.
        list.entries() = {"?:\\другая\\песня.mid", listed};
        QVERIFY(list.Save());
        // Kept so that a refusal can be shown to leave the file unchanged byte for byte.
        const QByteArray before = folder.read("Список песен.txt");
        FakeWindow window;
        window.chosen = folder.file("Мелодии/Утро.mp3");

        DialogAnswerer answerer("OK");
        MelodyListCommands(list, window).AddMelody();
        if (refused) {
            QCOMPARE(answerer.texts(), QStringList{"Невозможно добавить файл:\n" + window.chosen +
                                                   ".\nПоскольку этот файл имеется в списке."});
            QCOMPARE(folder.read("Список песен.txt"), before);
        } else {
            QCOMPARE(answerer.texts(), QStringList{});
            QStringList saved;
            QVERIFY(LoadList(saved, list.filePath()));
            // An accepted file is appended after the existing entries, with "?" as its drive.
            QCOMPARE(saved, list.entries() + QStringList{"?" + PortablePath(window.chosen).mid(1)});
        }
    }

    void deleteGroupWithTheInitialTextsKeepsTheFirst()
    {
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        list.entries() = {"?:\\1.mid", "?:\\2.mid", "?:\\3.mid"};
        FakeWindow window;
        {
            // With no button named, the answer leaves the list as it was, as the size check after
            // this block shows.
            DialogAnswerer cancel;
            MelodyListCommands(list, window).DeleteMelodyGroup();
            QCOMPARE(cancel.answered(), 1);
        }
        QCOMPARE(list.entries().size(), 3);
        DialogAnswerer ok("OK");
        MelodyListCommands(list, window).DeleteMelodyGroup();
        QCOMPARE(list.entries(), QStringList{"?:\\1.mid"});
        QStringList saved;
        QVERIFY(LoadList(saved, list.filePath()));
        QCOMPARE(saved, QStringList{"?:\\1.mid"});
    }
};

// Unlike the other tests here, this one uses QTEST_MAIN, which builds a full application object
// for the message boxes the commands show.
QTEST_MAIN(TestMelodyList)
#include "tst_melodylist.moc"
