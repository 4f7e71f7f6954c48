#include "ProgramCopy.h"
#include "SilentWav.h"
#include "Waits.h"
#include "XDesktop.h"

#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"
#include "common/PortablePath.h"
#include "reminders/ReminderList.h"
#include "ui/WorkArea.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace xdesktop;

// The real program on a desktop with a window manager and a panel, asleep while nothing is live:
// what happens on the desktop still reaches it when it happens. The tray icon is back once a
// reminder is answered, in every copy; a panel that restarts gets the icon again; the pinned
// widget shows its hints on hover; a screen that shrinks pulls the widget into what is left.
// How long each took is printed, for a person to read; the bounds are only against hanging.
class TestSleepingDesktop : public QObject {
    Q_OBJECT

private:
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");
    // The panel this test started in place of the one it stopped.
    QProcess panel_;

    void save(const QString& name)
    {
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shots + name));
    }

    static QString slot(const QString& folder, int n) { return ReadFileLine(folder + "Конфигурация.tmp", n); }

    // A program folder whose melody plays for two minutes, silently.
    static void makeFolder(const QString& folder, QPoint widgetPlace)
    {
        writeSettings(folder, widgetPlace);
        writeReminders(folder);
        const QString melody = folder + "Тишина.wav";
        QVERIFY(WriteSilentWav(melody, 120));
        QVERIFY(SaveList({PortablePath(melody)}, folder + "Список песен.txt"));
    }

    static void startCopy(ProgramCopy& copy, bool working)
    {
        copy.setEnvironment(QStringLiteral("GST_PLUGIN_FEATURE_RANK"), QStringLiteral("fakeaudiosink:MAX"));
        if (working) {
            startOnThisDesktop(copy);
            return;
        }
        copy.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        copy.start();
    }

    static void fireReminder(const QString& folder)
    {
        const TDateTime due = Now() - OneSecond;
        QVERIFY(SaveList({ReminderLine({"Совещание", NumberText(due), WeekdayText(due, 1), NumberText(due)})},
                         folder + "Список памяток.txt"));
    }

    static bool isQuestion(const XWindow& w)
    {
        return w.frame.width() > 200 && w.frame.width() < 800 && w.frame.height() > 60 &&
               w.frame.height() < 300 && !isWidget(w) && !isPopup(w) && !isTooltip(w);
    }

    static int countShown(const Which& which)
    {
        int count = 0;
        for (const XWindow& window : programWindows())
            count += which(window) ? 1 : 0;
        return count;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        QVERIFY2(!qEnvironmentVariable("WITH_DESKTOP_PANEL").isEmpty(), "run under with-desktop.sh");
    }

    void cleanupTestCase()
    {
        if (panel_.state() != QProcess::NotRunning) {
            panel_.terminate();
            panel_.waitForFinished(EndToEndWaitMs);
        }
    }

    // Hovering the pinned widget shows its hints, although it never is the active window: over
    // the name what a click does, over the strip the file being played.
    void thePinnedWidgetShowsItsHints()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        makeFolder(folder, QPoint(200, 150));
        ProgramCopy program(VERMELO_EXE, folder);
        startCopy(program, true);
        std::optional<XWindow> widget = waitForWindow(isWidget, EndToEndWaitMs);
        QVERIFY2(widget.has_value(), "no widget");
        QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon");
        QVERIFY2(waitForNoWindow(isTooltip, EndToEndWaitMs), "the loading balloon stayed");

        const QPoint onName = widget->frame.topLeft() + QPoint(75, 12);
        QElapsedTimer shown;
        shown.start();
        hover(onName);
        std::optional<XWindow> hint = waitForWindow(isTooltip, EndToEndWaitMs);
        QVERIFY2(hint.has_value(), "no hint over the name");
        qInfo("the name's hint showed %lld ms after the pointer came", shown.elapsed());
        QVERIFY(qAbs(hint->frame.top() - onName.y()) < 60);
        save(QStringLiteral("desktop-widget-hint.png"));
        hover(QPoint(700, 400));
        QVERIFY2(waitForNoWindow(isTooltip, EndToEndWaitMs), "the hint stayed after the pointer left");

        fireReminder(folder);
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 1).isEmpty(), EndToEndWaitMs);
        QVERIFY2(waitForNoWindow(isTooltip, EndToEndWaitMs), "the status balloon stayed");
        const QPoint onStrip = widget->frame.topLeft() + QPoint(75, 40);
        shown.restart();
        hover(onStrip);
        hint = waitForWindow(isTooltip, EndToEndWaitMs);
        QVERIFY2(hint.has_value(), "no hint over the playback strip");
        qInfo("the strip's hint showed %lld ms after the pointer came", shown.elapsed());
        QVERIFY(qAbs(hint->frame.top() - onStrip.y()) < 60);
        save(QStringLiteral("desktop-strip-hint.png"));
        hover(QPoint(700, 400));
        QVERIFY(program.terminate());
    }

    // The bell blinks in every copy while a reminder is announced. However the reminder is
    // answered, and in whichever phase of the blink, every copy's icon shows the bell again and
    // keeps it, although the programs go back to sleep.
    void theTrayIconStaysOnceTheReminderIsAnswered_data()
    {
        QTest::addColumn<int>("buttonX"); // the button's centre in the pop-up
        QTest::addColumn<bool>("confirmed");
        QTest::newRow("OK") << 28 << false;
        QTest::newRow("stop") << 67 << false;
        QTest::newRow("5") << 191 << true;
    }

    void theTrayIconStaysOnceTheReminderIsAnswered()
    {
        QFETCH(int, buttonX);
        QFETCH(bool, confirmed);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        makeFolder(folder, QPoint(200, 150));
        ProgramCopy working(VERMELO_EXE, folder);
        startCopy(working, true);
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);
        QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon");

        // The second copy asks whether to leave; closing the question keeps it as a mirror.
        ProgramCopy mirror(VERMELO_EXE, folder);
        startCopy(mirror, false);
        const std::optional<XWindow> question = waitForWindow(isQuestion, EndToEndWaitMs);
        QVERIFY2(question.has_value(), qPrintable("the mirror asked nothing: " + mirror.output()));
        run(QStringLiteral("xdotool"),
            {"windowactivate", "--sync", question->id, "key", "--clearmodifiers", "alt+F4"});
        QVERIFY2(waitForNoWindow(isQuestion, EndToEndWaitMs), "the question stayed");
        QTRY_VERIFY2_WITH_TIMEOUT(countShown(isTrayIcon) == 2, "no icon of the mirror", EndToEndWaitMs);
        QList<QRect> icons;
        for (const XWindow& window : programWindows())
            if (isTrayIcon(window))
                icons.append(window.frame);

        fireReminder(folder);
        const std::optional<XWindow> popup = waitForWindow(
            [](const XWindow& w) { return isPopup(w) && w.frame.height() >= 75; }, EndToEndWaitMs);
        QVERIFY2(popup.has_value(), "no pop-up with its melody");
        QTRY_VERIFY2_WITH_TIMEOUT(!bellShows(icons.first()), "the icon does not blink", EndToEndWaitMs);
        save(QStringLiteral("desktop-blinking.png"));
        click(popup->frame.topLeft() + QPoint(buttonX, popup->frame.height() - 4 - 13));
        QVERIFY2(waitForNoWindow(isPopup, EndToEndWaitMs), "the pop-up stayed");
        if (confirmed)
            QVERIFY2(waitForWindow(isQuestion, EndToEndWaitMs).has_value(), "the snooze was not confirmed");

        for (const QRect& icon : icons)
            QTRY_VERIFY2_WITH_TIMEOUT(bellShows(icon), "an icon stayed blank", EndToEndWaitMs);
        // Several blinks long: nothing takes the bell away again.
        QElapsedTimer watched;
        watched.start();
        while (watched.elapsed() < 4000) {
            for (const QRect& icon : icons)
                QVERIFY2(bellShows(icon), "an icon went blank again");
            QTest::qWait(200);
        }
        save(QStringLiteral("desktop-answered.png"));
        QVERIFY(mirror.terminate());
        QVERIFY(working.terminate());
    }

    // The panel's notification area goes and comes back, as when a desktop session restarts its
    // panel: the icon comes back with it.
    void theIconComesBackWithThePanel()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        makeFolder(folder, QPoint(200, 150));
        ProgramCopy program(VERMELO_EXE, folder);
        startCopy(program, true);
        QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon");

        run(QStringLiteral("kill"), {qEnvironmentVariable("WITH_DESKTOP_PANEL_PID")});
        QVERIFY2(waitForNoWindow(isTrayIcon, EndToEndWaitMs), "the icon outlived its panel");
        QStringList command = qEnvironmentVariable("WITH_DESKTOP_PANEL").split(' ', Qt::SkipEmptyParts);
        panel_.start(command.takeFirst(), command);
        QVERIFY(panel_.waitForStarted(EndToEndWaitMs));
        QElapsedTimer back;
        back.start();
        const std::optional<XWindow> icon = waitForWindow(isTrayIcon, EndToEndWaitMs);
        QVERIFY2(icon.has_value(), "the icon did not come back to the new panel");
        qInfo("the icon was back %lld ms after the panel started", back.elapsed());
        QTRY_VERIFY_WITH_TIMEOUT(bellShows(icon->frame), EndToEndWaitMs);
        QVERIFY(program.terminate());
    }

    // The screen shrinks (another resolution, a screen unplugged): the pinned widget, left
    // outside, is pulled into what is left of the work area; when the screen grows again it
    // goes back to its stored place. Nothing else is live meanwhile.
    void theWidgetFollowsTheScreen()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        const QPoint stored(860, 600);
        writeSettings(folder, stored);
        writeReminders(folder);
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);
        QVERIFY2(waitForWindow([&](const XWindow& w) { return isWidget(w) && w.frame.topLeft() == stored; },
                               EndToEndWaitMs)
                     .has_value(),
                 "the widget is not at its place");
        // Past start-up: the refresh does not run again while nothing is live.
        QTRY_VERIFY_WITH_TIMEOUT(!slot(folder, 0).isEmpty(), EndToEndWaitMs);

        struct FullScreenAfter {
            ~FullScreenAfter()
            {
                run(QStringLiteral("xrandr"), {"--output", "screen", "--mode", "1024x768"});
            }
        } restore;
        run(QStringLiteral("xrandr"),
            {"--newmode", "800x600", "40", "800", "840", "968", "1056", "600", "601", "605", "628"});
        run(QStringLiteral("xrandr"), {"--addmode", "screen", "800x600"});
        QElapsedTimer moved;
        moved.start();
        run(QStringLiteral("xrandr"), {"--output", "screen", "--mode", "800x600"});
        const std::optional<XWindow> inside = waitForWindow(
            [](const XWindow& w) { return isWidget(w) && w.frame.right() < 800 && w.frame.bottom() < 600; },
            EndToEndWaitMs);
        QVERIFY2(inside.has_value(), "the widget stayed outside the screen");
        qInfo("the widget was inside %lld ms after the screen changed", moved.elapsed());
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::primaryScreen()->geometry().width(), 800, EndToEndWaitMs);
        const QRect workArea = QGuiApplication::primaryScreen()->availableGeometry();
        QTRY_VERIFY_WITH_TIMEOUT(
            shownWindow([&](const XWindow& w) {
                return isWidget(w) && w.frame.topLeft() == ClampToWorkArea(stored, w.frame.size(), workArea);
            }).has_value(),
            EndToEndWaitMs);
        save(QStringLiteral("desktop-small-screen.png"));

        run(QStringLiteral("xrandr"), {"--output", "screen", "--mode", "1024x768"});
        QVERIFY2(waitForWindow([&](const XWindow& w) { return isWidget(w) && w.frame.topLeft() == stored; },
                               EndToEndWaitMs)
                     .has_value(),
                 "the widget did not go back to its place");
        QVERIFY(program.terminate());
    }
};

QTEST_MAIN(TestSleepingDesktop)
#include "tst_sleepingdesktop.moc"
