/*
 * Drives the real program from outside through the xwininfo, xprop and xdotool tools and the
 * screen's pixels. programWindows parses the root window's tree, keeps the program's windows of
 * usable size, and asks about each again to learn whether it is viewable and where it is.
 * shownWindow and the two waits filter that list with a predicate such as isWidget or isPopup, the
 * last two polling until a deadline. The settings and reminder writers prepare a program folder
 * before startOnThisDesktop starts a ProgramCopy on this X server.
 */
#include "XDesktop.h"

#include "ProgramCopy.h"
#include "Waits.h"

#include "common/ListFiles.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>

namespace xdesktop {

QString run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // A tool that hangs is killed and gives an empty string, which the parsers below read as
    // finding nothing.
    if (!process.waitForFinished(EndToEndWaitMs)) {
        process.kill();
        process.waitForFinished(2000);
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

namespace {
// Where a window is on the screen, when it is viewable now.
std::optional<QRect> viewableFrame(const QString& id)
{
    const QString info = run(QStringLiteral("xwininfo"), {"-id", id});
    // Unmapped or unviewable windows are left out.
    if (!info.contains(QStringLiteral("IsViewable")))
        return std::nullopt;
    const auto field = [&info](const QString& name) {
        // Each field is the integer after "name:"; a field missing from the output gives 0.
        const QRegularExpression pattern(QRegularExpression::escape(name) + QStringLiteral(":\\s+(-?\\d+)"));
        return pattern.match(info).captured(1).toInt();
    };
    return QRect(field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"),
                 field("Height"));
}
} // namespace

QList<XWindow> programWindows()
{
    // Matches a tree line of a window whose class is "vermelo" "vermelo", capturing its id, quoted
    // name, width and height.
    static const QRegularExpression line(
        QStringLiteral("^\\s*(0x[0-9a-f]+) \"([^\"]*)\": \\(\"vermelo\" \"vermelo\"\\)\\s+(\\d+)x(\\d+)"));
    QList<XWindow> shown;
    const QStringList lines = run(QStringLiteral("xwininfo"), {"-root", "-tree"}).split('\n');
    for (const QString& text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        // Qt keeps many tiny helper windows that never show.
        if (!match.hasMatch() || match.captured(3).toInt() < 8 || match.captured(4).toInt() < 8)
            continue;
        // The tree's sizes only choose candidates; the place comes from a second query that also
        // confirms the window is viewable.
        if (std::optional<QRect> frame = viewableFrame(match.captured(1)))
            shown.append(XWindow{match.captured(1), match.captured(2), *frame});
    }
    return shown;
}

std::optional<XWindow> shownWindow(const Which& which)
{
    // The first match in the tree's order wins.
    for (const XWindow& window : programWindows()) {
        if (which(window))
            return window;
    }
    return std::nullopt;
}

std::optional<XWindow> waitForWindow(const Which& which, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // Polls every 100 ms while processing events, and looks at least once even when the time is
    // already up.
    do {
        if (std::optional<XWindow> window = shownWindow(which))
            return window;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return std::nullopt;
}

bool waitForNoWindow(const Which& which, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    do {
        if (!shownWindow(which))
            return true;
        QTest::qWait(100);
    } while (!deadline.hasExpired());
    return false;
}

// The widget is known only by its exact size.
bool isWidget(const XWindow& w) { return w.frame.size() == QSize(151, 55); }
bool isMainWindow(const XWindow& w) { return w.frame.width() > 600; }
// Square and at most 64 pixels a side.
bool isTrayIcon(const XWindow& w) { return w.frame.width() <= 64 && w.frame.width() == w.frame.height(); }
bool isMenu(const XWindow& w)
{
    // From 101 to 599 pixels wide and 31 to 119 high.
    return w.frame.width() > 100 && w.frame.width() < 600 && w.frame.height() > 30 && w.frame.height() < 120;
}

namespace {
QString windowType(const XWindow& w)
{
    return run(QStringLiteral("xprop"), {"-id", w.id, "_NET_WM_WINDOW_TYPE"});
}
} // namespace

bool isPopup(const XWindow& w)
{
    // The size test comes first, so xprop is asked only about windows of the pop-up's size.
    if (w.frame.width() < 300 || w.frame.width() >= 600 || w.frame.height() < 50 || w.frame.height() > 90)
        return false;
    // A tool window of its own; the dialogs the program opens over it are dialogs.
    return windowType(w).contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY"));
}

bool isTooltip(const XWindow& w)
{
    // Any size; the window type alone decides.
    return windowType(w).contains(QStringLiteral("_NET_WM_WINDOW_TYPE_TOOLTIP"));
}

void click(QPoint at, int button, int repeat)
{
    // Buttons use X numbering, 1 being the left one; repeated clicks come 80 ms apart.
    run(QStringLiteral("xdotool"),
        {"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat",
         QString::number(repeat), "--delay", "80", QString::number(button)});
}

void hover(QPoint at)
{
    // Starts one pixel to the right so that the final move is a real move even when the pointer is
    // already at the point.
    run(QStringLiteral("xdotool"),
        {"mousemove", QString::number(at.x() + 1), QString::number(at.y()), "sleep", "0.1", "mousemove",
         QString::number(at.x()), QString::number(at.y())});
}

QColor screenPixel(QPoint global)
{
    // Window 0 grabs from the whole screen, not from one window.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

bool bellShows(const QRect& area)
{
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                             .toImage();
    // Counts strongly yellow pixels (red above 200, green above 170, blue below 90); the area
    // passes at one pixel in twenty, so a 22 by 22 grab needs 25 of its 484.
    int yellow = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 200 && c.green() > 170 && c.blue() < 90)
                ++yellow;
        }
    // The bell fills about a fifth of the icon.
    return yellow * 20 >= image.width() * image.height();
}

void writeSettings(const QString& folder, QPoint widgetPlace, bool soundOff)
{
    // The widget's place goes into Form1.Left and Form1.Top, the sound switch into
    // CheckBox11.Checked as 1 or 0; the other keys are fixed.
    SaveList({"[Программа: Вермело]", "Обновление=0", "Батарея=80",
              QStringLiteral("Form1.Left=%1").arg(widgetPlace.x()),
              QStringLiteral("Form1.Top=%1").arg(widgetPlace.y()),
              QStringLiteral("CheckBox11.Checked=%1").arg(soundOff ? 1 : 0), "Гаммикс="},
             folder + "Программа.ini");
}

void writeReminders(const QString& folder, const QStringList& lines)
{
    SaveList(lines, folder + "Список памяток.txt");
}

QString setting(const QString& folder, const QString& key)
{
    QStringList lines;
    LoadList(lines, folder + "Программа.ini");
    // The first line that starts with "key=" gives everything after the "="; empty when no line
    // does.
    for (const QString& line : lines) {
        if (line.startsWith(key + '='))
            return line.mid(key.size() + 1);
    }
    return QString();
}

void startOnThisDesktop(ProgramCopy& program)
{
    // Overrides the offscreen platform that ProgramCopy sets, so the copy's windows appear on this
    // X server.
    program.setEnvironment(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.start({QStringLiteral("/rabota")});
}

} // namespace xdesktop
