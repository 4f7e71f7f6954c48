#include "MainWindowParts.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "ui_MainWindow.h"

#include <QtTest>

namespace {
// A bound against hanging: what is waited for comes through the event loop, which a loaded
// machine may keep waiting.
constexpr int WaitMs = 10000;
} // namespace

// The main window's timers: how long the scheduler sleeps after a tick, and what wakes it early.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    struct Copy {
        TestFolder folder;
        platform::ManualClock clock{QDateTime(QDate(2024, 2, 19), QTime(10, 0, 0, 250))};
        MainWindowParts parts{folder.file("Список памяток.txt")};
    };

    static QString reminderIn(qint64 ms)
    {
        const TDateTime moment = Now() + ms * (OneSecond / 1000);
        return ReminderLine({"Памятка", NumberText(moment), WeekdayText(moment, 1), NumberText(moment)});
    }

private slots:
    void intervalAfterATick_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<qint64>("reminderInMs");
        QTest::addColumn<int>("expected");
        QTest::newRow("polling: 50 ms") << true << false << qint64(5000) << 50;
        QTest::newRow("hidden: until the reminder") << false << false << qint64(5000) << 5001;
        QTest::newRow("shown: the clock's next second") << false << true << qint64(5000) << 750;
        QTest::newRow("shown, the reminder sooner") << false << true << qint64(300) << 301;
    }

    void intervalAfterATick()
    {
        QFETCH(bool, polling);
        QFETCH(bool, shown);
        QFETCH(qint64, reminderInMs);
        QFETCH(int, expected);
        Copy copy;
        QVERIFY(SaveList({reminderIn(reminderInMs)}, copy.parts.reminders.path()));
        copy.parts.window.setPolling(polling);
        copy.parts.window.refreshFromFiles();
        if (shown)
            copy.parts.window.show();
        copy.parts.window.tick();
        QCOMPARE(copy.parts.window.tickInterval(), expected);
    }

    // Without polling, an edited list is taken at once and the next tick planned for it.
    void aListChangePlansTheNextTick()
    {
        Copy copy;
        copy.parts.window.setPolling(false);
        copy.parts.window.tick();
        QCOMPARE(copy.parts.window.tickInterval(), 60000);
        QVERIFY(SaveList({reminderIn(2000)}, copy.parts.reminders.path()));
        copy.parts.window.listFileChanged();
        QCOMPARE(copy.parts.reminders.size(), 1);
        QCOMPARE(copy.parts.window.tickInterval(), 2001);
    }

    // Another copy's write ticks at once; this copy's own save does not wake it again.
    void onlyAnotherCopysWriteTicks()
    {
        Copy copy;
        copy.parts.window.setPolling(false);
        copy.parts.window.tick();
        copy.parts.runState.writeSlot(5, "", true);
        QVERIFY(!copy.parts.runState.changedOnDisk());
        WriteFileLine(copy.parts.runState.fileName(), 4, "Совещание: 19.02.2024 10:00:00");
        WriteFileLine(copy.parts.runState.fileName(), 5, "true");
        copy.parts.window.runStateChanged();
        QTRY_VERIFY_WITH_TIMEOUT(copy.parts.popup.isVisible(), WaitMs);
        QCOMPARE(copy.parts.window.tickInterval(), 50);
    }

    // Seen first, saved after: the tick that fires shows the pop-up with the announcement already
    // on disk, and the list is re-armed and saved at the next turn of the event loop. Whatever
    // comes in between (a tick, a reload from the files, the end of the program) neither loses
    // that save nor fires the reminder again.
    void theListIsSavedAfterThePopupShows_data()
    {
        QTest::addColumn<QString>("between");
        QTest::newRow("nothing") << "";
        QTest::newRow("a tick") << "tick";
        QTest::newRow("a reload") << "reload";
        QTest::newRow("the end") << "end";
    }

    void theListIsSavedAfterThePopupShows()
    {
        QFETCH(QString, between);
        Copy copy;
        const QString path = copy.parts.reminders.path();
        const QString due = reminderIn(-1000);
        QVERIFY(SaveList({due}, path));
        copy.parts.window.setPolling(false);
        copy.parts.window.refreshFromFiles();
        copy.parts.window.tick();
        QVERIFY(copy.parts.popup.isVisible());
        QCOMPARE(ReadFileLine(copy.parts.runState.fileName(), 5), QString("true"));
        QStringList saved;
        QVERIFY(LoadList(saved, path));
        QCOMPARE(saved, QStringList{due});

        if (between == "tick")
            copy.parts.window.tick();
        else if (between == "reload")
            copy.parts.window.listFileChanged();
        else if (between == "end")
            copy.parts.window.stopTimers();
        Reminder armed = ReadReminder(due);
        armed.fireTime = "0";
        QTRY_VERIFY_WITH_TIMEOUT((LoadList(saved, path), saved == QStringList{ReminderLine(armed)}), WaitMs);
        QCOMPARE(copy.folder.read("Список памяток.txt~"), copy.folder.read("Список памяток.txt"));
        if (between == "end")
            return;

        WriteFileLine(copy.parts.runState.fileName(), 5, "false");
        copy.parts.window.runStateChanged();
        QTRY_COMPARE_WITH_TIMEOUT(ReadFileLine(copy.parts.runState.fileName(), 5), QString(), WaitMs);
        copy.parts.window.tick();
        QCOMPARE(ReadFileLine(copy.parts.runState.fileName(), 5), QString());
        QVERIFY(!copy.parts.popup.isVisible());
    }

    // While the battery saver pauses, nothing wakes the scheduler: not a clock jump, not another copy's
    // writes, not an edited list. The gate's opening does, and what changed meanwhile is taken then.
    void thePauseSleepsUntilTheGateOpens_data()
    {
        QTest::addColumn<bool>("byTheLevel");
        QTest::newRow("mains power returns") << false;
        QTest::newRow("the level lowered in the settings file") << true;
    }

    void thePauseSleepsUntilTheGateOpens()
    {
        QFETCH(bool, byTheLevel);
        Copy copy;
        copy.folder.write("Программа.ini", platform::encodeAnsi(QStringLiteral("Батарея=80\r\n")));
        copy.parts.window.setPolling(false);
        copy.parts.window.refreshFromFiles();
        copy.parts.window.tick();
        QVERIFY(copy.parts.window.tickPending());
        QVERIFY(copy.parts.window.controls()->batteryPausePicture->isHidden());

        copy.parts.power.announce({0, 50});
        QTRY_VERIFY2_WITH_TIMEOUT(!copy.parts.window.tickPending(), "the tick still runs on a low battery",
                                  WaitMs);
        QVERIFY(!copy.parts.window.controls()->batteryPausePicture->isHidden());

        QVERIFY(SaveList({reminderIn(-1000)}, copy.parts.reminders.path()));
        copy.parts.window.listFileChanged();
        copy.parts.window.tick(); // as a clock jump would
        WriteFileLine(copy.parts.runState.fileName(), 4, "Совещание: 19.02.2024 10:00:00");
        copy.parts.window.runStateChanged();
        QCoreApplication::processEvents();
        QVERIFY(!copy.parts.window.tickPending());
        QCOMPARE(copy.parts.runState.readSlot(5), QString());

        if (byTheLevel) {
            copy.folder.write("Программа.ini", platform::encodeAnsi(QStringLiteral("Батарея=40\r\n")));
            copy.parts.window.listFileChanged();
        } else {
            copy.parts.power.announce({1, 50});
        }
        QTRY_COMPARE_WITH_TIMEOUT(copy.parts.runState.readSlot(5), QString("true"), WaitMs);
        QVERIFY(copy.parts.window.tickPending());
        QVERIFY(copy.parts.window.controls()->batteryPausePicture->isHidden());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
