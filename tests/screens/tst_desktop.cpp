#include "ProgramCopy.h"
#include "Waits.h"
#include "XDesktop.h"

#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

using namespace xdesktop;

// The real program on a desktop with a window manager and a panel, driven with the mouse as a
// user drives it: the tray icon and its way out, the main window that hides and comes back, the
// widget's see-through corners over a coloured desktop, and its place kept across a restart.
class TestDesktop : public QObject {
    Q_OBJECT

private:
    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");
    const QColor desktop = QColor(0xff, 0x00, 0xff);
    const QColor plateBlue = QColor(0x1f, 0x3f, 0xbf);
    QWidget backdrop;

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
        QPoint pinnedAt;
        {
            ProgramCopy program(VERMELO_EXE, folder);
            startOnThisDesktop(program);
            std::optional<XWindow> widget;
            widget = waitForWindow(isWidget, EndToEndWaitMs);
            QVERIFY2(widget.has_value(), "no widget");
            // The tray icon comes with the main window's first refresh: start-up is over.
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
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
