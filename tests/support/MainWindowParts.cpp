/*
 * Builds the parts in the header's member order, shows the widget before the windows when asked,
 * joins the melody controls to the window's refresh, and drops the file watch before the window's
 * timers stop.
 */
#include "MainWindowParts.h"

#include "ui/FileChangeRouting.h"
#include "ui/UpdaterWindow.h"
#include "ui_MainWindow.h"

namespace {
bool ShowWidget(DesktopPresence& desktop, MainWindowParts::Widget widget)
{
    if (widget == MainWindowParts::Widget::Hidden)
        return false;
    desktop.showOnDesktop();
    return true;
}
} // namespace

MainWindowParts::MainWindowParts(const QString& listPath, Widget widget)
    : reminders(listPath), widgetShown(ShowWidget(desktop, widget))
{
    // Runs on each later window refresh; the call below gives the controls their first state now.
    window.addRefreshStep([this] { melodyControls.refresh(); });
    melodyControls.refresh();
    BindUpdaterButton(*window.controls()->updaterButton, updater, settings);
}

MainWindowParts::~MainWindowParts()
{
    fileWatch.reset();
    window.stopTimers();
}

void MainWindowParts::watchFiles()
{
    fileWatch = RouteFileChanges(runState, reminders, window, wakeDetector);
}
