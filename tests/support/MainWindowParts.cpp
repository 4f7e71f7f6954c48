#include "MainWindowParts.h"

namespace {
bool ShowWidget(DesktopPresence& desktop, MainWindowParts::Widget widget)
{
    if (widget == MainWindowParts::Widget::Hidden)
        return false;
    desktop.showWidget();
    return true;
}
} // namespace

MainWindowParts::MainWindowParts(const QString& listPath, Widget widget)
    : reminders(listPath), widgetShown(ShowWidget(desktop, widget))
{
}

MainWindowParts::~MainWindowParts() { window.stopTimers(); }
