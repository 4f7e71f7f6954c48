#include "DialogAnswerer.h"
#include "MainWindowParts.h"
#include "TestFolder.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "platform/Clock.h"
#include "platform/CodePage.h"
#include "ui/Balloon.h"
#include "ui/DesktopWidget.h"
#include "ui/NamePlate.h"
#include "ui/TrayIcon.h"
#include "ui_MainWindow.h"
#include "ui_ReminderPopup.h"

#include <QtTest>
#include <memory>

namespace {
// Runs its action when the window it watches is shown.
class ShowWatch : public QObject {
public:
    explicit ShowWatch(std::function<void()> shown) : shown_(std::move(shown)) {}
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};
} // namespace

// A copy of the program that sleeps while nothing is live, as it does on a local folder: what the
// old timers did every 50 ms and every 1.5 s still happens, each time woken by what can change it
// (a change of a file, a clock jump, the end of an announcement). Nothing here calls the tick or
// the refresh by hand.
class TestSleepingCopy : public QObject {
    Q_OBJECT

private:
    // A bound against hanging, not a measure of speed: a loaded machine may take its time.
    static constexpr int Bound = 30000;

    std::unique_ptr<TestFolder> folder_;

    QString listPath() const { return folder_->file("Список памяток.txt"); }
    QString slot(int n) const { return ReadFileLine(folder_->file("Конфигурация.tmp"), n); }

    // A copy built and wired as the program builds it, past its start-up, its widget on the
    // desktop at (200, 150).
    std::unique_ptr<MainWindowParts> startCopy()
    {
        auto parts = std::make_unique<MainWindowParts>(listPath(), MainWindowParts::Widget::Shown);
        parts->watchFiles();
        parts->desktop.startUpFinished();
        return parts;
    }

    void writeSettings(const QString& text) const
    {
        folder_->write("Программа.ini", platform::encodeAnsi(text));
    }

    static QString reminderDue(const QString& name, TDateTime moment)
    {
        return ReminderLine({name, NumberText(moment), WeekdayText(moment, 1), NumberText(moment)});
    }

private slots:
    void init()
    {
        folder_ = std::make_unique<TestFolder>();
        writeSettings("Form1.Left=200\r\nForm1.Top=150\r\n");
    }

    void cleanup() { folder_.reset(); }

