#pragma once

#include <QColor>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class ProgramCopy;

// The real program on the X server a screen test runs on, seen and driven from outside as a user
// sees and drives it: its windows as the X server lists them, the pointer, and the screen's
// pixels. Every wait is bounded by the clock: asking the X server takes a while on a loaded
// machine.
namespace xdesktop {

struct XWindow {
    QString id;
    QString name;
    QRect frame; // the window's own area on the screen, without a window manager's frame
};

using Which = std::function<bool(const XWindow&)>;

// Runs a helper program (xwininfo, xdotool, xprop, xrandr) and gives its standard output; empty
// when it did not end in time.
QString run(const QString& program, const QStringList& arguments);

// The program's windows that are on the screen now, each with its place as of the same look that
// found it viewable.
QList<XWindow> programWindows();
std::optional<XWindow> shownWindow(const Which& which);
std::optional<XWindow> waitForWindow(const Which& which, int timeoutMs);
bool waitForNoWindow(const Which& which, int timeoutMs);

// Told apart by size and kind: the window names are not always readable as text.
bool isWidget(const XWindow& w);
bool isMainWindow(const XWindow& w);
bool isTrayIcon(const XWindow& w);
bool isMenu(const XWindow& w);
// The reminder pop-up.
bool isPopup(const XWindow& w);
// A tooltip, or the status balloon, which is one to the window system.
bool isTooltip(const XWindow& w);

void click(QPoint at, int button = 1, int repeat = 1);
// Puts the pointer there, and moves it by a pixel so that the window under it sees it move.
void hover(QPoint at);
QColor screenPixel(QPoint global);
// True when the program's bell, yellow on blue, shows in that area of the screen.
bool bellShows(const QRect& area);

// The widget's place in the settings file the program reads at start, with the other settings
// as a first start writes them, the sound switched off when asked.
void writeSettings(const QString& folder, QPoint widgetPlace, bool soundOff = false);
// The reminder list of a folder where the program has been used before (a first start, in a
// folder without one, opens the main window).
void writeReminders(const QString& folder, const QStringList& lines = {});
QString setting(const QString& folder, const QString& key);

// Starts the copy on this X server as the working copy: "/rabota", so that a copy of the
// program that another test on this machine runs at the same time does not make this one a
// mirror that asks whether to leave.
void startOnThisDesktop(ProgramCopy& program);

} // namespace xdesktop
