#include "DialogAnswerer.h"
#include "TestFolder.h"

#include "common/Dialogs.h"
#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/SharedFile.h"
#include "reminders/ReminderList.h"
#include "reminders/Scheduler.h"
#include "shell/RunState.h"

#include <QtTest>
#include <stdexcept>

namespace {
// Records what the tick shows, and arms reminders the way the main window does.
class RecordingView : public SchedulerView {
public:
    ReminderList* reminders = nullptr;
    bool batteryOpen = true;
    bool paused = false;
    QString clock, demoNotice, popupText, popupMelody;
    bool popupShown = false;
    bool clockShown = false;
    int editorRefreshes = 0;
    // What happened, in order, and slot 5 on disk as the pop-up showed, when a test follows them.
    QStringList* events = nullptr;
    std::function<QString()> slotFiveAtPopup;
    QString slotFiveSeen;

    bool BatteryAllowsWork() override { return batteryOpen; }
    void ShowBatteryPause(bool p) override { paused = p; }
    void ShowClock(const QString& text) override { clock = text; }
    bool ClockShown() override { return clockShown; }
    void HideStatusBalloon() override {}
    void ShowDemoNotice(const QString& text) override { demoNotice = text; }
    void ShowCurrentReminder() override { ++editorRefreshes; }
    void ArmReminders() override
    {
        if (events)
            events->append("arm");
        reminders->armAndSave(Now());
    }
    void ShowPopup(const QString& reminderText, const QString& melodyText) override
    {
        if (events && !popupShown)
            events->append("popup");
        if (slotFiveAtPopup && !popupShown)
            slotFiveSeen = slotFiveAtPopup();
        popupShown = true;
        popupText = reminderText;
        popupMelody = melodyText;
    }
    void ClosePopup() override { popupShown = false; }
    void ShowPlayback(const QString&, qint64, qint64, const QString&, const QString&) override {}
};

class FakeMelody : public MelodyPlayer {
public:
    bool playing = false;
    bool failToStart = false;
    // The name of a melody that ChooseMelody does not find; "" when it finds its melody.
    QString missingFile;
    QString missing;
    int started = 0;
    // What happened, in order, shared with the view when a test follows the order of a firing.
    QStringList* events = nullptr;
    QString ChooseMelody() override
    {
        missing = missingFile.isEmpty() ? QString() : "Файл не существует: " + missingFile;
        return QString();
    }
    void StartMelody() override
    {
        ++started;
        if (events)
            events->append("melody");
        if (failToStart) {
            throw FailedStep("<1> MediaPlayer1 не может открыть файл: /нет/такого.mp3");
        }
        playing = missingFile.isEmpty();
    }
    QString MissingMelodyText() const override { return missing; }
    bool HasFile() const override { return playing; }
    void MoveToEnd() override {}
    void SuperviseMelody() override {}
    void ClearFile() override { playing = false; }
};
} // namespace

// The scheduler tick, driven through the clock: one reminder at a time through slot 5.
class TestScheduler : public QObject {
    Q_OBJECT

private:
    static TDateTime at(int day, int hour, int minute = 0)
    {
        return ToDateTimeValue(QDateTime(QDate(2024, 2, day), QTime(hour, minute)));
    }
    static QString line(const QString& name, const QString& setTime, const QString& weekdays, TDateTime fire)
    {
        return ReminderLine({name, setTime, weekdays, NumberText(fire)});
    }
    static QString slot(const TestFolder& folder, int n)
    {
        return ReadFileLine(folder.file("Конфигурация.tmp"), n);
    }

    struct Fixture {
        TestFolder folder;
        platform::ManualClock clock{QDateTime(QDate(2024, 2, 19), QTime(10, 0))}; // a Monday
        ReminderList reminders;
        RecordingView view;
        FakeMelody melody;
        std::unique_ptr<RunState> runState;
        std::unique_ptr<Scheduler> scheduler;