    // The icon blinks while a reminder is announced; however the announcement ends, and in
    // whichever phase of the blink, the icon is back, in the copy answered and in the others.
    void theTrayIconStaysOnceTheAnnouncementIsOver_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("inTheMirror");
        for (const bool mirror : {false, true}) {
            const char* where = mirror ? "mirror" : "working copy";
            QTest::addRow("%s: OK", where) << "okButton" << mirror;
            QTest::addRow("%s: stop", where) << "stopButton" << mirror;
            QTest::addRow("%s: 5", where) << "fiveMinutesButton" << mirror;
        }
    }

    void theTrayIconStaysOnceTheAnnouncementIsOver()
    {
        QFETCH(QString, answer);
        QFETCH(bool, inTheMirror);
        std::unique_ptr<MainWindowParts> working = startCopy();
        QVERIFY(working->fileWatch->reliable());
        std::unique_ptr<MainWindowParts> mirror;
        if (inTheMirror) {
            QTRY_VERIFY_WITH_TIMEOUT(!slot(0).isEmpty(), Bound);
            mirror = startCopy();
            QVERIFY(!mirror->runState.isWorkingCopy());
        }
        MainWindowParts& answering = inTheMirror ? *mirror : *working;

        QVERIFY(SaveList({reminderDue("Совещание", Now() - OneSecond)}, listPath()));
        QTRY_VERIFY2_WITH_TIMEOUT(answering.popup.isVisible(), "the reminder did not fire", Bound);
        QTRY_VERIFY2_WITH_TIMEOUT(!answering.desktop.trayIcon()->iconShown(), "the icon does not blink",
                                  Bound);

        DialogAnswerer confirm(QStringLiteral("OK"));
        auto* button = answering.popup.findChild<QPushButton*>(answer);
        QVERIFY(button);
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(slot(5), QString(), Bound);
        QTRY_VERIFY_WITH_TIMEOUT(!answering.popup.isVisible(), Bound);
        QVERIFY2(answering.desktop.trayIcon()->iconShown(), "the icon stayed blank");
        QTRY_VERIFY2_WITH_TIMEOUT(working->desktop.trayIcon()->iconShown(),
                                  "the working copy's icon stayed blank", Bound);
        if (answer == "fiveMinutesButton")
            QCOMPARE(confirm.answered(), 1);
    }

    // The loading balloon shows until the scheduler's first tick, which comes by itself.
    void theLoadingBalloonGoesAtTheFirstTick()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        QVERIFY(copy->desktop.statusBalloon().isVisible());
        QTRY_VERIFY2_WITH_TIMEOUT(!copy->desktop.statusBalloon().isVisible(), "the balloon stayed up", Bound);
    }

    // The main window's clock moves on every second while the window shows, and only then.
    void theClockMovesWhileTheWindowShows()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        copy->window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!copy->window.controls()->clockLabel->text().isEmpty(), Bound);
        const QString shown = copy->window.controls()->clockLabel->text();
        QTRY_VERIFY2_WITH_TIMEOUT(copy->window.controls()->clockLabel->text() != shown,
                                  "the clock stands still", Bound);
        QVERIFY(copy->window.tickInterval() <= 1000);
        copy->window.hide();
        QTRY_VERIFY_WITH_TIMEOUT(copy->window.tickInterval() > 1000, Bound);
    }

    // The pop-up's opening animation runs by itself and ends on yellow with red letters.
    void thePopupsAnimationRunsToItsEnd()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        QVERIFY(SaveList({reminderDue("Совещание", Now() - OneSecond)}, listPath()));
        QTRY_VERIFY_WITH_TIMEOUT(copy->popup.isVisible(), Bound);
        QVERIFY(copy->popup.animationRunning());
        QTRY_VERIFY2_WITH_TIMEOUT(!copy->popup.animationRunning(), "the animation never ended", Bound);
        const QLabel* text = copy->popup.controls()->reminderText;
        QCOMPARE(text->width(), copy->popup.width());
        QCOMPARE(text->palette().color(QPalette::Window), QColor(Qt::yellow));
        QCOMPARE(text->palette().color(QPalette::WindowText), QColor(Qt::red));
    }

    // "Form1.Left" and "Form1.Top" edited by hand, or by another copy, move the pinned widget,
    // pulled into the work area; a widget being moved stays where the user drags it.
    void aPlaceEditedInTheSettingsMovesThePinnedWidget()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        DesktopWidget& widget = copy->desktop.widget();
        QCOMPARE(widget.geometry().topLeft(), QPoint(200, 150));
        writeSettings("Form1.Left=300\r\nForm1.Top=40\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(widget.geometry().topLeft(), QPoint(300, 40), Bound);
        writeSettings("Form1.Left=100000\r\nForm1.Top=40\r\n");
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_COMPARE_WITH_TIMEOUT(widget.geometry().topLeft(),
                                  QPoint(workArea.right() + 1 - widget.width(), 40), Bound);
    }

    // Another copy or a hand edit turns "Отключить звуковые сигналы": the box follows, and the
    // change is saved as a click saves it, with this copy's widget where it stands. Before the
    // end of start-up nothing is saved.
    void theSoundSwitchFollowsTheSettings_data()
    {
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("moving");
        QTest::newRow("pinned") << true << false;
        QTest::newRow("being moved") << true << true;
        QTest::newRow("during start-up") << false << false;
    }

    void theSoundSwitchFollowsTheSettings()
    {
        QFETCH(bool, started);
        QFETCH(bool, moving);
        auto copy = std::make_unique<MainWindowParts>(listPath(), MainWindowParts::Widget::Shown);
        copy->watchFiles();
        if (started)
            copy->desktop.startUpFinished();
        if (moving) {
            copy->desktop.startMovingWidget();
            copy->desktop.widget().setGeometry(QRect(QPoint(320, 250), copy->desktop.widget().size()));
        }
        QCheckBox* box = copy->window.controls()->soundOffBox;
        QVERIFY(!box->isChecked());

        // A place beyond the screen: the pinned widget stands at the edge, and that is saved.
        const QByteArray edit = "Form1.Left=100000\r\nForm1.Top=150\r\nCheckBox11.Checked=1\r\n";
        folder_->write("Программа.ini", edit);
        QTRY_VERIFY2_WITH_TIMEOUT(box->isChecked(), "the box did not follow the file", Bound);
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        const QPoint place = moving ? QPoint(320, 250) : QPoint(workArea.right() + 1 - 151, 150);
        const QByteArray saved =
            QStringLiteral("Form1.Left=%1\r\nForm1.Top=%2\r\n").arg(place.x()).arg(place.y()).toLatin1();
        if (started) {
            QTRY_VERIFY2_WITH_TIMEOUT(folder_->read("Программа.ini").contains(saved),
                                      folder_->read("Программа.ini").constData(), Bound);
            QVERIFY(folder_->read("Программа.ini").contains("CheckBox11.Checked=1\r\n"));
        } else {
            QCOMPARE(folder_->read("Программа.ini"), edit);
        }

        writeSettings("CheckBox11.Checked=0\r\n");
        QTRY_VERIFY2_WITH_TIMEOUT(!box->isChecked(), "the box did not follow the file back", Bound);
    }

    // The companion's program file set by another copy shows in the field beside "Обзор...".
    void theCompanionFieldFollowsTheSettings()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        QCOMPARE(copy->window.controls()->companionPathEdit->text(), QString());
        writeSettings("Гаммикс=..\\Gammiks\\Gammiks.exe\r\n");
        QTRY_COMPARE_WITH_TIMEOUT(copy->window.controls()->companionPathEdit->text(),
                                  QString("..\\Gammiks\\Gammiks.exe"), Bound);
    }

    // The melody list edited elsewhere is what the next reminder picks from.
    void theMelodyListFollowsItsFile()
    {
        std::unique_ptr<MainWindowParts> copy = startCopy();
        QVERIFY(SaveList({"?:\\Music\\Утро.mp3", "D:\\a.mid"}, folder_->file("Список песен.txt")));
        QTRY_COMPARE_WITH_TIMEOUT(copy->melodies.entries(), QStringList({"?:\\Music\\Утро.mp3", "D:\\a.mid"}),
                                  Bound);
    }

    // On the battery at 50 %: the level changed in the settings file pauses or resumes the
    // program, whoever changed it.
    void theBatteryLevelFollowsTheSettings_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<int>("after");
        QTest::newRow("raised: the program pauses") << 40 << 80;
        QTest::newRow("lowered: the program works again") << 80 << 40;
    }

    void theBatteryLevelFollowsTheSettings()
    {
        QFETCH(int, before);
        QFETCH(int, after);
        writeSettings(QStringLiteral("Батарея=%1\r\n").arg(before));
        auto copy = std::make_unique<MainWindowParts>(listPath());
        copy->power.status = {0, 50};
        copy->watchFiles();
        const auto paused = [&copy] { return !copy->window.controls()->batteryPausePicture->isHidden(); };
        QTRY_COMPARE_WITH_TIMEOUT(paused(), before > 50, Bound);
        writeSettings(QStringLiteral("Батарея=%1\r\n").arg(after));
        QTRY_COMPARE_WITH_TIMEOUT(paused(), after > 50, Bound);
        QCOMPARE(copy->window.tickPending(), after <= 50);
    }

    // A reminder several seconds ahead is waited for on the run state's beats, with no timer of
    // the scheduler's own until the last beat before it: it fires at its moment, not before.
    void aReminderAFewBeatsAheadFiresAtItsMoment()
    {
        const TDateTime moment = Now() + 4.5 * OneSecond;
        QVERIFY(SaveList({reminderDue("Через 4,5 с", moment)}, listPath()));
        std::unique_ptr<MainWindowParts> copy = startCopy();
        TDateTime shownAt = 0;
        ShowWatch watch([&shownAt] { shownAt = Now(); });
        copy->popup.installEventFilter(&watch);
        QTRY_VERIFY2_WITH_TIMEOUT(shownAt > 0, "the reminder did not fire", Bound);
        QVERIFY2(shownAt > moment, "the reminder fired before its moment");
        QCOMPARE(slot(5), QString("true"));
    }

    // The computer wakes from sleep, or the clock is set forward: what fell due meanwhile fires
    // at once, although the scheduler slept until a moment an hour away.
    void aClockJumpFiresWhatFellDue()
    {
        platform::ManualClock clock(QDateTime(QDate(2024, 2, 19), QTime(10, 0, 0)));
        QVERIFY(SaveList({reminderDue("Через час", Now() + 1.0 / 24)}, listPath()));
        std::unique_ptr<MainWindowParts> copy = startCopy();
        QTRY_VERIFY_WITH_TIMEOUT(copy->window.tickInterval() == 60000, Bound);
        clock.set(QDateTime(QDate(2024, 2, 19), QTime(12, 0, 0)));
        QTRY_COMPARE_WITH_TIMEOUT(slot(5), QString("true"), Bound);
        QCOMPARE(copy->popup.announcement(), QString("Через час: 19.02.2024 11:00:00"));
    }
};

QTEST_MAIN(TestSleepingCopy)
#include "tst_sleepingcopy.moc"
