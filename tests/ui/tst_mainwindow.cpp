#include "TestFolder.h"

#include "battery/BatteryGate.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "melodies/SilentPlayer.h"
#include "platform/Clock.h"
#include "platform/PowerStatus.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/DesktopPresence.h"
#include "ui/MainWindow.h"
#include "ui/ReminderPopup.h"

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
        std::unique_ptr<platform::PowerStatusSource> power = platform::openSystemPowerStatus();
        BatteryGate battery{settings, *power};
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
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
