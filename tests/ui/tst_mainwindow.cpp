#include "FakePowerStatus.h"
#include "TestFolder.h"

#include "battery/BatteryGate.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "melodies/SilentPlayer.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/DesktopPresence.h"
#include "ui/MainWindow.h"
#include "ui/ReminderPopup.h"
#include "ui_MainWindow.h"

#include <QtTest>

// The main window's timers: how long the scheduler sleeps after a tick, and what wakes it early.
class TestMainWindow : public QObject {
    Q_OBJECT

private:
    struct Copy {
        TestFolder folder;
        platform::ManualClock clock{QDateTime(QDate(2024, 2, 19), QTime(10, 0, 0, 250))};
        RunState runState{nullptr, {}};
        ReminderList reminders{folder.file("Список памяток.txt")};
        SilentPlayer melody;
        ReminderPopup popup{runState, reminders};
        ProgramSettings settings;
        FakePowerStatus power;
        BatteryGate battery{settings, power};
        DesktopPresence desktop{settings, [] {}};
        MainWindow window{runState, reminders, melody, popup, settings, battery, desktop, [] {}};
        ~Copy() { window.stopTimers(); }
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
        QVERIFY(SaveList({reminderIn(reminderInMs)}, copy.reminders.path()));
        copy.window.setPolling(polling);
        copy.window.refreshFromFiles();
        if (shown)
            copy.window.show();
        copy.window.tick();
        QCOMPARE(copy.window.tickInterval(), expected);
    }

    // Without polling, an edited list is taken at once and the next tick planned for it.
    void aListChangePlansTheNextTick()
    {
        Copy copy;
        copy.window.setPolling(false);
        copy.window.tick();
        QCOMPARE(copy.window.tickInterval(), 60000);
        QVERIFY(SaveList({reminderIn(2000)}, copy.reminders.path()));
        copy.window.listFileChanged();
        QCOMPARE(copy.reminders.size(), 1);
        QCOMPARE(copy.window.tickInterval(), 2001);
    }

    // Another copy's write ticks at once; this copy's own save does not wake it again.
    void onlyAnotherCopysWriteTicks()
    {
        Copy copy;
        copy.window.setPolling(false);
        copy.window.tick();
        copy.runState.writeSlot(5, "", true);
        QVERIFY(!copy.runState.changedOnDisk());
        WriteFileLine(copy.runState.fileName(), 4, "Совещание: 19.02.2024 10:00:00");
        WriteFileLine(copy.runState.fileName(), 5, "true");
        copy.window.runStateChanged();
        QTRY_VERIFY_WITH_TIMEOUT(copy.popup.isVisible(), 1000);
        QCOMPARE(copy.window.tickInterval(), 50);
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
        copy.window.setPolling(false);
        copy.window.refreshFromFiles();
        copy.window.tick();
        QVERIFY(copy.window.tickPending());
        QVERIFY(copy.window.controls()->batteryPausePicture->isHidden());

        copy.power.announce({0, 50});
        QTRY_VERIFY2_WITH_TIMEOUT(!copy.window.tickPending(), "the tick still runs on a low battery", 1000);
        QVERIFY(!copy.window.controls()->batteryPausePicture->isHidden());

        QVERIFY(SaveList({reminderIn(-1000)}, copy.reminders.path()));
        copy.window.listFileChanged();
        copy.window.tick(); // as a clock jump would
        WriteFileLine(copy.runState.fileName(), 4, "Совещание: 19.02.2024 10:00:00");
        copy.window.runStateChanged();
        QCoreApplication::processEvents();
        QVERIFY(!copy.window.tickPending());
        QCOMPARE(copy.runState.readSlot(5), QString());

        if (byTheLevel) {
            copy.folder.write("Программа.ini", platform::encodeAnsi(QStringLiteral("Батарея=40\r\n")));
            copy.window.listFileChanged();
        } else {
            copy.power.announce({1, 50});
        }
        QTRY_COMPARE_WITH_TIMEOUT(copy.runState.readSlot(5), QString("true"), 1000);
        QVERIFY(copy.window.tickPending());
        QVERIFY(copy.window.controls()->batteryPausePicture->isHidden());
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
