#include "ProgramCopy.h"
#include "Waits.h"
#include "XDesktop.h"

#include "common/DateTimeValue.h"
#include "common/ListFiles.h"
#include "common/NumbersAndDates.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace xdesktop;

// The real program on a desktop with a window manager and a panel, driven with the mouse as a
// user drives it: the tray icon and its way out, the main window that hides and comes back, the
// widget's see-through corners over a coloured desktop, and its place kept across a restart; the
// first start's welcome, a status balloon that stays to be read, and a pop-up that keeps its place.
class TestDesktop : public QObject {
    Q_OBJECT

private:
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");
    const QColor desktop = QColor(0xff, 0x00, 0xff);
    const QColor plateBlue = QColor(0x1f, 0x3f, 0xbf);
    QWidget backdrop;

    // A one-off reminder due at the moment.
    static QString oneOff(const QString& name, const QDateTime& moment)
    {
        const QString text = NumberText(ToDateTimeValue(moment));
        return QStringLiteral(
                   "<Памятка имя=\"%1\" время_установки=\"%2\" дни_недели=\"%3\" время_запуска=\"%2\">")
            .arg(name, text, WeekdayText(ToDateTimeValue(moment), 1));
    }

    // The pop-up's place as the per-user store of the copy keeps it.
    static QPoint storedPopupPlace(const QString& folder)
    {
        QFile file(folder + ".user/config/registry/HKEY_CURRENT_USER.json");
        if (!file.open(QIODevice::ReadOnly))
            return QPoint(-1, -1);
        const QJsonObject key =
            QJsonDocument::fromJson(file.readAll()).object().value("Software\\vermelo").toObject();
        return QPoint(key.value("Form3Left").toInt(-1), key.value("Form3Top").toInt(-1));
    }

    static void doubleClick(QPoint at) { click(at, 1, 2); }

    // The pop-up's yellow bar grows from nothing when it shows: a click lands on it only once it
    // has reached the place (the screen is black where no window is).
    static bool waitForBar(QPoint at)
    {
        return QTest::qWaitFor([at] { return screenPixel(at) != QColor(Qt::black); }, EndToEndWaitMs);
    }

    // What the window manager lets the user do with a window: a window of a fixed size is neither
    // maximised nor resized.
    static QString allowedActions(const XWindow& window)
    {
        return run(QStringLiteral("xprop"), {"-id", window.id, "_NET_WM_ALLOWED_ACTIONS"});
    }

