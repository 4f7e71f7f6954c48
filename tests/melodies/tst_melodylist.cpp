#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/PortablePath.h"
#include "common/ProgramFolder.h"
#include "common/TextRoutines.h"
#include "melodies/MelodyList.h"
#include "melodies/MelodyListCommands.h"

#include <QtTest>

namespace {
class FakeWindow : public MelodyListWindow {
public:
    QString chosen;
    QStringList hints;
    void ShowStatusHint(const QString& text) override { hints.append(text); }
    void HideStatusHint() override {}
    QString ChooseFile(const QString&) override { return chosen; }
};
} // namespace

// The melody list file, its defaults and the buttons that answer through dialogs.
class TestMelodyList : public QObject {
    Q_OBJECT

private slots:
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
        MelodyList list("unused");
        list.AddDefaultMelodies();
        OverrideProgramFolder(folder.path());
        QCOMPARE(list.entries().size(), 3);
        for (const QString& entry : list.entries()) {
            QVERIFY2(entry.startsWith(prefix), qPrintable(entry));
            const QString shipped = VERMELO_SOURCE_DIR "/resources/melodies/" + FileNameOf(entry);
            QVERIFY2(QFileInfo(shipped).size() > 0, qPrintable(shipped));
            QVERIFY(IsAudioFileName(entry));
        }
    }

    void defaultsOnlyFillAnEmptyList()
    {
        MelodyList list("unused");
        list.entries() = {"?:\\Music\\a.mid"};
        list.AddDefaultMelodies();
        QCOMPARE(list.entries(), QStringList{"?:\\Music\\a.mid"});
    }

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
        const QString path = folder.file("Список песен.txt");
        if (!inFile.isEmpty())
            QVERIFY(SaveList(inFile, path));
        if (loaded == QStringList{"(the defaults)"})
            loaded = DefaultMelodies();
        MelodyList list;
        QCOMPARE(list.filePath(), path);
        list.LoadAtStartUp(working);
        QCOMPARE(list.entries(), loaded);
        QCOMPARE(QFile::exists(path), written || !inFile.isEmpty());
        QStringList saved;
        LoadList(saved, path);
        QCOMPARE(saved, written ? loaded : inFile);
    }

    void indexOfComparesWholeTextsWithoutCase()
    {
        MelodyList list("unused");
        list.entries() = {"D:\\Music\\a.mid", "?:\\Music\\Утро.MP3"};
        QCOMPARE(list.IndexOf("?:\\music\\утро.mp3"), 1);
        QCOMPARE(list.IndexOf("?:\\Music\\a.mid"), -1);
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
        QString entry = PortablePath(window.chosen);
        entry[0] = u'?';
        QCOMPARE(saved, QStringList{entry});
        // The list itself gets it at the next reload.
        QVERIFY(list.entries().isEmpty());
    }

    void addMelodyRefusesAListedFile()
    {
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        FakeWindow window;
        window.chosen = folder.file("Утро.mp3");
        QString entry = PortablePath(window.chosen.toUpper());
        entry[0] = u'?';
        list.entries() = {entry};
        QVERIFY(list.Save());
        const QByteArray before = folder.read("Список песен.txt");

        DialogAnswerer answerer("OK");
        MelodyListCommands(list, window).AddMelody();
        QCOMPARE(answerer.texts(), QStringList{"Невозможно добавить файл:\n" + window.chosen +
                                               ".\nПоскольку этот файл имеется в списке."});
        QCOMPARE(folder.read("Список песен.txt"), before);
    }

    void deleteGroupWithTheInitialTextsKeepsTheFirst()
    {
        TestFolder folder;
        MelodyList list(folder.file("Список песен.txt"));
        list.entries() = {"?:\\1.mid", "?:\\2.mid", "?:\\3.mid"};
        FakeWindow window;
        {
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

QTEST_MAIN(TestMelodyList)
#include "tst_melodylist.moc"