        explicit Fixture(const QStringList& reminders, bool mirror = false)
        {
            if (mirror)
                SaveList({NumberText(Now())}, folder.file("Конфигурация.tmp"));
            runState = std::make_unique<RunState>(nullptr, QStringList{});
            this->reminders.setPath(folder.file("Список памяток.txt"));
            this->reminders.lines() = reminders;
            SaveList(reminders, this->reminders.path());
            view.reminders = &this->reminders;
            scheduler = std::make_unique<Scheduler>(*runState, this->reminders, view, melody);
        }
    };

private slots:
    void twoDueRemindersFireOneAfterTheOther()
    {
        Fixture f({line("Первая", "", "", at(19, 9, 58)), line("Вторая", "", "", at(19, 9, 59))});
        QCOMPARE(f.scheduler->Tick(), 50);
        QCOMPARE(slot(f.folder, 5), QString("true"));
        QCOMPARE(slot(f.folder, 4), QString("Первая: 19.02.2024 09:58:00"));
        QVERIFY(f.view.popupShown);
        QCOMPARE(f.view.popupText, QString("Первая: 19.02.2024 09:58:00"));
        QCOMPARE(f.melody.started, 1);

        // While the first is shown nothing else fires.
        f.clock.advanceMs(50);
        f.scheduler->Tick();
        QCOMPARE(f.melody.started, 1);

        // Dismissed, but its melody still plays: the pop-up closes, the state waits.
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        f.scheduler->Tick();
        QVERIFY(!f.view.popupShown);
        QCOMPARE(slot(f.folder, 5), QString("false"));

        // The melody ended: the next tick cleans up, the one after fires the second reminder.
        f.melody.playing = false;
        f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 5), QString());
        QCOMPARE(slot(f.folder, 4), QString());
        QCOMPARE(f.melody.started, 1);
        f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 4), QString("Вторая: 19.02.2024 09:59:00"));
        QCOMPARE(f.reminders.currentIndex(), 1);
    }

    void firedRemindersAreRearmed()
    {
        const QString weekly = NumberText(9.5 / 24);
        Fixture f({line("Разовая", NumberText(at(19, 9)), "пн", at(19, 9)),
                   line("Еженедельная", weekly, "пн", at(19, 9, 30))});
        f.scheduler->Tick();
        QCOMPARE(f.reminders.lines().at(0), line("Разовая", NumberText(at(19, 9)), "пн", 0));
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        f.melody.playing = false;
        f.scheduler->Tick();
        f.scheduler->Tick();
        QCOMPARE(f.reminders.lines().at(1), line("Еженедельная", weekly, "пн", at(26, 9, 30)));
        QStringList saved;
        QVERIFY(LoadList(saved, f.reminders.path()));
        QCOMPARE(saved, f.reminders.lines());
        QCOMPARE(f.folder.read("Список памяток.txt~"), f.folder.read("Список памяток.txt"));
    }

    void notYetDueDoesNotFire()
    {
        Fixture f({line("Позже", "", "пн", at(19, 10, 1)), line("Отложено", "", "", 0)});
        f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 5), QString());
        f.clock.advanceMs(61 * 1000);
        f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 5), QString("true"));
    }

    void mirrorNeverFiresButFollowsThePopup()
    {
        Fixture f({line("Первая", "", "", at(19, 9))}, true);
        f.scheduler->Tick();
        QCOMPARE(f.view.demoNotice, QString("Работает в ДЕМО-режиме!"));
        QCOMPARE(slot(f.folder, 5), QString());
        QVERIFY(!f.view.popupShown);

        // The working copy elsewhere fires; this copy shows the pop-up, then closes it.
        SaveList({NumberText(Now()), "", "", "", "Первая: 19.02.2024 09:00:00", "true"},
                 f.folder.file("Конфигурация.tmp"));
        f.scheduler->Tick();
        QVERIFY(f.view.popupShown);
        QCOMPARE(f.view.popupText, QString("Первая: 19.02.2024 09:00:00"));
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        f.scheduler->Tick();
        QVERIFY(!f.view.popupShown);
        QCOMPARE(slot(f.folder, 5), QString("false"));
        QCOMPARE(f.reminders.lines().at(0), line("Первая", "", "", at(19, 9)));
    }

    // The working copy's pop-up says why a reminder fires without its melody; a mirror cannot know.
    void aMissingMelodyIsNamedInThePopup_data()
    {
        QTest::addColumn<bool>("mirror");
        QTest::newRow("working copy") << false;
        QTest::newRow("mirror") << true;
    }
    void aMissingMelodyIsNamedInThePopup()
    {
        QFETCH(bool, mirror);
        if (mirror) {
            Fixture f({}, true);
            SaveList({NumberText(Now()), "", "", "", "Первая: 19.02.2024 09:00:00", "true"},
                     f.folder.file("Конфигурация.tmp"));
            f.melody.missing = "Файл не существует: Утро.mp3";
            f.scheduler->Tick();
            QVERIFY(f.view.popupShown);
            QCOMPARE(f.view.popupMelody, QString());
            return;
        }
        Fixture f({line("Первая", "", "", at(19, 9)), line("Вторая", "", "", at(19, 9, 30))});
        f.melody.missingFile = "Утро.mp3";
        f.scheduler->Tick();
        QVERIFY(f.view.popupShown);
        QCOMPARE(f.view.popupMelody, QString("Файл не существует: Утро.mp3"));
        f.scheduler->Tick();
        QCOMPARE(f.view.popupMelody, QString("Файл не существует: Утро.mp3"));

        // The next reminder's melody is there: the notice goes with the reminder it was about.
        f.melody.missingFile.clear();
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        f.scheduler->Tick();
        f.scheduler->Tick();
        QCOMPARE(f.view.popupText, QString("Вторая: 19.02.2024 09:30:00"));
        QCOMPARE(f.view.popupMelody, QString());
    }

    // Between ticks the scheduler sleeps as long as nothing can happen: until the next firing
    // moment, the next second of a shown clock, or a minute; 50 ms while something is live.
    void intervalUntilTheNextTick_data()
    {
        QTest::addColumn<QStringList>("reminders");
        QTest::addColumn<int>("startMs");
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("melodyPlays");
        QTest::addColumn<bool>("clockShown");
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("polling");
        QTest::addColumn<int>("expected");

        const TDateTime ten = at(19, 10);
        const QStringList inFive = {line("Через 5 с", "", "", ten + 5 * OneSecond)};
        QTest::newRow("nothing pending: a minute")
            << QStringList() << 0 << "" << false << false << false << false << 60000;
        QTest::newRow("next moment in 5 s") << inFive << 0 << "" << false << false << false << false << 5001;
        QTest::newRow("the earliest, wherever in the list")
            << QStringList{line("Позже", "", "", ten + 2 * OneMinute),
                           line("Раньше", "", "", ten + 30 * OneSecond)}
            << 0 << "" << false << false << false << false << 30001;
        QTest::newRow("an hour ahead: a minute at most")
            << QStringList{line("Через час", "", "", ten + 1.0 / 24)} << 0 << "" << false << false << false
            << false << 60000;
        QTest::newRow("a fired one-off (0) is nothing pending")
            << QStringList{ReminderLine({"Было", "", "", "0"})} << 0 << "" << false << false << false << false
            << 60000;
        QTest::newRow("the clock shown: the next second")
            << inFive << 250 << "" << false << true << false << false << 750;
        QTest::newRow("a mirror never fires: the moments do not count")
            << inFive << 0 << "" << false << false << true << false << 60000;
        QTest::newRow("a reminder shown") << inFive << 0 << "true" << false << false << false << false << 50;
        QTest::newRow("dismissed, its melody still playing")
            << inFive << 0 << "false" << true << false << false << false << 50;
        QTest::newRow("dismissed and ended: back to sleep")
            << inFive << 0 << "false" << false << false << false << false << 5001;
        QTest::newRow("a mirror follows a reminder shown")
            << inFive << 0 << "true" << false << false << true << false << 50;
        QTest::newRow("polling") << inFive << 0 << "" << false << false << false << true << 50;
        QTest::newRow("a due reminder fires") << QStringList{line("Сейчас", "", "", ten - OneSecond)} << 0
                                              << "" << false << false << false << false << 50;
    }

    void intervalUntilTheNextTick()
    {
        QFETCH(QStringList, reminders);
        QFETCH(int, startMs);
        QFETCH(QString, state);
        QFETCH(bool, melodyPlays);
        QFETCH(bool, clockShown);
        QFETCH(bool, mirror);
        QFETCH(bool, polling);
        QFETCH(int, expected);
        Fixture f(reminders, mirror);
        f.clock.advanceMs(startMs);
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, state);
        f.melody.playing = melodyPlays;
        f.view.clockShown = clockShown;
        f.scheduler->setPolling(polling);
        QCOMPARE(f.scheduler->Tick(), expected);
    }

    // Sleeping from tick to tick as the scheduler asks, a reminder fires at its moment.
    void sleepingUntilTheMomentFiresOnTime()
    {
        const TDateTime moment = at(19, 10) + 7.5 * OneSecond;
        Fixture f({line("Вовремя", "", "", moment)});
        int ticks = 0;
        for (;;) {
            const int interval = f.scheduler->Tick();
            ++ticks;
            if (slot(f.folder, 5) == "true" || ticks == 10)
                break;
            f.clock.advanceMs(interval);
        }
        QCOMPARE(slot(f.folder, 5), QString("true"));
        QVERIFY2(ticks <= 3, qPrintable(QString::number(ticks)));
        const qint64 lateMs = std::llround((Now() - moment) * 86400000.0);
        QVERIFY2(lateMs >= 0 && lateMs <= 1, qPrintable(QString::number(lateMs)));
    }

    void closedBatteryGateHoldsEverything()
    {
        Fixture f({line("Первая", "", "", at(19, 9))});
        f.view.batteryOpen = false;
        QCOMPARE(f.scheduler->Tick(), Scheduler::Paused);
        QVERIFY(f.view.paused);
        QCOMPARE(slot(f.folder, 5), QString());
        f.view.batteryOpen = true;
        QCOMPARE(f.scheduler->Tick(), 50);
        QCOMPARE(slot(f.folder, 5), QString("true"));
    }

    void playbackTexts_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::addColumn<qint64>("length");
        QTest::addColumn<QString>("text");
        QTest::newRow("exactly a minute keeps milliseconds")
            << qint64(60000) << qint64(60000) << "00:01:00,000";
        QTest::newRow("longer drops them") << qint64(60000) << qint64(60001) << "00:01:00";
        QTest::newRow("position under a short length") << qint64(15000) << qint64(45000) << "00:00:15,000";
        QTest::newRow("long") << qint64(65000) << qint64(200000) << "00:01:05";
    }

    void playbackTexts()
    {
        QFETCH(qint64, ms);
        QFETCH(qint64, length);
        QFETCH(QString, text);
        QCOMPARE(PlaybackTimeText(ms, length), text);
    }

    void ticksDuringAModalDialogFireNothingMore()
    {
        Fixture f({line("Первая", "", "", at(19, 9)), line("Вторая", "", "", at(19, 9))});
        f.scheduler->Tick();
        QCOMPARE(f.melody.started, 1);

        // A question stays open for a while; the timer keeps ticking inside its event loop.
        int ticksWhileOpen = 0;
        QTimer timer;
        connect(&timer, &QTimer::timeout, [&] {
            f.clock.advanceMs(50);
            f.scheduler->Tick();
            // However slow the machine, the question closes after ten ticks inside it, or at the
            // latest after 20 s, when the check below fails.
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && ++ticksWhileOpen == 10)
                modal->close();
        });
        timer.start(5);
        QTimer giveUp;
        giveUp.setSingleShot(true);
        connect(&giveUp, &QTimer::timeout, [] {
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        giveUp.start(20000);
        YesNoDialog(QString(), "Вопрос");
        timer.stop();
        QVERIFY(ticksWhileOpen >= 10);
        QCOMPARE(f.melody.started, 1);
        QCOMPARE(slot(f.folder, 4), QString("Первая: 19.02.2024 09:00:00"));
    }

    // The save after firing fails (a full disk, a file held for too long): the reminder must not
    // come back at every dismissal, and the user hears of it once.
    void aFiredReminderThatCannotBeSavedIsNotAnnouncedAgain()
    {
        Fixture f({line("Первая", "", "", at(19, 9)), line("Вторая", "", "", at(19, 9, 30))});
        DialogAnswerer answerer("OK");
        {
            platform::WriterHold hold(f.reminders.path());
            QCOMPARE(hold.state(), platform::FileAccess::Done);
            f.scheduler->Tick();
            QCOMPARE(slot(f.folder, 4), QString("Первая: 19.02.2024 09:00:00"));
            f.reminders.reload();
        }
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, 10000);
        QVERIFY(answerer.texts().first().contains("Не удалось сохранить список памяток"));

        // The next reload saves what memory holds instead of taking the older file back.
        f.reminders.reload();
        QStringList saved;
        QVERIFY(LoadList(saved, f.reminders.path()));
        QCOMPARE(saved, f.reminders.lines());

        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        f.melody.playing = false;
        f.scheduler->Tick();
        f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 4), QString("Вторая: 19.02.2024 09:30:00"));
        QCOMPARE(f.melody.started, 2);
        QCOMPARE(answerer.answered(), 1);
    }

    // The run-state file cannot be written (a folder took its name): the reminder is shown from
    // memory all the same, and the user is told once.
    void anUnwritableRunStateStillShowsTheReminder()
    {
        TestFolder folder;
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 19), QTime(10, 0)));
        QVERIFY(QDir().mkpath(folder.file("Конфигурация.tmp")));
        RunState runState(nullptr, {});
        QVERIFY(runState.isWorkingCopy());
        ReminderList reminders(folder.file("Список памяток.txt"));
        reminders.lines() = {line("Первая", "", "", at(19, 9))};
        RecordingView view;
        view.reminders = &reminders;
        FakeMelody melody;
        Scheduler scheduler(runState, reminders, view, melody);
        DialogAnswerer answerer("OK");
        scheduler.Tick();
        QVERIFY(view.popupShown);
        QCOMPARE(view.popupText, QString("Первая: 19.02.2024 09:00:00"));
        scheduler.Tick();
        QVERIFY(view.popupShown);
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, 10000);
        scheduler.Tick();
        QCoreApplication::processEvents();
        QCOMPARE(answerer.answered(), 1);
        QCOMPARE(melody.started, 1);
    }

    // A moment that overflows is told once for its line, naming the file and the reminder, and
    // the reminders behind it still fire; a bad playback slot only goes to the log.
    void anUnreadableMomentNeitherBlocksNorRepeats()
    {
        Fixture f({ReminderLine({"Сломанная", "", "", "1e999"}), line("Вторая", "", "", at(19, 9))});
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 2, QString(30, '9'));
        DialogAnswerer answerer("OK");
        for (int tick = 0; tick < 20; ++tick) {
            f.clock.advanceMs(50);
            f.scheduler->Tick();
        }
        QCOMPARE(slot(f.folder, 4), QString("Вторая: 19.02.2024 09:00:00"));
        QTRY_COMPARE_WITH_TIMEOUT(answerer.answered(), 1, 10000);
        QVERIFY(answerer.texts().first().contains("Сломанная"));
        QVERIFY(answerer.texts().first().contains("Список памяток.txt"));
        for (int tick = 0; tick < 5; ++tick)
            f.scheduler->Tick();
        QCoreApplication::processEvents();
        QCOMPARE(answerer.answered(), 1);
    }

    // The pop-up is up before the melody starts: a melody that fails to start leaves the reminder
    // announced without it, re-armed, and the failure recorded once.
    void aMelodyThatFailsToStartIsRecordedOnceAndTheReminderStaysAnnounced()
    {
        Fixture f({line("Первая", "", "", at(19, 9))});
        f.melody.failToStart = true;
        DialogAnswerer answerer("OK");
        for (int tick = 0; tick < 100; ++tick)
            f.scheduler->Tick();
        QStringList log;
        QVERIFY(LoadList(log, f.folder.file("Ошибки программы.txt")));
        QCOMPARE(log.size(), 1);
        QVERIFY(log.first().startsWith("procedure TForm2.Timer1Timer: <1> MediaPlayer1 не может открыть "
                                       "файл: /нет/такого.mp3 (19.02.2024 10:00:00)"));
        QTRY_COMPARE(answerer.answered(), 1);
        QVERIFY(answerer.texts().first().contains("В программе произошло 1 ошибка."));
        QCOMPARE(f.melody.started, 1);
        QCOMPARE(slot(f.folder, 5), QString("true"));
        QVERIFY(f.view.popupShown);
        QCOMPARE(f.reminders.lines().at(0), line("Первая", "", "", 0));

        // Answered, it does not come back.
        f.melody.failToStart = false;
        WriteFileLine(f.folder.file("Конфигурация.tmp"), 5, "false");
        for (int tick = 0; tick < 3; ++tick)
            f.scheduler->Tick();
        QCOMPARE(slot(f.folder, 5), QString());
        QCOMPARE(f.melody.started, 1);
    }

    // Seen first, saved after: at the firing the announcement is written, the pop-up shown, and
    // only then is the list re-armed and saved and the melody started.
    void thePopupShowsBeforeTheSaveAndTheMelody()
    {
        Fixture f({line("Первая", "", "", at(19, 9)), line("Вторая", "", "", at(19, 11))});
        QStringList events;
        f.melody.events = &events;
        f.view.events = &events;
        f.view.slotFiveAtPopup = [&f] { return slot(f.folder, 5); };
        f.scheduler->Tick();
        QCOMPARE(events.mid(0, 3), QStringList({"popup", "arm", "melody"}));
        QCOMPARE(f.view.slotFiveSeen, QString("true"));
        QCOMPARE(f.reminders.lines().at(0), line("Первая", "", "", 0));
    }
};

QTEST_MAIN(TestScheduler)
#include "tst_scheduler.moc"
