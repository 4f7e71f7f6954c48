#include "MainWindowParts.h"
#include "ProgramCopy.h"
#include "SilentWav.h"
#include "TestFolder.h"
#include "Waits.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/PortablePath.h"
#include "ui/DesktopWidget.h"
#include "ui/NamePlate.h"
#include "ui_MainWindow.h"

#include <QtTest>

// The real program as the working copy, and a mirror beside it in this process, built and wired
// as the program builds its own: what one copy writes reaches the other, whether the folder
// announces its changes or has to be polled.
class TestChangesArrive : public QObject {
    Q_OBJECT

private:
    static QString slot(const TestFolder& folder, int n)
    {
        return ReadFileLine(folder.file("Конфигурация.tmp"), n);
    }

    // For a failure's message: the run state, the reminder list and what the program said.
    static QString whatTheFilesHold(const TestFolder& folder, const ProgramCopy& program)
    {
        QStringList runState;
        QStringList reminders;
        LoadList(runState, folder.file("Конфигурация.tmp"));
        LoadList(reminders, folder.file("Список памяток.txt"));
        return "run state: " + runState.join(" | ") + "\nreminders: " + reminders.join(" | ") +
               "\nthe program said: " + program.output();
    }

private slots:
    void cleanup() { qunsetenv("VERMELO_POLL_FILES"); }

    void theMirrorFollowsTheWorkingCopy_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::newRow("changes announced") << false;
        QTest::newRow("notification switched off: polling") << true;
    }

    void theMirrorFollowsTheWorkingCopy()
    {
        QFETCH(bool, polling);
        TestFolder folder;
        ProgramCopy working(VERMELO_EXE, folder.path());
        if (polling) {
            working.setEnvironment("VERMELO_POLL_FILES", "1");
            qputenv("VERMELO_POLL_FILES", "1");
        }
        working.start();
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);

        MainWindowParts mirror(folder.file("Список памяток.txt"));
        QVERIFY(!mirror.runState.isWorkingCopy());
        mirror.watchFiles();
        QCOMPARE(mirror.fileWatch->reliable(), !polling);
        QTRY_COMPARE_WITH_TIMEOUT(mirror.window.controls()->demoNotice->text(),
                                  QStringLiteral("Работает в ДЕМО-режиме!"), EndToEndWaitMs);

        // Another copy's edit reaches the working copy, and it fires.
        const TDateTime due = Now() - OneSecond;
        const QStringList list = {
            ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)})};
        QVERIFY(SaveList(list, folder.file("Список памяток.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 5), QString("true"), EndToEndWaitMs);

        // The mirror shows the pop-up as the working copy announces it, and closes it when any copy
        // answers "OK". How quickly it follows is measured in bench/.
        QTRY_VERIFY_WITH_TIMEOUT(mirror.popup.isVisible(), EndToEndWaitMs);
        QCOMPARE(mirror.popup.announcement(), "Совещание: " + NumberTextToDateTimeText(NumberText(due)));
        WriteFileLine(folder.file("Конфигурация.tmp"), 5, "false");
        QTRY_VERIFY_WITH_TIMEOUT(!mirror.popup.isVisible(), EndToEndWaitMs);
        QTRY_VERIFY2_WITH_TIMEOUT(slot(folder, 5).isEmpty(), qPrintable(whatTheFilesHold(folder, working)),
                                  EndToEndWaitMs);

        // The working copy's re-armed list reaches the mirror's memory too.
        QTRY_VERIFY_WITH_TIMEOUT(mirror.reminders.size() == 1 &&
                                     ReadReminder(mirror.reminders.lines().at(0)).fireTime == "0",
                                 EndToEndWaitMs);

        QVERIFY(working.terminate());
        QCOMPARE(working.exitCode(), 0);
    }

    // While the working copy plays a melody, the mirror shows its file and its progress, and
    // drops them when it ends. Slot 1 names the file in the melody list's Windows form, and the
    // mirror reads it back to the same file.
    void theMirrorFollowsThePlayback()
    {
        TestFolder folder;
        const QString melody = folder.file("Тишина.wav");
        QVERIFY(WriteSilentWav(melody, 4));
        QVERIFY(SaveList({PortablePath(melody)}, folder.file("Список песен.txt")));
        ProgramCopy working(VERMELO_EXE, folder.path());
        working.start();
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);
        MainWindowParts mirror(folder.file("Список памяток.txt"));
        QVERIFY(!mirror.runState.isWorkingCopy());
        mirror.watchFiles();

        const TDateTime due = Now() - OneSecond;
        QVERIFY(SaveList({ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)})},
                         folder.file("Список памяток.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 1), PortablePath(melody), EndToEndWaitMs);
        QVERIFY(slot(folder, 1).startsWith("C:\\"));
        const NamePlate& strip = mirror.desktop.widget().plate();
        QTRY_COMPARE_WITH_TIMEOUT(strip.playback().file, melody, EndToEndWaitMs);
        QCOMPARE(mirror.window.controls()->statusBar->currentMessage(), "Файл: " + melody);
        QTRY_VERIFY_WITH_TIMEOUT(strip.playback().positionMs > 0, EndToEndWaitMs);
        const qint64 seen = strip.playback().positionMs;
        QTRY_VERIFY2_WITH_TIMEOUT(strip.playback().positionMs > seen, "the mirror's strip stands still",
                                  EndToEndWaitMs);
        QVERIFY(strip.playback().lengthMs >= 3900);

        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 1), QString(), EndToEndWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(strip.playback().file, QString(), EndToEndWaitMs);
        QVERIFY(working.terminate());
        QCOMPARE(working.exitCode(), 0);
    }
};

QTEST_MAIN(TestChangesArrive)
#include "tst_changesarrive.moc"
