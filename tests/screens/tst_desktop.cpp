#include "ProgramCopy.h"

#include "common/ListFiles.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

// The real program on a desktop with a window manager and a panel, driven with the mouse as a
// user drives it: the tray icon and its way out, the main window that hides and comes back, the
// widget's see-through corners over a coloured desktop, and its place kept across a restart.
class TestDesktop : public QObject {
    Q_OBJECT

private:
    struct XWindow {
        QString id;
        QString name;
        QRect frame; // the window's own area on the screen, without a window manager's frame
    };

    const QString shots = QStringLiteral(SCREENSHOT_DIR "/");
    const QColor desktop = QColor(0xff, 0x00, 0xff);
    const QColor plateBlue = QColor(0x1f, 0x3f, 0xbf);
    QWidget backdrop;

    static QString run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.start(program, arguments);
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(2000);
            return QString();
        }
        return QString::fromUtf8(process.readAllStandardOutput());
    }

    // The program's windows that are on the screen now. Each window's place and size come from
    // the same look that finds it viewable: a window being mapped is first placed by the window
    // manager, and the tree may still show it where it was before.
    static QList<XWindow> programWindows()
    {
        static const QRegularExpression line(QStringLiteral(
            "^\\s*(0x[0-9a-f]+) \"([^\"]*)\": \\(\"vermelo\" \"vermelo\"\\)\\s+(\\d+)x(\\d+)"));
        QList<XWindow> shown;
        const QStringList lines = run(QStringLiteral("xwininfo"), {"-root", "-tree"}).split('\n');
        for (const QString& text : lines) {
            const QRegularExpressionMatch match = line.match(text);
            // Qt keeps many tiny helper windows that never show.
            if (!match.hasMatch() || match.captured(3).toInt() < 8 || match.captured(4).toInt() < 8)
                continue;
            if (std::optional<QRect> frame = viewableFrame(match.captured(1)))
                shown.append(XWindow{match.captured(1), match.captured(2), *frame});
        }
        return shown;
    }

    // Where a window is on the screen, when it is viewable now.
    static std::optional<QRect> viewableFrame(const QString& id)
    {
        const QString info = run(QStringLiteral("xwininfo"), {"-id", id});
        if (!info.contains(QStringLiteral("IsViewable")))
            return std::nullopt;
        const auto field = [&info](const QString& name) {
            const QRegularExpression pattern(QRegularExpression::escape(name) +
                                             QStringLiteral(":\\s+(-?\\d+)"));
            return pattern.match(info).captured(1).toInt();
        };
        return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                     field("Height"));
    }

    using Which = std::function<bool(const XWindow&)>;

    static std::optional<XWindow> shownWindow(const Which& which)
    {
        for (const XWindow& window : programWindows()) {
            if (which(window))
                return window;
        }
        return std::nullopt;
    }

    // Asking the X server takes a while on a loaded machine, so the bound is on the clock, not
    // on the number of tries.
    static std::optional<XWindow> waitForWindow(const Which& which, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        do {
            if (std::optional<XWindow> window = shownWindow(which))
                return window;
            QTest::qWait(100);
        } while (!deadline.hasExpired());
        return std::nullopt;
    }

    static bool waitForNoWindow(const Which& which, int timeoutMs)
    {
        const QDeadlineTimer deadline(timeoutMs);
        do {
            if (!shownWindow(which))
                return true;
            QTest::qWait(100);
        } while (!deadline.hasExpired());
        return false;
    }

    // Told apart by size: the window names are not always readable as text.
    static bool isWidget(const XWindow& w) { return w.frame.size() == QSize(151, 55); }
    static bool isMainWindow(const XWindow& w) { return w.frame.width() > 600; }
    static bool isTrayIcon(const XWindow& w)
    {
        return w.frame.width() <= 64 && w.frame.width() == w.frame.height();
    }
    static bool isMenu(const XWindow& w)
    {
        return w.frame.width() > 100 && w.frame.width() < 600 && w.frame.height() > 30 &&
               w.frame.height() < 120;
    }

    static void click(QPoint at, int button = 1, int repeat = 1)
    {
        run(QStringLiteral("xdotool"),
            {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
             QString::number(repeat), "--delay", "80", QString::number(button)});
    }

    static QColor screenPixel(QPoint global)
    {
        return QGuiApplication::primaryScreen()
            ->grabWindow(0, global.x(), global.y(), 1, 1)
            .toImage()
            .pixelColor(0, 0);
    }

    static QString setting(const QString& folder, const QString& key)
    {
        QStringList lines;
        LoadList(lines, folder + "Программа.ini");
        for (const QString& line : lines) {
            if (line.startsWith(key + '='))
                return line.mid(key.size() + 1);
        }
        return QString();
    }

    static void writePlace(const QString& folder, QPoint place)
    {
        QVERIFY(SaveList({"[Программа: Вермело]", "Обновление=0", "Батарея=80",
                          QStringLiteral("Form1.Left=%1").arg(place.x()),
                          QStringLiteral("Form1.Top=%1").arg(place.y()), "CheckBox11.Checked=0", "Гаммикс="},
                         folder + "Программа.ini"));
    }

    // "/rabota": a copy of the program that another test on this machine runs at the same time
    // must not turn this one into a mirror that asks whether to leave.
    static void startOnThisDesktop(ProgramCopy& program)
    {
        program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        program.start({QStringLiteral("/rabota")});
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
        QVERIFY(QTest::qWaitForWindowExposed(&backdrop, 10000));
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(QPoint(400, 300)), desktop, 10000);
    }

    void trayMenuExitEndsTheProgram()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);

        std::optional<XWindow> icon;
        icon = waitForWindow(isTrayIcon, 30000);
        QVERIFY2(icon.has_value(), qPrintable("no tray icon in the panel: " + program.output()));
        QVERIFY(QFile::exists(folder + "Конфигурация.tmp"));
        click(icon->frame.center(), 3);
        std::optional<XWindow> menu;
        menu = waitForWindow(isMenu, 10000);
        QVERIFY2(menu.has_value(), "the tray menu did not open");
        save(QStringLiteral("desktop-tray-menu.png"));

        // "Выход из программы" is the menu's last item.
        click(QPoint(menu->frame.center().x(), menu->frame.bottom() - 12));
        QVERIFY2(program.waitForEnd(20000), "the program did not end");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void mainWindowHidesAndComesBack()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writePlace(folder, QPoint(200, 150));
        ProgramCopy program(VERMELO_EXE, folder);
        startOnThisDesktop(program);

        std::optional<XWindow> widget;
        widget = waitForWindow(isWidget, 30000);
        QVERIFY2(widget.has_value(), "no widget");
        QCOMPARE(widget->frame.topLeft(), QPoint(200, 150));
        std::optional<XWindow> icon;
        icon = waitForWindow(isTrayIcon, 30000);
        QVERIFY2(icon.has_value(), "no tray icon");
        QVERIFY(!shownWindow(isMainWindow));

        // The corners beside the rounded plate show the desktop; the plate itself is blue.
        const QPoint origin = widget->frame.topLeft();
        QTRY_COMPARE_WITH_TIMEOUT(screenPixel(origin + QPoint(75, 3)), plateBlue, 10000);
        QCOMPARE(screenPixel(origin), desktop);
        QCOMPARE(screenPixel(origin + QPoint(150, 0)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(0, 24)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(150, 24)), desktop);
        QCOMPARE(screenPixel(origin + QPoint(75, 40)), QColor(Qt::white));

        // The name opens the main window; "Фоновый режим" hides it; the tray brings it back.
        click(origin + QPoint(75, 12));
        std::optional<XWindow> window;
        window = waitForWindow(isMainWindow, 10000);
        QVERIFY2(window.has_value(), "the name did not open it");
        save(QStringLiteral("desktop-main-window.png"));
        click(window->frame.topLeft() + QPoint(336 + 80, 243 + 12));
        QVERIFY2(waitForNoWindow(isMainWindow, 10000), "background mode did not hide it");
        QVERIFY(program.isRunning());
        QVERIFY(shownWindow(isWidget));
        click(icon->frame.center(), 1, 2);
        window = waitForWindow(isMainWindow, 10000);
        QVERIFY2(window.has_value(), "the tray did not open it");

        // Minimised, it comes back from the widget's name too.
        run(QStringLiteral("xdotool"), {"windowminimize", window->id});
        QVERIFY2(waitForNoWindow(isMainWindow, 10000), "it did not minimise");
        click(origin + QPoint(75, 12));
        QVERIFY2(waitForWindow(isMainWindow, 10000).has_value(), "the name did not bring it back");

        QVERIFY(program.terminate());
        QVERIFY(!QFile::exists(folder + "Конфигурация.tmp"));
    }

    void movedWidgetKeepsItsPlaceAfterARestart()
    {
        QTemporaryDir dir;
        const QString folder = dir.path() + "/";
        writePlace(folder, QPoint(200, 150));
        QPoint pinnedAt;
        {
            ProgramCopy program(VERMELO_EXE, folder);
            startOnThisDesktop(program);
            std::optional<XWindow> widget;
            widget = waitForWindow(isWidget, 30000);
            QVERIFY2(widget.has_value(), "no widget");
            // The tray icon comes with the main window's first refresh: start-up is over.
            QVERIFY2(waitForWindow(isTrayIcon, 30000).has_value(), "no tray icon");
            click(widget->frame.topLeft() + QPoint(75, 12));
            std::optional<XWindow> window;
            window = waitForWindow(isMainWindow, 10000);
            QVERIFY2(window.has_value(), "no main window");

            // "Передвинуть окно": the widget gets a caption to drag it by.
            click(window->frame.topLeft() + QPoint(503 + 80, 243 + 12));
            QVERIFY2(waitForNoWindow(isMainWindow, 10000), "the main window stayed");
            widget =
                waitForWindow([](const XWindow& w) { return isWidget(w) && w.frame.top() > 150; }, 10000);
            QVERIFY2(widget.has_value(), "the widget got no caption");
            save(QStringLiteral("desktop-moving.png"));
            const QPoint grab = widget->frame.topLeft() + QPoint(40, -8);
            run(QStringLiteral("xdotool"),
                {"mousemove", QString::number(grab.x()), QString::number(grab.y()), "mousedown", "1", "sleep",
                 "0.3", "mousemove", "350", "300", "sleep", "0.3", "mousemove", "460", "330", "sleep", "0.3",
                 "mouseup", "1"});
            widget =
                waitForWindow([](const XWindow& w) { return isWidget(w) && w.frame.left() > 300; }, 10000);
            QVERIFY2(widget.has_value(), "the widget was not dragged");

            // A click on the name pins it where it stands, and the place is stored.
            pinnedAt = widget->frame.topLeft();
            click(pinnedAt + QPoint(75, 12));
            QTRY_COMPARE_WITH_TIMEOUT(setting(folder, "Form1.Left"), QString::number(pinnedAt.x()), 10000);
            QCOMPARE(setting(folder, "Form1.Top"), QString::number(pinnedAt.y()));
            QVERIFY(program.terminate());
        }

        ProgramCopy again(VERMELO_EXE, folder);
        startOnThisDesktop(again);
        std::optional<XWindow> widget;
        widget = waitForWindow(isWidget, 30000);
        QVERIFY2(widget.has_value(), "no widget after the restart");
        QCOMPARE(widget->frame.topLeft(), pinnedAt);
        QVERIFY(again.terminate());
    }
};

QTEST_MAIN(TestDesktop)
#include "tst_desktop.moc"
