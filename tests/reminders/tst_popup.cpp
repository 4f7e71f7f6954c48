/*
 * Tests the reminder pop-up TForm3: what its buttons write to the run state, the error log and the
 * reminder file, how it sizes and lays itself out around its texts, the animation advanced by
 * calls to Timer1Timer, and where its place is kept. init gives each test a fresh TestFolder, a
 * ManualClock at 20.02.2024 13:00:01, three reminders in ReminderList and a form playing a
 * FakeMelody. startCopy then creates the RunState either as the working copy or as a mirror, and
 * showAnnouncement shows slot 4's text. Message boxes are answered by DialogAnswerer, and input
 * fields are filled by FieldTypist.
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
#include "platform/Clock.h"
#include "melodies/MelodyPlayer.h"
#include "reminders/ReminderList.h"
#include "reminders/Unit3.h"
#include "shell/RunState.h"
#include "shell/StartUp.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <stdexcept>

namespace {

// HasFile reports loaded. MoveToEnd counts its calls, or throws when fails is set, so the tests
// can see whether the melody was ended, how often, and what a failure does.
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

const QString Announced = QStringLiteral("Звонок: 20.02.2024 13:00:00");
// Two lines joined by CRLF. sizeFollowsTheTexts measures each line on its own.
const QString Melody = QStringLiteral("C:\\Music\\Звонок.mp3\r\n00:00:01,500 / 00:00:05,000");

} // namespace

// The reminder pop-up: its answers, its size, its animation and its place.
class TestPopup : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestFolder> folder_;
    std::unique_ptr<platform::ManualClock> clock_;
    std::unique_ptr<TForm3> form_;
    FakeMelody melody_;
    // One second after the announced 13:00:00. Snooze moments and the error log's time are derived
    // from this.
    const QDateTime start_{QDate(2024, 2, 20), QTime(13, 0, 1)};

    QLabel* label(const char* name) const { return form_->findChild<QLabel*>(name); }
    QPushButton* button(const char* name) const { return form_->findChild<QPushButton*>(name); }

    QString runStatePath() const { return folder_->file("Конфигурация.tmp"); }
    // Reads the file back from disk rather than from ReminderList, so it checks what was actually
    // saved on the given line.
    QString fireTime(int line) const
    {
        QStringList saved;
        LoadList(saved, ReminderFilePath);
        return GetAttribute(GetLine(saved, line), "Памятка", "время_запуска");
    }
    // The moment a number of minutes after start_, in the text form fireTime returns, so the two
    // can be compared as strings.
    QString minutesAhead(qint64 minutes) const
    {
        return NumberText(ToDateTimeValue(start_.addSecs(minutes * 60)));
    }

    // The working copy, or a mirror of one whose heartbeat is fresh; either way announcing
    // "Звонок" (line 2) in slots 4 and 5.
    void startCopy(bool mirror)
    {
        // Slot 0 holds the heartbeat, Now(). Slot 4 holds the announced text. Slot 5 is "true"
        // while the announcement stands, and every dismissing button is expected to set it to
        // "false".
        const QStringList runState{NumberText(Now()), "", "", "", Announced, "true"};
        // For a mirror the run-state file is written before RunState is built. RunState then finds
        // a fresh heartbeat and does not become the working copy, as the next check requires.
        if (mirror)
            SaveList(runState, runStatePath());
        Konfiguratsiya = new RunState(nullptr, {});
        QCOMPARE(Konfiguratsiya->isWorkingCopy(), !mirror);
        if (!mirror)
            for (int n = 0; n < runState.size(); ++n)
                Konfiguratsiya->writeSlot(n, runState[n], n == runState.size() - 1);
    }

    void showAnnouncement(const QString& melodyText = Melody)
    {
        form_->ShowReminder(Konfiguratsiya->readSlot(4), melodyText);
        QVERIFY(form_->isVisible());
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        clock_ = std::make_unique<platform::ManualClock>(start_);
        // Started false means start-up is still under way. The place tests set it to true to see
        // the place stored.
        Started = false;
        ReminderFilePath = folder_->file("Список памяток.txt");
        ReminderList = QStringList{
            ReminderLine({"Обед", "0.5", "пн, вт", "45343.5"}),
            ReminderLine({"Сон", "0.9375", "вт", "45342.9375"}),
            ReminderLine({"Звонок", "45342.5416666667", "вт", "0"}),
        };
        CurrentReminderIndex = 2;
        ErrorContext.clear();
        // The member is reset by assignment rather than replaced, because the form is given its
        // address just below.
        melody_ = FakeMelody();
        form_ = std::make_unique<TForm3>();
        form_->SetMelody(&melody_);
    }
    void cleanup()
    {
        form_.reset();
        delete Konfiguratsiya;
        Konfiguratsiya = nullptr;
        clock_.reset();
        folder_.reset();
        Started = false;
    }

    void okDismissesAndLeavesTheMelody()
    {
        startCopy(false);
        showAnnouncement();
        QTest::mouseClick(button("BitBtn1"), Qt::LeftButton);
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(ReadFileLine(runStatePath(), 4), Announced);
        QCOMPARE(melody_.movedToEnd, 0);
        // OK only sets slot 5: the melody is left playing and the reminder file is never written.
        QVERIFY(!QFile::exists(ReminderFilePath));
    }

    void stopEndsTheMelodyOnlyInTheWorkingCopy_data()
    {
        QTest::addColumn<bool>("mirror");
        QTest::addColumn<bool>("loaded");
        QTest::addColumn<int>("movedToEnd");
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
        QTest::mouseClick(button("BitBtn2"), Qt::LeftButton);
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, movedToEnd);
        // No error-log entry appears, whether MoveToEnd ran or was skipped.
        QVERIFY(!QFile::exists(ErrorLogPath()));
    }

    void stopFailureIsRecordedOnce()
    {
        startCopy(false);
        melody_.fails = true;
        showAnnouncement();
        DialogAnswerer answerer;
        form_->BitBtn2Click();
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        const QString expected =
            QStringLiteral("procedure TForm3.BitBtn2Click: <1> Нет данных в MediaPlayer1 (20.02.2024 "
                           "13:00:01)");
        // The log line names the handler and the message and ends with the clock's moment.
        QCOMPARE(ReadFileLine(ErrorLogPath(), 0), expected);
        QCOMPARE(answerer.answered(), 1);

        // Pressed again, the same failure is already the log's last line.
        form_->BitBtn2Click();
        QStringList log;
        LoadList(log, ErrorLogPath());
        // There is still one line and one message box: a failure equal to the log's last line is
        // neither logged nor shown again.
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
        QTest::newRow("5, editor on the reminder") << false << 2 << 3 << 5 << 1;
        QTest::newRow("10, editor on the reminder") << false << 2 << 4 << 10 << 1;
        QTest::newRow("5, editor browsed to another") << false << 0 << 3 << 5 << 1;
        // A mirror never ends the melody. Its snooze still works when CurrentReminderIndex points
        // beyond the three-line list.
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
        CurrentReminderIndex = currentIndex;
        showAnnouncement();
        const QStringList before = ReminderList;

        DialogAnswerer answerer(QStringLiteral("OK"));
        QPushButton* pressed = buttonNumber == 3 ? button("BitBtn3") : button("BitBtn4");
        QTest::mouseClick(pressed, Qt::LeftButton);

        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, movedToEnd);
        QCOMPARE(fireTime(2), minutesAhead(minutes));
        QCOMPARE(fireTime(0), QStringLiteral("45343.5"));
        QCOMPARE(fireTime(1), QStringLiteral("45342.9375"));
        QCOMPARE(ReminderList.size(), before.size());
        // A snooze writes no copy ending in ~.
        QVERIFY(!QFile::exists(ReminderFilePath + "~"));
        // The editor's index is left where it was.
        QCOMPARE(CurrentReminderIndex, currentIndex);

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
        QTest::newRow("offered 15") << QString() << "OK" << true << qint64(15);
        QTest::newRow("20 мин") << "20 мин"
                                << "OK" << true << qint64(20);
        // Text with no digits snoozes for zero minutes, so the reminder fires at once.
        QTest::newRow("no digits: at once") << "скоро"
                                            << "OK" << true << qint64(0);
        // The sign is kept, so -30 puts the firing moment half an hour back.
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
        CurrentReminderIndex = 0;
        showAnnouncement();

        std::unique_ptr<FieldTypist> typist;
        // With a null value no FieldTypist is made, and the offered text is accepted as it stands.
        if (!typed.isNull())
            typist = std::make_unique<FieldTypist>(typed);
        DialogAnswerer answerer(answer);
        QTest::mouseClick(button("BitBtn5"), Qt::LeftButton);

        QVERIFY(answerer.captions().size() >= 1);
        QCOMPARE(answerer.captions().first(), ProgramTitle() + ": Напоминание");
        QVERIFY(answerer.texts().first().contains("Через сколько минут напомнить эту памятку?"));
        // The input box offers 15 minutes.
        if (typist)
            QCOMPARE(typist->initialText, QStringLiteral("15"));
        // Cancel leaves slot 5 true, the file unwritten, the melody playing and the pop-up on
        // screen.
        if (!snoozed) {
            QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("true"));
            QVERIFY(!QFile::exists(ReminderFilePath));
            QCOMPARE(melody_.movedToEnd, 0);
            QVERIFY(form_->isVisible());
            return;
        }
        QCOMPARE(ReadFileLine(runStatePath(), 5), QStringLiteral("false"));
        QCOMPARE(melody_.movedToEnd, 1);
        QCOMPARE(fireTime(2), minutesAhead(minutes));
        QCOMPARE(fireTime(0), QStringLiteral("45343.5"));
        // There are two boxes: the question, and the notice naming the next reminder.
        QCOMPARE(answerer.answered(), 2);
    }

    void hugeAnswerIsClampedToThirtyTwoBits()
    {
        startCopy(false);
        showAnnouncement();
        FieldTypist typist(QStringLiteral("99999999999"));
        DialogAnswerer answerer(QStringLiteral("OK"));
        form_->BitBtn5Click();
        const double moment = TextToReal(fireTime(2));
        // 99999999999 minutes is cut to 2147483647, the largest 32-bit int. Divided by 1440
        // minutes a day, that gives the days added to Now().
        QVERIFY(qFuzzyCompare(moment, Now() + 2147483647.0 / 1440));
    }

    void sizeFollowsTheTexts_data()
    {
        QTest::addColumn<QString>("reminder");
        QTest::addColumn<QString>("melody");
        QTest::addColumn<int>("rowTop");
        QTest::newRow("short, no melody") << Announced << QString() << 25;
        QTest::newRow("short, with melody") << Announced << Melody << 50;
        QTest::newRow("long reminder")
            << "Позвонить в бухгалтерию насчёт отчёта за квартал: 20.02.2024 13:00:00" << Melody << 50;
        QTest::newRow("long melody file")
            << Announced
            << "C:\\Музыка\\Сборники\\Лучшие мелодии для будильника и напоминаний\\Мелодия номер "
               "семь.mp3\r\n00:00:01 / 00:03:05"
            << 50;
    }
    void sizeFollowsTheTexts()
    {
        QFETCH(QString, reminder);
        QFETCH(QString, melody);
        QFETCH(int, rowTop);
        form_->ShowReminder(reminder, melody);

        const QFontMetrics big(label("Label1")->font());
        const QFontMetrics small(label("Label2")->font());
        // The text width is at least 300. It grows to the wider of the reminder in Label1's font
        // and each melody line in Label2's font. The form is 12 wider, so Announced with no melody
        // gives 312.
        int textWidth = qMax(300, big.horizontalAdvance(reminder));
        for (const QString& line : melody.split("\r\n"))
            textWidth = qMax(textWidth, small.horizontalAdvance(line));
        if (reminder == Announced && melody.size() < 60)
            QCOMPARE(textWidth, 300);
        QCOMPARE(form_->width(), textWidth + 12);
        // The button row sits at 25 without a melody and at 50 with one, and the form ends 29
        // below the row.
        QCOMPARE(form_->height(), rowTop + 29);
        for (const char* name : {"BitBtn1", "BitBtn3", "BitBtn4", "BitBtn5"})
            QCOMPARE(button(name)->y(), rowTop);
        QCOMPARE(label("Label3")->y(), rowTop + 6);
        QCOMPARE(label("Label2")->isVisible(), !melody.isEmpty());
        QCOMPARE(button("BitBtn2")->isVisible(), !melody.isEmpty());
        // Label1 starts at width 0 because the animation grows it from there.
        QCOMPARE(label("Label1")->width(), 0);
        QVERIFY(form_->AnimationRunning());
    }

    void animationGrowsThenFlashes()
    {
        form_->ShowReminder(Announced, QString());
        QCOMPARE(form_->width(), 312);
        struct Look {
            int width;
            QColor background;
            QColor text;
        };
        const QColor lime(0, 255, 0), fuchsia(255, 0, 255);
        // Steps 1 to 49 widen Label1 to 312 × step / 50, rounded, so step 25 gives 156 and step 49
        // gives 306. From step 50 on it stays full width while its colours change at multiples of
        // ten steps. At step 230 it ends on yellow and red.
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
            QVERIFY(form_->AnimationRunning());
            form_->Timer1Timer();
            if (!expected.contains(step))
                continue;
            const Look look = expected[step];
            QCOMPARE(label("Label1")->width(), look.width);
            QCOMPARE(label("Label1")->palette().color(QPalette::Window), look.background);
            QCOMPARE(label("Label1")->palette().color(QPalette::WindowText), look.text);
        }
        // After 230 calls the animation has stopped by itself.
        QVERIFY(!form_->AnimationRunning());

        // Shown again, it starts over.
        form_->hide();
        // Showing the form again after hide resets the width to 0 and restarts the animation.
        form_->ShowReminder(Announced, Melody);
        QCOMPARE(label("Label1")->width(), 0);
        QVERIFY(form_->AnimationRunning());
    }

    void placeIsStoredOnlyAfterStartUp()
    {
        // With nothing stored yet, the form opens at 12,12.
        QCOMPARE(form_->pos(), QPoint(12, 12));
        form_->ShowReminder(Announced, QString());
        form_->move(100, 200);
        QCoreApplication::processEvents();
        // Moves made during start-up are not stored.
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), -1);
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), -1);

        Started = true;
        form_->move(150, 250);
        QCoreApplication::processEvents();
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), 150);
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), 250);

        // A newly built form reads the stored place.
        form_ = std::make_unique<TForm3>();
        QCOMPARE(form_->pos(), QPoint(150, 250));
    }

    void doubleClickTogglesTheFrame()
    {
        form_->ShowReminder(Announced, Melody);
        // 230 steps finish the animation, so Label1's width can be compared with the form's.
        for (int step = 0; step < 230; ++step)
            form_->Timer1Timer();

        // A double click on Label1 puts on a frame while keeping the form on top, with the title
        // Памятка.
        QTest::mouseDClick(label("Label1"), Qt::LeftButton);
        QVERIFY(!form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form_->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QCOMPARE(form_->windowTitle(), QStringLiteral("Памятка"));
        QVERIFY(form_->isVisible());
        // Putting on a frame is no new showing: the animation does not start over.
        QVERIFY(!form_->AnimationRunning());
        QCOMPARE(label("Label1")->width(), form_->width());

        // Dragged by its title bar during start-up: nothing is stored yet. Taking the frame off
        // afterwards stores the place reached.
        form_->move(40, 60);
        QCoreApplication::processEvents();
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), -1);
        Started = true;
        // Taking the frame off once start-up is over stores the current place, which is expected
        // to be away from 12,12.
        QTest::mouseDClick(label("Label1"), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(form_->windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(form_->isVisible());
        QVERIFY(form_->pos() != QPoint(12, 12));
        QCOMPARE(ProgramRegistryReadInteger("Form3Left", -1), form_->x());
        QCOMPARE(ProgramRegistryReadInteger("Form3Top", -1), form_->y());
    }

    // The caption's gap holds the three snooze buttons; nothing of the words may hide behind
    // them or be cut off. VERMELO_POPUP_PNG names a file to keep the picture in.
    void buttonRowFitsItsCaption()
    {
        Started = true;
        form_->ShowReminder(QStringLiteral("Позвонить маме: 20.02.2024 13:00:00"), Melody);
        for (int step = 0; step < 230; ++step)
            form_->Timer1Timer();

        const QFontMetrics metrics(label("Label3")->font());
        const QString caption = label("Label3")->text();
        // The x position where the caption's text begins inside Label3.
        const int left = label("Label3")->x() + label("Label3")->contentsMargins().left();
        QVERIFY(metrics.horizontalAdvance(caption) <= label("Label3")->contentsRect().width());
        // The first snooze button must start after the words before the gap, and the last one must
        // end before the final word, минут.
        QVERIFY(left + metrics.horizontalAdvance("Напомнить через") < button("BitBtn3")->x());
        QVERIFY(button("BitBtn5")->geometry().right() <
                left + metrics.horizontalAdvance(caption) - metrics.horizontalAdvance("минут"));
        QVERIFY(label("Label3")->geometry().right() < form_->width());
        QVERIFY(label("Label3")->y() + label("Label3")->height() <= form_->height());
        QVERIFY(metrics.height() <= label("Label3")->height());

        const QString picture = qEnvironmentVariable("VERMELO_POPUP_PNG");
        // The picture is saved only when the environment variable names a file.
        if (!picture.isEmpty())
            QVERIFY(form_->grab().save(picture));
    }
};

QTEST_MAIN(TestPopup)
#include "tst_popup.moc"
