/*
 * Tests the reminder pop-up against a run-state file, a three-line reminder list and a fake
 * melody, under a manual clock set to 20.02.2024 13:00:01. init() builds a pop-up on its own
 * RunState for tests that need no copy running; startCopy() rebuilds RunState and pop-up either as
 * the working copy, which then writes the six run-state slots itself, or as a mirror that finds a
 * pre-saved file with a fresh heartbeat. Tests press the pop-up's buttons or call its methods,
 * then read slot 5 of "Конфигурация.tmp", the reminders file and the error log from disk. Others
 * check its size, the animation's width and colours step by step, and the place stored in the
 * registry.
 */
#include "DialogAnswerer.h"
#include "FieldTypist.h"
#include "TestFolder.h"

#include "common/ErrorLog.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/ProgramIdentity.h"
#include "common/Registry.h"
#include "common/TaggedLine.h"
#include "melodies/MelodyPlayer.h"
#include "platform/Clock.h"
#include "reminders/ReminderList.h"
#include "shell/RunState.h"
#include "ui/AccessibleRoles.h"
#include "ui/ReminderPopup.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/qtestspontaneevent.h>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// Stands in for the pop-up's melody: loaded answers HasFile(), fails makes MoveToEnd() throw, and
// movedToEnd counts the calls that succeeded.
class FakeMelody : public PopupMelody {
public:
    bool loaded = true;
    bool fails = false;
    int movedToEnd = 0;

    bool HasFile() const override { return loaded; }
    void MoveToEnd() override
    {
        if (fails)
            throw std::runtime_error("no medium");
        ++movedToEnd;
    }
};

// The text announced in slot 4; the moment it names is one second before the clock's start.
const QString Announced = QStringLiteral("Звонок: 20.02.2024 13:00:00");
// Two lines joined by CRLF, a file path then a position; sizeFollowsTheTexts measures each line
// separately.
const QString Melody = QStringLiteral("C:\\Music\\Звонок.mp3\r\n00:00:01,500 / 00:00:05,000");

} // namespace

