#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/ProgramFolder.h"
#include "common/Registry.h"
#include "melodies/CompanionLink.h"
#include "shell/ProgramSettings.h"

#include <QDir>
#include <QtTest>

// The companion player "Гаммикс" beside the program folder: its per-user value and its own
// run-state file, as the companion would leave them.
class TestCompanionLink : public QObject {
    Q_OBJECT

    struct Fixture {
        TestFolder folder;
        QString exe = folder.file("Gammiks/Gammiks.exe");
        QString stateFile = folder.file("Gammiks/Конфигурация.tmp");

        Fixture()
        {
            // Prog and Gammiks are siblings, so the relative path "..\\Gammiks\\Gammiks.exe" given
            // to the link reaches the companion from the overridden program folder.
            QDir().mkpath(folder.file("Prog"));
            QDir().mkpath(folder.file("Gammiks"));
            OverrideProgramFolder(folder.file("Prog/"));
            // Saving an empty list creates the file, so the companion's program exists for
            // FindCompanion; nothingFoundLeavesTheLinkEmpty deletes it to test the opposite.
            SaveList({}, exe);
        }
        void companionReports(const QString& flags, const QString& fileSlot) const
        {
            RegistryWriteString("Gammiks", "MediaPlayerFlags", flags);
            SaveList({"12345", fileSlot}, stateFile);
        }
        // With "(none)" as the default, a deleted value reads differently from an empty one, as in
        // the "not running" row, where both channels read "".
        QString flags() const { return RegistryReadString("Gammiks", "MediaPlayerFlags", "(none)"); }
        QString fileSlot() const { return ReadFileLine(stateFile, 1); }
    };

private slots:
    // Each row holds the state the companion reports at the pause, what the link must leave, the
    // state at the resume, and what it must leave then. The first row traces Play, to ">Pause", to
    // the companion's "Pause", to ">Play"; a request still pending at the end, or a "Play" the
    // user chose meanwhile, is left untouched.
    void pauseAndResume_data()
    {
        QTest::addColumn<QString>("atStart");
        QTest::addColumn<QString>("afterStart");
        QTest::addColumn<QString>("atEnd"); // what the companion reports when the melody ends
        QTest::addColumn<QString>("afterEnd");
        QTest::newRow("playing: paused, then resumed") << "Play"
                                                       << ">Pause"
                                                       << "Pause"
                                                       << ">Play";
        QTest::newRow("request never carried out") << "Play"
                                                   << ">Pause"
                                                   << ">Pause"
                                                   << ">Pause";
        QTest::newRow("user played it again meanwhile") << "Play"
                                                        << ">Pause"
                                                        << "Play"
                                                        << "Play";
        QTest::newRow("paused by the user: left alone") << "Pause"
                                                        << "Pause"
                                                        << "Pause"
                                                        << "Pause";
        QTest::newRow("not running") << ""
                                     << ""
                                     << ""
                                     << "";
    }
    void pauseAndResume()
    {
        QFETCH(QString, atStart);
        QFETCH(QString, afterStart);
        QFETCH(QString, atEnd);
        QFETCH(QString, afterEnd);
        Fixture f;
        CompanionLink link("..\\Gammiks\\Gammiks.exe");
        // Starts true so that the check below can see FindCompanion clear it when the given path
        // already names the program.
        bool searched = true;
        QVERIFY(link.FindCompanion(searched));
        QVERIFY(!searched);

        // The same text goes to both channels, so each row checks that both are written alike.
        f.companionReports(atStart, atStart);
        link.PauseCompanion();
        QCOMPARE(f.flags(), afterStart);
        QCOMPARE(f.fileSlot(), afterStart);

        f.companionReports(atEnd, atEnd);
        link.ResumeCompanion();
        QCOMPARE(f.flags(), afterEnd);
        QCOMPARE(f.fileSlot(), afterEnd);
    }

    // The file holds a pending ">Play" while the registry says "Play": the pause leaves both as
    // they are, so the file's pending request, not the registry, decides the state.
    void aPendingRequestInTheFileCountsAsTheState()
    {
        Fixture f;
        CompanionLink link("..\\Gammiks\\Gammiks.exe");
        bool searched = false;
        QVERIFY(link.FindCompanion(searched));
        f.companionReports("Play", ">Play");
        link.PauseCompanion();
        QCOMPARE(f.fileSlot(), QString(">Play"));
        QCOMPARE(f.flags(), QString("Play"));
    }

    // No state file is written, so the registry alone says "Play"; the link must not pause, nor
    // create the file.
    void withoutItsRunStateFileNothingIsSent()
    {
        Fixture f;
        RegistryWriteString("Gammiks", "MediaPlayerFlags", "Play");
        CompanionLink link("..\\Gammiks\\Gammiks.exe");
        bool searched = false;
        QVERIFY(link.FindCompanion(searched));
        link.PauseCompanion();
        QCOMPARE(f.flags(), QString("Play"));
        QVERIFY(!QFile::exists(f.stateFile));
    }

    void startUpSearchesOnceAndRemembersTheFile()
    {
        Fixture f;
        ProgramSettings settings;
        CompanionLink link;
        link.LinkAtStartUp(settings, true);
        // Only the last 20 characters are compared, exactly the length of
        // "\\Gammiks\\Gammiks.exe", because the head depends on the temporary folder.
        QCOMPARE(link.companionExe().right(20), QString("\\Gammiks\\Gammiks.exe"));
        QCOMPARE(settings.ReadString("Гаммикс", "", true), QString("..\\Gammiks\\Gammiks.exe"));

        // Found through the setting, it is not searched again and the setting stays as it is.
        CompanionLink again(settings.ReadString("Гаммикс", "", true));
        bool searched = true;
        QVERIFY(again.FindCompanion(searched));
        QVERIFY(!searched);
    }

    // A companion that reports "Play" through both channels, but whose program file is gone: the
    // link knows no companion and asks nothing of it, at the pause or at the resume.
    void nothingFoundLeavesTheLinkEmpty()
    {
        Fixture f;
        QVERIFY(QFile::remove(f.exe));
        f.companionReports("Play", "Play");
        CompanionLink link("..\\Gammiks\\Gammiks.exe");
        bool searched = false;
        QVERIFY(!link.FindCompanion(searched));
        // searched turns true when FindCompanion had to search and still found nothing.
        QVERIFY(searched);
        QCOMPARE(link.companionExe(), QString());
        link.PauseCompanion();
        QCOMPARE(link.companionStateFile(), QString());
        QCOMPARE(f.flags(), QString("Play"));
        QCOMPARE(f.fileSlot(), QString("Play"));
        f.companionReports("Pause", "Pause");
        link.ResumeCompanion();
        QCOMPARE(f.flags(), QString("Pause"));
        QCOMPARE(f.fileSlot(), QString("Pause"));
    }

    // The returned choice is relative to the program folder, and a second ProgramSettings reads it
    // back, so it was not kept only in the first object.
    void browseStoresTheChoiceRelative()
    {
        Fixture f;
        ProgramSettings settings;
        QCOMPARE(StoreCompanionChoice(settings, f.exe), QString("..\\Gammiks\\Gammiks.exe"));
        ProgramSettings reread;
        QCOMPARE(reread.ReadString("Гаммикс", "", true), QString("..\\Gammiks\\Gammiks.exe"));
    }
};

QTEST_GUILESS_MAIN(TestCompanionLink)
#include "tst_companionlink.moc"
