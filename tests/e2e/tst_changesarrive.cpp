#include "MainWindowParts.h"
#include "ProgramCopy.h"
#include "TestFolder.h"

#include "common/FileChangeWatch.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "shell/WakeDetector.h"
#include "ui/FileChangeRouting.h"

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
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), 10000);

        MainWindowParts mirror(folder.file("Список памяток.txt"));
        QVERIFY(!mirror.runState.isWorkingCopy());
        WakeDetector wakeDetector;
        std::unique_ptr<FileChangeWatch> watch =
            RouteFileChanges(mirror.runState, mirror.reminders, mirror.window, wakeDetector);
        QCOMPARE(watch->reliable(), !polling);

        // Another copy's edit reaches the working copy within one refresh, 1.5 s, and it fires.
        const TDateTime due = Now() - OneSecond;
        const QStringList list = {
            ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)})};
        QVERIFY(SaveList(list, folder.file("Список памяток.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 5), QString("true"), 1500 + 1000);

        // The mirror shows the pop-up as the working copy announces it, and closes it when any copy
        // answers "OK". The bounds are generous; how quickly it follows is measured in bench/.
        QTRY_VERIFY_WITH_TIMEOUT(mirror.popup.isVisible(), 1000);
        QCOMPARE(mirror.popup.announcement(), "Совещание: " + NumberTextToDateTimeText(NumberText(due)));
        WriteFileLine(folder.file("Конфигурация.tmp"), 5, "false");
        QTRY_VERIFY_WITH_TIMEOUT(!mirror.popup.isVisible(), 1000);
        QTRY_COMPARE_WITH_TIMEOUT(slot(folder, 5), QString(), 1000);

        // The working copy's re-armed list reaches the mirror's memory within one refresh too.
        QTRY_VERIFY_WITH_TIMEOUT(mirror.reminders.size() == 1 &&
                                     ReadReminder(mirror.reminders.lines().at(0)).fireTime == "0",
                                 1500 + 1000);

        watch.reset();
        mirror.window.stopTimers();
        QVERIFY(working.terminate());
        QCOMPARE(working.exitCode(), 0);
    }
};

QTEST_MAIN(TestChangesArrive)
#include "tst_changesarrive.moc"
