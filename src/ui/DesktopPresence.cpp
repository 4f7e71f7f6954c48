/*
 * Ties the widget, the loading or status balloon, the tray icon and the main window together. The
 * constructor shows the balloon, builds the still-hidden widget and hooks screen changes to
 * keepWidgetInPlace. showOnDesktop then places and shows the widget and creates the tray icon. The
 * main window arrives later through setMainWindow; a request to open it before then is remembered
 * in openWhenReady_. Status hints stay up while StatusHintHold holds them.
 */
#include "ui/DesktopPresence.h"

#include "common/ProgramIdentity.h"
#include "ui/DesktopWidget.h"
#include "ui/ProgramIcon.h"
#include "ui/StatusBalloon.h"
#include "ui/TrayIcon.h"
#include "ui/WidgetPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

DesktopPresence::DesktopPresence(ProgramSettings& settings, std::function<void()> closeProgram)
    : settings_(settings), closeProgram_(std::move(closeProgram)),
      balloon_(ShowLoadingBalloon(ProgramTitle()))
{
    // The widget's callbacks lead back into this object; the widget lives in a member, so it goes
    // when this object goes.
    widget_ = std::make_unique<DesktopWidget>([this] { openMainWindow(); }, [this] { widgetPinned(); },
                                              [this] { closeProgram_(); });
    // A screen that comes, goes or changes its size, and a panel that comes or goes, move the
    // pinned widget back into the work area. Queued, so that Qt has finished telling every
    // window of the change first.
    for (QScreen* screen : QGuiApplication::screens())
        followScreen(screen);
    // Direct connection, so a new screen's geometry changes are followed from the moment it
    // appears.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, &DesktopPresence::followScreen);
    // All three signals have the same type, so one loop connects them.
    for (const auto signal : {&QGuiApplication::screenAdded, &QGuiApplication::screenRemoved,
                              &QGuiApplication::primaryScreenChanged})
        connect(qGuiApp, signal, this, &DesktopPresence::keepWidgetInPlace, Qt::QueuedConnection);
    connect(&statusHintHold_, &StatusHintHold::released, this, &DesktopPresence::statusHintMayGo);
}

DesktopPresence::~DesktopPresence() = default;

void DesktopPresence::followScreen(QScreen* screen)
{
    connect(screen, &QScreen::availableGeometryChanged, this, &DesktopPresence::keepWidgetInPlace,
            Qt::QueuedConnection);
}

void DesktopPresence::keepWidgetInPlace()
{
    // Skipped while the user drags the widget, so it is not pulled away from under the pointer.
    if (!widget_->isMoving())
        KeepWidgetAtStoredPlace(*widget_, settings_);
}

void DesktopPresence::showOnDesktop()
{
    // Placed before it is shown, so it appears at its place without a jump.
    KeepWidgetAtStoredPlace(*widget_, settings_);
    widget_->show();
    tray_ = std::make_unique<TrayIcon>(ProgramTitle(), ProgramIcon());
    // Routed through clickPlate, so in move mode the tray pins the widget instead of opening the
    // window.
    connect(tray_.get(), &TrayIcon::openWindowRequested, widget_.get(), &DesktopWidget::clickPlate);
    connect(tray_.get(), &TrayIcon::exitRequested, this, [this] { closeProgram_(); });
}

void DesktopPresence::setMainWindow(QWidget* window, std::function<void()> pinned)
{
    mainWindow_ = window;
    pinned_ = std::move(pinned);
    if (openWhenReady_) {
        openWhenReady_ = false;
        openMainWindow();
    }
}

void DesktopPresence::refresh(bool announcing)
{
    // Null before showOnDesktop and after removeTrayIcon.
    if (tray_)
        tray_->refresh(announcing);
    keepWidgetInPlace();
}

void DesktopPresence::announcementOver()
{
    if (tray_)
        tray_->showSteadily();
}

void DesktopPresence::openMainWindow()
{
    // The widget and the tray icon are up before the main window is built: a click in between
    // opens it once it is there.
    if (!mainWindow_) {
        openWhenReady_ = true;
        return;
    }
    // showNormal also brings back a minimised window.
    mainWindow_->showNormal();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

void DesktopPresence::hideMainWindow()
{
    // Also cancels an open that was waiting for the main window.
    openWhenReady_ = false;
    if (mainWindow_)
        mainWindow_->hide();
}

void DesktopPresence::startMovingWidget()
{
    hideMainWindow();
    widget_->startMoving();
}

void DesktopPresence::showStatusHint(const QString& text)
{
    ShowStatusHint(*balloon_, *widget_, text);
    // The hold starts after the balloon is up, and hideStatusHint is ignored until it ends.
    statusHintHold_.start();
}

void DesktopPresence::hideStatusHint()
{
    if (!statusHintHold_.holding())
        HideStatusHint(*balloon_);
}

void DesktopPresence::removeTrayIcon() { tray_.reset(); }

void DesktopPresence::widgetPinned()
{
    // Empty until setMainWindow has been called; a pin before then only ends move mode.
    if (pinned_)
        pinned_();
}