// The reminder pop-up: its answers, its size, its animation and its place.
class TestPopup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<platform::ManualClock> clock_;
    // Held by value; every pop-up gets a reference to it, and setCurrentIndex() stands for the
    // editor's browsing.
    ReminderList reminders_;
    std::unique_ptr<RunState> runState_;
    std::unique_ptr<ReminderPopup> form_;
    FakeMelody melody_;
    // The clock's start, one second after the announced moment; snoozes are counted from it.
    const QDateTime start_{QDate(2024, 2, 20), QTime(13, 0, 1)};

    QLabel* label(const char* name) const { return form_->findChild<QLabel*>(name); }
    // The window system moves the window, as a window manager does when the user drags it: the
    // move comes as a spontaneous event.
    void moveBySystem(QPoint place) const
    {
        // The pop-up is first moved by the program and that move processed; the second,
        // spontaneous event then reports the same move as the system's.
        const QPoint from = form_->pos();
        form_->move(place);
        QCoreApplication::processEvents();
        QMoveEvent moved(place, from);
        QSpontaneKeyEvent::setSpontaneous(&moved);
        // Delivered as it comes from the system: sendEvent() would mark it as the program's own.
        QCoreApplication::instance()->notify(form_.get(), &moved);
    }
    QPushButton* button(const char* name) const { return form_->findChild<QPushButton*>(name); }

    // The run-state file RunState uses in the test folder; ReadFileLine(…, n) reads its slot n.
    QString runStatePath() const { return folder_->file("Конфигурация.tmp"); }
    // Reads the list back from disk, so the check covers what was saved, not just what is held in
    // memory.
    QString fireTime(int line) const
    {
        QStringList saved;
        LoadList(saved, reminders_.path());
        return GetAttribute(GetLine(saved, line), "Памятка", "время_запуска");
    }
    // The fire-time text expected after a snooze of this many minutes; 5 gives 13:05:01.
    QString minutesAhead(qint64 minutes) const
    {
        return NumberText(ToDateTimeValue(start_.addSecs(minutes * 60)));
    }

    // The working copy, or a mirror of one whose heartbeat is fresh; either way announcing
    // "Звонок" (line 2) in slots 4 and 5.
    void startCopy(bool mirror)
    {
        // Slot 0 is a heartbeat at Now(), slots 1 to 3 are blank, slot 4 announces "Звонок" and
        // slot 5 "true" marks the pop-up as up.
        const QStringList runState{NumberText(Now()), "", "", "", Announced, "true"};
        // The pop-up goes before the RunState it holds a reference to.
        form_.reset();
        runState_.reset();
        // Saving the slots before RunState is built lets it find a fresh heartbeat and take the
        // mirror role.
        if (mirror)
            SaveList(runState, runStatePath());
        runState_ = std::make_unique<RunState>(nullptr, QStringList{});
        form_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
        form_->setMelody(&melody_);
        QCOMPARE(runState_->isWorkingCopy(), !mirror);
        // The working copy writes the slots itself, passing true only with the last one.
        if (!mirror)
            for (int n = 0; n < runState.size(); ++n)
                runState_->writeSlot(n, runState[n], n == runState.size() - 1);
    }

    // The text comes from slot 4, as a firing pop-up takes it from the run state.
    void showAnnouncement(const QString& melodyText = Melody)
    {
        form_->showReminder(runState_->readSlot(4), melodyText);
        QVERIFY(form_->isVisible());
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        clock_ = std::make_unique<platform::ManualClock>(start_);
        reminders_ = ReminderList(folder_->file("Список памяток.txt"));
        // "Звонок" at index 2 is the announced one: a dated reminder whose fire time is 0.
        reminders_.lines() = QStringList{
            ReminderLine({"Обед", "0.5", "пн, вт", "45343.5"}),
            ReminderLine({"Сон", "0.9375", "вт", "45342.9375"}),
            ReminderLine({"Звонок", "45342.5416666667", "вт", "0"}),
        };
        // By default the editor is on the reminder being announced.
        reminders_.setCurrentIndex(2);
        // Clears the flags and count a previous test may have set.
        melody_ = FakeMelody();
        // A pop-up of its own for the tests that need no copy running.
        runState_ = std::make_unique<RunState>(nullptr, QStringList{});
        form_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
        form_->setMelody(&melody_);
    }
    void cleanup()
    {
        // The pop-up goes before the run state, the clock and the folder it uses.
        form_.reset();
        runState_.reset();
        clock_.reset();
        folder_.reset();
    }

    // A screen reader reads the reminder out as the window appears, without the user moving the
    // focus: the window is a notification named by the reminder (the alert it raises goes through
    // the accessibility bus, which tests/accessibility reads). It takes no keys from where the
    // user types; who switches to it finds "OK" focused.
    void announcedWithoutTakingTheKeyboard()
    {
        // The roles must be installed before the interface is queried, or the pop-up would not
        // report the notification role.
        InstallAccessibleRoles();
        startCopy(false);
        showAnnouncement();

        // Shown without activation, so keys typed elsewhere never reach it.
        QVERIFY(form_->testAttribute(Qt::WA_ShowWithoutActivating));
        QVERIFY(!form_->isActiveWindow());
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(form_.get());
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Notification);
        QCOMPARE(face->text(QAccessible::Name), Announced);
        // OK holds the focus even though the window is not active, ready for whoever switches to
        // it.
        QCOMPARE(form_->focusWidget(), button("okButton"));
        // The buttons that show no word say what they do.
        QCOMPARE(button("stopButton")->accessibleName(), QStringLiteral("Выполнено, остановить мелодию"));
        QCOMPARE(button("fiveMinutesButton")->accessibleName(), QStringLiteral("Напомнить через 5 минут"));
    }

    void okDismissesAndLeavesTheMelody()
    {
        startCopy(false);
        showAnnouncement();
        QTest::mouseClick(button("okButton"), Qt::LeftButton);
        // OK lowers the flag in slot 5 but keeps the announcement text in slot 4.
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(ReadFileLine(runStatePath(), 4), Announced);
        QCOMPARE(melody_.movedToEnd, 0);
        // OK writes no reminders file at all.
        QVERIFY(!QFile::exists(reminders_.path()));
    }

    void stopEndsTheMelodyOnlyInTheWorkingCopy_data()
    {
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("movedToEnd");
        // Only the working copy with a melody loaded moves it to its end; a mirror never touches
        // the melody.
        QTest::newRow("working copy, melody playing") << false << true << 1;
        QTest::newRow("working copy, no melody") << false << false << 0;
        QTest::newRow("mirror, melody playing") << true << true << 0;
    }
    void stopEndsTheMelodyOnlyInTheWorkingCopy()
    {
        QFETCH(bool, mirror);
        QFETCH(bool, loaded);
        QFETCH(int, movedToEnd);
        startCopy(mirror);
        melody_.loaded = loaded;
        showAnnouncement();
        QTest::mouseClick(button("stopButton"), Qt::LeftButton);
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, movedToEnd);
        // Each row leaves no error log behind.
        QVERIFY(!QFile::exists(ErrorLogPath()));
    }

    void stopFailureIsRecordedOnce()
    {
        startCopy(false);
        melody_.fails = true;
        showAnnouncement();
        DialogAnswerer answerer;
        form_->stop();
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        // The line carries the clock's moment, 13:00:01, at the end.
        const QString expected =
            QStringLiteral("procedure TForm3.BitBtn2Click: <1> Нет данных в MediaPlayer1 (20.02.2024 "
                           "13:00:01)");
        QCOMPARE(ReadFileLine(ErrorLogPath(), 0), expected);
        // The failure is shown once in a dialog as well as logged.
        QCOMPARE(answerer.answered(), 1);

        // Pressed again, the same failure is already the log's last line.
        form_->stop();
        QStringList log;
        LoadList(log, ErrorLogPath());
        QCOMPARE(log, QStringList{expected});
        QCOMPARE(answerer.answered(), 1);
    }

    // The reminder announced is "Звонок", line 2; the editor may show another one.
    void snoozeButtons_data()
    {
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<int>("currentIndex");
        QTest::addColumn<int>("buttonNumber");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<int>("movedToEnd");
        // Button number 3 is the five-minute button and 4 the ten-minute one; currentIndex is
        // where the editor stands.
        QTest::newRow("5, editor on the reminder") << false << 2 << 3 << 5 << 1;
        QTest::newRow("10, editor on the reminder") << false << 2 << 4 << 10 << 1;
        QTest::newRow("5, editor browsed to another") << false << 0 << 3 << 5 << 1;
        // A mirror snoozes the reminder too but leaves the melody to the working copy, so
        // movedToEnd stays 0.
        QTest::newRow("5, mirror whose editor never moved") << true << 0 << 3 << 5 << 0;
        QTest::newRow("10, mirror, editor beyond the list") << true << 9 << 4 << 10 << 0;
    }
    void snoozeButtons()
    {
        QFETCH(bool, mirror);
        QFETCH(int, currentIndex);
        QFETCH(int, buttonNumber);
        QFETCH(int, minutes);
        QFETCH(int, movedToEnd);
        startCopy(mirror);
        reminders_.setCurrentIndex(currentIndex);
        showAnnouncement();
        const QStringList before = reminders_.lines();

        DialogAnswerer answerer(QStringLiteral("OK"));
        QPushButton* pressed = buttonNumber == 3 ? button("fiveMinutesButton") : button("tenMinutesButton");
        QTest::mouseClick(pressed, Qt::LeftButton);

        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, movedToEnd);
        QCOMPARE(fireTime(2), minutesAhead(minutes));
        QCOMPARE(fireTime(0), QStringLiteral("45343.5"));
        QCOMPARE(fireTime(1), QStringLiteral("45342.9375"));
        QCOMPARE(reminders_.lines().size(), before.size());
        // A snooze writes no "~" copy.
        QVERIFY(!QFile::exists(reminders_.path() + "~"));
        // The editor's position is left where it was, even when beyond the list's end.
        QCOMPARE(reminders_.currentIndex(), currentIndex);

        QCOMPARE(answerer.captions(), QStringList{ProgramTitle() + ": Напоминание"});
        const QString moment = DateTimeText(ToDateTimeValue(start_.addSecs(minutes * 60)));
        QVERIFY2(answerer.texts().value(0).contains("Следующее напоминание: Звонок: " + moment),
                 qPrintable(answerer.texts().value(0)));
    }

    void askedSnooze_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("snoozed");
        QTest::addColumn<qint64>("minutes");
        // A null typed value means no FieldTypist, so the offered "15" is accepted as it stands.
        QTest::newRow("offered 15") << QString() << "OK" << true << qint64(15);
        QTest::newRow("20 мин") << "20 мин"
                                << "OK" << true << qint64(20);
        // Text without digits snoozes for 0 minutes, i.e. at once.
        QTest::newRow("no digits: at once") << "скоро"
                                            << "OK" << true << qint64(0);
        // A negative count is kept as given, putting the fire time 30 minutes in the past.
        QTest::newRow("negative") << "-30"
                                  << "OK" << true << qint64(-30);
        QTest::newRow("cancelled") << "20"
                                   << "Отмена" << false << qint64(0);
    }
    void askedSnooze()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, snoozed);
        QFETCH(qint64, minutes);
        startCopy(false);
        reminders_.setCurrentIndex(0);
        showAnnouncement();

        std::unique_ptr<FieldTypist> typist;
        // The typist is installed only when a row types something, replacing the offered text.
        if (!typed.isNull())
            typist = std::make_unique<FieldTypist>(typed);
        DialogAnswerer answerer(answer);
        QTest::mouseClick(button("anyMinutesButton"), Qt::LeftButton);

        QVERIFY(answerer.captions().size() >= 1);
        QCOMPARE(answerer.captions().first(), ProgramTitle() + ": Напоминание");
        QVERIFY(answerer.texts().first().contains("Через сколько минут напомнить эту памятку?"));
        // The field offers 15 before anything is typed.
        if (typist)
            QCOMPARE(typist->initialText, QStringLiteral("15"));
        // Cancelling leaves slot 5 "true", no reminders file, the melody untouched and the pop-up
        // still up.
        if (!snoozed) {
            QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("true"));
            QVERIFY(!QFile::exists(reminders_.path()));
            QCOMPARE(melody_.movedToEnd, 0);
            QVERIFY(form_->isVisible());
            return;
        }
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, 1);
        QCOMPARE(fireTime(2), minutesAhead(minutes));
        QCOMPARE(fireTime(0), QStringLiteral("45343.5"));
        // Two dialogs: the question and the notice naming the next reminder.
        QCOMPARE(answerer.answered(), 2);
    }

    void hugeAnswerIsClampedToThirtyTwoBits()
    {
        startCopy(false);
        showAnnouncement();
        FieldTypist typist(QStringLiteral("99999999999"));
        DialogAnswerer answerer(QStringLiteral("OK"));
        form_->snoozeAnyMinutes();
        const double moment = TextToReal(fireTime(2));
        // 99999999999 minutes is clamped to 2147483647, the largest 32-bit value; dividing by 1440
        // minutes a day gives the added days.
        QVERIFY(qFuzzyCompare(moment, Now() + 2147483647.0 / 1440));
    }

    void sizeFollowsTheTexts_data()
    {
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("melody");
        // The y of the button row: 25 without a melody line, 50 with one.
        QTest::addColumn<int>("rowTop");
        // A mirror may show the pop-up a tick before the working copy has published the melody.
        QTest::addColumn<bool>("melodyComesLater");
        QTest::newRow("short, no melody") << Announced << QString() << 25 << false;
        QTest::newRow("short, with melody") << Announced << Melody << 50 << false;
        QTest::newRow("long reminder")
            << "Позвонить в бухгалтерию насчёт отчёта за квартал: 20.02.2024 13:00:00" << Melody << 50
            << false;
        QTest::newRow("long melody file")
            << Announced
            << "C:\\Музыка\\Сборники\\Лучшие мелодии для будильника и напоминаний\\Мелодия номер "
               "семь.mp3\r\n00:00:01 / 00:03:05"
            << 50 << false;
        QTest::newRow("melody published after the pop-up is up") << Announced << Melody << 50 << true;
    }
    void sizeFollowsTheTexts()
    {
        QFETCH(QString, reminder);
        QFETCH(QString, melody);
        QFETCH(int, rowTop);
        QFETCH(bool, melodyComesLater);
        // Shown first without a melody and then again with it, as a mirror may show the pop-up
        // before the melody text arrives.
        if (melodyComesLater)
            form_->showReminder(reminder, QString());
        form_->showReminder(reminder, melody);

        const QFontMetrics big(label("reminderText")->font());
        const QFontMetrics small(label("melodyText")->font());
        // The width is the widest of 300, the reminder text and each melody line, plus 12; the
        // short texts give exactly 300 + 12 = 312.
        int textWidth = qMax(300, big.horizontalAdvance(reminder));
        for (const QString& line : melody.split("\r\n"))
            textWidth = qMax(textWidth, small.horizontalAdvance(line));
        if (reminder == Announced && melody.size() < 60)
            QCOMPARE(textWidth, 300);
        QCOMPARE(form_->width(), textWidth + 12);
        // The height is the button row's top plus 29, and the caption sits 6 below that top.
        QCOMPARE(form_->height(), rowTop + 29);
        for (const char* name : {"okButton", "fiveMinutesButton", "tenMinutesButton", "anyMinutesButton"})
            QCOMPARE(button(name)->y(), rowTop);
        QCOMPARE(label("snoozeCaption")->y(), rowTop + 6);
        QCOMPARE(label("melodyText")->isVisible(), !melody.isEmpty());
        QCOMPARE(button("stopButton")->isVisible(), !melody.isEmpty());
        // The reminder label starts at width 0 and grows while the animation runs.
        QCOMPARE(label("reminderText")->width(), 0);
        QVERIFY(form_->animationRunning());
    }

    void animationGrowsThenFlashes()
    {
        form_->showReminder(Announced, QString());
        // The short announcement without melody gives 300 + 12 = 312.
        QCOMPARE(form_->width(), 312);
        struct Look {
            int width;
            QColor background;
            QColor text;
        };
        const QColor lime(0, 255, 0), fuchsia(255, 0, 255);
        // Width grows as about step × 312 / 50: step 1 gives 6, 25 gives 156 and 49 gives 306,
        // full at step 50; from there the samples show colours changing every ten steps and
        // repeating every fifty, ending yellow on red after step 230.
        const QMap<int, Look> expected{
            {1, {6, Qt::yellow, Qt::red}},     {25, {156, Qt::yellow, Qt::red}},
            {49, {306, Qt::yellow, Qt::red}},  {50, {312, Qt::red, Qt::yellow}},
            {59, {312, Qt::red, Qt::yellow}},  {60, {312, Qt::blue, Qt::white}},
            {70, {312, lime, fuchsia}},        {80, {312, Qt::yellow, Qt::red}},
            {90, {312, Qt::yellow, Qt::red}},  {100, {312, Qt::red, Qt::yellow}},
            {210, {312, Qt::blue, Qt::white}}, {220, {312, lime, fuchsia}},
            {229, {312, lime, fuchsia}},       {230, {312, Qt::yellow, Qt::red}},
        };
        for (int step = 1; step <= 230; ++step) {
            QVERIFY(form_->animationRunning());
            form_->animationStep();
            if (!expected.contains(step))
                continue;
            const Look look = expected[step];
            QCOMPARE(label("reminderText")->width(), look.width);
            QCOMPARE(label("reminderText")->palette().color(QPalette::Window), look.background);
            QCOMPARE(label("reminderText")->palette().color(QPalette::WindowText), look.text);
        }
        // After step 230 the animation has stopped.
        QVERIFY(!form_->animationRunning());

        // Shown again, it starts over.
        form_->hide();
        // A hide then a new showing restarts the animation from width 0.
        form_->showReminder(Announced, Melody);
        QCOMPARE(label("reminderText")->width(), 0);
        QVERIFY(form_->animationRunning());
    }

    void placeChangesOnlyWhenTheUserMovesIt()
    {
        // Nothing stored yet, so the pop-up starts at the default place (12, 12).
        QCOMPARE(form_->pos(), QPoint(12, 12));
        // Showing, laying out and moves the program makes store nothing; nor does the window
        // system moving the window without its frame, which the user cannot drag.
        form_->showReminder(Announced, Melody);
        form_->move(100, 200);
        // A system move while frameless stores nothing, since the user cannot drag a window
        // without a frame.
        moveBySystem(QPoint(0, 0));
        form_->hide();
        form_->showReminder(Announced, QString());
        QCoreApplication::processEvents();
        // -1 is the default read when nothing was stored.
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), -1);
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), -1);
        // Every showing is at the stored place, wherever the last one was left.
        QCOMPARE(form_->pos(), QPoint(12, 12));

        // Framed, the user drags it; taking the frame off keeps the place reached.
        QTest::mouseDClick(label("reminderText"), Qt::LeftButton);
        // A move by the program while framed still stores nothing; only the following system move
        // is stored.
        form_->move(300, 300);
        QCoreApplication::processEvents();
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), -1);
        moveBySystem(QPoint(150, 250));
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), form_->x());
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), form_->y());
        // Taking the frame off shifts the window by about the frame's size; the place stored stays
        // within 40 pixels of the one reached.
        QTest::mouseDClick(label("reminderText"), Qt::LeftButton);
        QCoreApplication::processEvents();
        const QPoint kept(ProgramRegistryReadInteger("Form3Left", -1),
                          ProgramRegistryReadInteger("Form3Top", -1));
        QVERIFY2((kept - QPoint(150, 250)).manhattanLength() <= 40,
                 "the place reached, give or take the frame");

        // A new pop-up reads the stored place and opens there.
        form_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
        QCOMPARE(form_->pos(), kept);
    }

    void doubleClickTogglesTheFrame()
    {
        form_->showReminder(Announced, Melody);
        // 230 steps run the animation to its end before the frame is toggled.
        for (int step = 0; step < 230; ++step)
            form_->animationStep();

        QTest::mouseDClick(label("reminderText"), Qt::LeftButton);
        QVERIFY(!form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Памятка"));
        QVERIFY(form_->isVisible());
        // Putting on a frame is no new showing: the animation does not start over.
        QVERIFY(!form_->animationRunning());
        // The label keeps its full width because the animation is not restarted.
        QCOMPARE(label("reminderText")->width(), form_->width());

        // The system move lets the unframing store a place other than (12, 12).
        moveBySystem(QPoint(40, 60));
        QTest::mouseDClick(label("reminderText"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form_->isVisible());
        QVERIFY(form_->pos() != QPoint(12, 12));
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), form_->x());
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), form_->y());
        // Its size is its own: a window manager offers no maximising.
        QCOMPARE(form_->minimumSize(), form_->maximumSize());
    }

    void aLongNameStaysOnTheScreen()
    {
        // A name 20 times repeated, far wider than any screen.
        const QString name = QString("Очень длинная памятка ").repeated(20);
        const QString announced = name + ": 20.02.2024 13:00:00";
        form_->showReminder(announced, Melody);
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        QVERIFY2(form_->width() <= area.width(), qPrintable(QString::number(form_->width())));
        // The full text stays available in the tooltip and in announcement(), while the label
        // shows it shortened.
        QCOMPARE(label("reminderText")->toolTip(), announced);
        QCOMPARE(form_->announcement(), announced);
        // The shortened text keeps the moment in view.
        QVERIFY(label("reminderText")->text().endsWith("13:00:00"));
    }

    void snoozingAReminderNoLongerListedSaysSo()
    {
        startCopy(false);
        // Only one reminder remains and the editor index 5 lies beyond it, so "Звонок" is no
        // longer listed.
        reminders_.lines() = QStringList{ReminderLine({"Обед", "0.5", "пн, вт", "45343.5"})};
        reminders_.setCurrentIndex(5);
        showAnnouncement();
        DialogAnswerer answerer(QStringLiteral("OK"));
        QTest::mouseClick(button("fiveMinutesButton"), Qt::LeftButton);
        // The pop-up is still answered, a dialog names "Звонок", and the list keeps its single
        // line.
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(answerer.answered(), 1);
        QVERIFY2(answerer.texts().value(0).contains("Звонок"), qPrintable(answerer.texts().value(0)));
        QCOMPARE(reminders_.lines().size(), 1);
    }

    // The caption's gap holds the three snooze buttons; nothing of the words may hide behind
    // them or be cut off. VERMELO_POPUP_PNG names a file to keep the picture in.
    void buttonRowFitsItsCaption()
    {
        form_->showReminder(QStringLiteral("Позвонить маме: 20.02.2024 13:00:00"), Melody);
        for (int step = 0; step < 230; ++step)
            form_->animationStep();

        const QFontMetrics metrics(label("snoozeCaption")->font());
        const QString caption = label("snoozeCaption")->text();
        // The caption's text starts at its x plus its left margin.
        const int left = label("snoozeCaption")->x() + label("snoozeCaption")->contentsMargins().left();
        QVERIFY(metrics.horizontalAdvance(caption) <= label("snoozeCaption")->contentsRect().width());
        // The five-minute button starts after "Напомнить через" and the any-minutes button ends
        // before the final "минут", so the buttons sit in the gap between the words.
        QVERIFY(left + metrics.horizontalAdvance("Напомнить через") < button("fiveMinutesButton")->x());
        QVERIFY(button("anyMinutesButton")->geometry().right() <
                left + metrics.horizontalAdvance(caption) - metrics.horizontalAdvance("минут"));
        QVERIFY(label("snoozeCaption")->geometry().right() < form_->width());
        QVERIFY(label("snoozeCaption")->y() + label("snoozeCaption")->height() <= form_->height());
        QVERIFY(metrics.height() <= label("snoozeCaption")->height());

        // The picture is saved only when the variable names a file.
        const QString picture = qEnvironmentVariable("VERMELO_POPUP_PNG");
        if (!picture.isEmpty())
            QVERIFY(form_->grab().save(picture));
    }
};

// Creates the application and runs every private slot of TestPopup, each between init() and
// cleanup().
QTEST_MAIN(TestPopup)
#include "tst_reminderpopup.moc"