    void save(const QString& name)
    {
        QVERIFY(QGuiApplication::primaryScreen()->grabWindow(0).save(shots + name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(QDir().mkpath(shots));
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        backdrop.setWindowFlags(Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint);
        QPalette palette;
        palette.setColor(QPalette::Window, desktop);
        backdrop.setPalette(palette);
        backdrop.setAutoFillBackground(true);
        // Smaller than the screen: a window manager keeps a bare window of the screen's size above
        // everything as a full-screen one.
        backdrop.setGeometry(100, 100, 600, 400);
        backdrop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, EndToEndWaitMs));
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(QPoint(400, 300)), desktop, EndToEndWaitMs);
    }

    void trayMenuExitEndsTheProgram()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeReminders(folder);
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);

        std::optional<XWindow> icon;
        icon = waitForWindow(isTrayIcon, EndToEndWaitMs);
        QVERIFY2(icon.has_value(), qPrintable("no tray icon in the panel: " + program.output()));
        QVERIFY(QFile::exists(folder + "Конфигурация.tmp"));
        click(icon->frame.center(), 3);
        std::optional<XWindow> menu;
        menu = waitForWindow(isMenu, EndToEndWaitMs);
        QVERIFY2(menu.has_value(), "the tray menu did not open");
        save(QStringLiteral("desktop-tray-menu.png"));

        // "Выход из программы" is the menu's last item.
        click(QPoint(menu->frame.center().x(), menu->frame.bottom() - 12));
        QVERIFY2(program.waitForEnd(EndToEndWaitMs), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void mainWindowHidesAndComesBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeSettings(folder, QPoint(200, 150));
        writeReminders(folder);
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);

        std::optional<XWindow> widget;
        widget = waitForWindow(isWidget, EndToEndWaitMs);
        QVERIFY2(widget.has_value(), "no widget");
        QCOMPARE(widget->frame.topLeft(), QPoint(200, 150));
        std::optional<XWindow> icon;
        icon = waitForWindow(isTrayIcon, EndToEndWaitMs);
        QVERIFY2(icon.has_value(), "no tray icon");
        QVERIFY(!shownWindow(isMainWindow));

        // The corners beside the rounded plate show the desktop; the plate itself is blue.
        const QPoint origin = widget->frame.topLeft();
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(origin + QPoint(75, 3)), plateBlue, EndToEndWaitMs);
        QCOMPARE(screenPixel(origin), desktop);
        QCOMPARE(screenPixel(origin + QPoint(150, 0)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(0, 24)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(150, 24)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(75, 40)), QColor(Qt::white));

        // The name opens the main window; "Фоновый режим" hides it; the tray brings it back.
        click(origin + QPoint(75, 12));
        std::optional<XWindow> window;
        window = waitForWindow(isMainWindow, EndToEndWaitMs);
        QVERIFY2(window.has_value(), "the name did not open it");
        save(QStringLiteral("desktop-main-window.png"));
        click(window->frame.topLeft() + QPoint(336 + 80, 243 + 12));
        QVERIFY2(waitForNoWindow(isMainWindow, EndToEndWaitMs), "background mode did not hide it");
        QVERIFY(program.isRunning());
        QVERIFY(shownWindow(isWidget));
        click(icon->frame.center(), 1, 2);
        window = waitForWindow(isMainWindow, EndToEndWaitMs);
        QVERIFY2(window.has_value(), "the tray did not open it");

        // Minimised, it comes back from the widget's name too.
        run(QStringLiteral("xdotool"), {"windowminimize", window->id});
        QVERIFY2(waitForNoWindow(isMainWindow, EndToEndWaitMs), "it did not minimise");
        click(origin + QPoint(75, 12));
        QVERIFY2(waitForWindow(isMainWindow, EndToEndWaitMs).has_value(), "the name did not bring it back");

        QVERIFY(program.terminate());
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void movedWidgetKeepsItsPlaceAfterARestart()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeSettings(folder, QPoint(200, 150));
        writeReminders(folder);
        QPoint pinnedAt;
        {
            ProgramCopy program(VERMELO_EXE, folder);
            startOnThisDesktop(program);
            std::optional<XWindow> widget;
            widget = waitForWindow(isWidget, EndToEndWaitMs);
            QVERIFY2(widget.has_value(), "no widget");
            // The tray icon comes with the widget; a click on the name before the main window is
            // built opens it once it is.
            QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon");
            click(widget->frame.topLeft() + QPoint(75, 12));
            std::optional<XWindow> window;
            window = waitForWindow(isMainWindow, EndToEndWaitMs);
            QVERIFY2(window.has_value(), "no main window");

            // "Передвинуть окно": the widget gets a caption to drag it by.
            click(window->frame.topLeft() + QPoint(503 + 80, 243 + 12));
            QVERIFY2(waitForNoWindow(isMainWindow, EndToEndWaitMs), "the main window stayed");
            widget = waitForWindow([](const XWindow& w) { return isWidget(w) && w.frame.top() > 150; },
                                   EndToEndWaitMs);
            QVERIFY2(widget.has_value(), "the widget got no caption");
            save(QStringLiteral("desktop-moving.png"));
            const QPoint grab = widget->frame.topLeft() + QPoint(40, -8);
            run(QStringLiteral("xdotool"),
                {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1", "sleep",
                 "0.3", "mousemove", "350", "300", "sleep", "0.3", "mousemove", "460", "330", "sleep", "0.3",
                 "mouseup", "1"});
            widget = waitForWindow([](const XWindow& w) { return isWidget(w) && w.frame.left() > 300; },
                                   EndToEndWaitMs);
            QVERIFY2(widget.has_value(), "the widget was not dragged");

            // A click on the name pins it where it stands, and the place is stored.
            pinnedAt = widget->frame.topLeft();
            click(pinnedAt + QPoint(75, 12));
            QTRY_COMPARE_WITH_TIMEOUT(setting(folder, "Form1.Left"), QString::number(pinnedAt.x()),
                                      EndToEndWaitMs);
            QCOMPARE(setting(folder, "Form1.Top"), QString::number(pinnedAt.y()));
            QVERIFY(program.terminate());
        }

        ProgramCopy again(VERMELO_EXE, folder);
        startOnThisDesktop(again);
        std::optional<XWindow> widget;
        widget = waitForWindow(isWidget, EndToEndWaitMs);
        QVERIFY2(widget.has_value(), "no widget after the restart");
        QCOMPARE(widget->frame.topLeft(), pinnedAt);
        QVERIFY(again.terminate());
    }
    // A first start (no reminder list in the folder) opens the main window with the cursor in the
    // date-time field: what the user types goes there. A later start does not.
    void firstStartOpensTheEditorReadyForTyping()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeSettings(folder, QPoint(200, 150));
        {
            ProgramCopy program(VERMELO_EXE, folder);
            startOnThisDesktop(program);
            std::optional<XWindow> window;
            window = waitForWindow(isMainWindow, EndToEndWaitMs);
            QVERIFY2(window.has_value(),
                     qPrintable("a first start opened no main window: " + program.output()));
            QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon");
            save(QStringLiteral("desktop-first-start.png"));
            QVERIFY2(!allowedActions(*window).contains("MAXIMIZE"), qPrintable(allowedActions(*window)));

            run(QStringLiteral("xdotool"), {"type", "--delay", "60", "25122030183000"});
            click(window->frame.topLeft() + QPoint(8 + 100, 256 + 10));
            run(QStringLiteral("xdotool"), {"type", "--delay", "60", "Proverka"});
            click(window->frame.topLeft() + QPoint(8 + 37, 288 + 12));
            QStringList lines;
            QTRY_VERIFY2_WITH_TIMEOUT(LoadList(lines, folder + "Список памяток.txt") && lines.size() == 1,
                                      "the typed reminder was not recorded", EndToEndWaitMs);
            QCOMPARE(lines.at(0), oneOff("Proverka", QDateTime(QDate(2030, 12, 25), QTime(18, 30))));
            save(QStringLiteral("desktop-first-reminder.png"));
            QVERIFY(program.terminate());
        }

        ProgramCopy again(VERMELO_EXE, folder);
        startOnThisDesktop(again);
        QVERIFY2(waitForWindow(isWidget, EndToEndWaitMs).has_value(), "no widget after the restart");
        QVERIFY2(waitForWindow(isTrayIcon, EndToEndWaitMs).has_value(), "no tray icon after the restart");
        QVERIFY2(waitForNoWindow(isMainWindow, 2000), "the main window opened at a later start");
        QVERIFY(again.terminate());
    }

    // "Файл не существует: ..." stays up for three seconds after the reminder fired, also when
    // the program has nothing else to do by then, and then goes; the pop-up names the missing file.
    void statusBalloonStaysToBeRead()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeSettings(folder, QPoint(200, 150));
        // The list keeps whole seconds: the reminder is due at the second, not at this millisecond.
        QDateTime due = QDateTime::currentDateTime().addSecs(4);
        due = due.addMSecs(-due.time().msec());
        writeReminders(folder, {oneOff("Чай", due)});
        QVERIFY(SaveList({"?:\\нет\\такой\\мелодии.mp3"}, folder + "Список песен.txt"));
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);
        std::optional<XWindow> widget;
        widget = waitForWindow(isWidget, EndToEndWaitMs);
        QVERIFY2(widget.has_value(), "no widget");
        const QPoint balloonPlace = widget->frame.topLeft() + QPoint(30, widget->frame.height() + 5);
        const auto isBalloon = [balloonPlace](const XWindow& w) { return w.frame.topLeft() == balloonPlace; };

        std::optional<XWindow> popup;
        popup = waitForWindow(isPopup, EndToEndWaitMs);
        QVERIFY2(popup.has_value(), "the reminder did not fire");
        QVERIFY2(waitForWindow(isBalloon, EndToEndWaitMs).has_value(), "no status balloon under the widget");
        save(QStringLiteral("desktop-missing-melody.png"));
        // "OK": nothing is live any more, and the program sleeps while the balloon is up.
        click(popup->frame.topLeft() + QPoint(20, 62));
        QVERIFY2(waitForNoWindow(isPopup, EndToEndWaitMs), "OK did not close the pop-up");
        QVERIFY2(waitForNoWindow(isBalloon, EndToEndWaitMs), "the balloon stayed up");
        const QDateTime goneBy = QDateTime::currentDateTime();
        QVERIFY2(goneBy >= due.addMSecs(3000),
                 qPrintable(QStringLiteral("the balloon went %1 ms after the reminder was due")
                                .arg(due.msecsTo(goneBy))));
        QVERIFY(program.terminate());
    }

    // The pop-up shows at its stored place every time. Toggling its frame, and a double click that
    // lands on the frame's title bar, move nothing; only a drag by the frame gives it a new place.
    void popupKeepsItsPlaceUntilDragged()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writeSettings(folder, QPoint(600, 150), true);
        const QDateTime due = QDateTime::currentDateTime().addSecs(-60);
        writeReminders(folder, {oneOff("Первая", due), oneOff("Вторая", due), oneOff("Третья", due),
                                oneOff("Четвёртая", due)});
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);
        const QPoint stored(12, 12);
        const auto nextPopup = [](const QString& after) {
            return waitForWindow([after](const XWindow& w) { return isPopup(w) && w.id != after; },
                                 EndToEndWaitMs);
        };
        const auto acknowledge = [](const XWindow& popup) { click(popup.frame.topLeft() + QPoint(20, 37)); };

        std::optional<XWindow> popup = nextPopup(QString());
        QVERIFY2(popup.has_value(), "the first reminder did not fire");
        QCOMPARE(popup->frame.topLeft(), stored);

        // Framed and unframed again without a drag, by a user whose second double click hits the
        // title bar that has just appeared where the text was.
        QVERIFY2(waitForBar(stored + QPoint(60, 12)), "the pop-up's bar never grew");
        doubleClick(stored + QPoint(60, 12));
        std::optional<XWindow> framed;
        framed = waitForWindow([&](const XWindow& w) { return isPopup(w) && w.frame.top() > stored.y(); },
                               EndToEndWaitMs);
        QVERIFY2(framed.has_value(), "no frame");
        save(QStringLiteral("desktop-popup-framed.png"));
        QVERIFY2(!allowedActions(*framed).contains("MAXIMIZE"), qPrintable(allowedActions(*framed)));
        doubleClick(stored + QPoint(60, 12));
        QTest::qWait(500);
        framed = shownWindow(isPopup);
        QVERIFY2(framed.has_value(), "the title bar's double click changed the pop-up");
        QCOMPARE(framed->frame.size(), popup->frame.size());
        doubleClick(framed->frame.topLeft() + QPoint(60, 12));
        popup = waitForWindow([&](const XWindow& w) { return isPopup(w) && w.frame.topLeft() == stored; },
                              EndToEndWaitMs);
        QVERIFY2(popup.has_value(), "the frame did not go, or the pop-up moved");
        QCOMPARE(storedPopupPlace(folder), stored);
        acknowledge(*popup);

        popup = nextPopup(popup->id);
        QVERIFY2(popup.has_value(), "the second reminder did not fire");
        QCOMPARE(popup->frame.topLeft(), stored);
        acknowledge(*popup);

        // Dragged by its frame: the new place is stored, and the next showing is there.
        popup = nextPopup(popup->id);
        QVERIFY2(popup.has_value(), "the third reminder did not fire");
        QCOMPARE(popup->frame.topLeft(), stored);
        QVERIFY2(waitForBar(stored + QPoint(60, 12)), "the pop-up's bar never grew");
        doubleClick(stored + QPoint(60, 12));
        framed = waitForWindow([&](const XWindow& w) { return isPopup(w) && w.frame.top() > stored.y(); },
                               EndToEndWaitMs);
        QVERIFY2(framed.has_value(), "no frame");
        const QPoint grab(framed->frame.left() + 60, framed->frame.top() - 8);
        run(QStringLiteral("xdotool"), {"mousemove", QString::number(grab.x()), QString::number(grab.y()),
                                        "mousedown", "1", "sleep", "0.3", "mousemove", "200", "200", "sleep",
                                        "0.3", "mousemove", "300", "250", "sleep", "0.3", "mouseup", "1"});
        QTRY_VERIFY2_WITH_TIMEOUT(storedPopupPlace(folder).x() > 200, "the dragged place was not stored",
                                  EndToEndWaitMs);
        framed = waitForWindow([](const XWindow& w) { return isPopup(w) && w.frame.left() > 200; },
                               EndToEndWaitMs);
        QVERIFY2(framed.has_value(), "the pop-up was not dragged");
        doubleClick(framed->frame.topLeft() + QPoint(60, 12));
        // Under load the window manager may pass on the drag's last move after the first place
        // was stored: the place that counts is the one stored when the frame has gone.
        popup = waitForWindow(
            [&](const XWindow& w) {
                return isPopup(w) && w.frame.left() > 200 && w.frame.topLeft() == storedPopupPlace(folder);
            },
            EndToEndWaitMs);
        QVERIFY2(popup.has_value(), "without its frame the pop-up is not at the place it was dragged to");
        const QPoint dragged = popup->frame.topLeft();
        acknowledge(*popup);

        popup = nextPopup(popup->id);
        QVERIFY2(popup.has_value(), "the fourth reminder did not fire");
        QCOMPARE(popup->frame.topLeft(), dragged);
        QCOMPARE(storedPopupPlace(folder), dragged);
        save(QStringLiteral("desktop-popup-dragged.png"));
        acknowledge(*popup);
        QVERIFY(program.terminate());
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
