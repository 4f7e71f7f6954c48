#include "ui/DesktopPresence.h"

#include "common/ProgramIdentity.h"
#include "ui/DesktopWidget.h"
#include "ui/ProgramIcon.h"
#include "ui/StatusBalloon.h"
#include "ui/TrayIcon.h"
#include "ui/WidgetPlacement.h"

#include <QWidget>

DesktopPresence::DesktopPresence(ProgramSettings& settings, std::function<void()> closeProgram)
    : settings_(settings), closeProgram_(std::move(closeProgram)),
      balloon_(ShowLoadingBalloon(ProgramTitle()))
{
    widget_ = std::make_unique<DesktopWidget>([this] { openMainWindow(); }, [this] { widgetPinned(); },
                                              [this] { closeProgram_(); });
    connect(&statusHintHold_, &StatusHintHold::released, this, &DesktopPresence::statusHintMayGo);
}

DesktopPresence::~DesktopPresence() = default;

void DesktopPresence::showWidget()
{
    KeepWidgetAtStoredPlace(*widget_, settings_);
    widget_->show();
}

void DesktopPresence::setMainWindow(QWidget* window, std::function<void()> pinned)
{
    mainWindow_ = window;
    pinned_ = std::move(pinned);
}

void DesktopPresence::refresh(bool announcing)
{
    if (!tray_) {
        tray_ = std::make_unique<TrayIcon>(ProgramTitle(), ProgramIcon());
        connect(tray_.get(), &TrayIcon::openWindowRequested, widget_.get(), &DesktopWidget::clickPlate);
        connect(tray_.get(), &TrayIcon::exitRequested, this, [this] { closeProgram_(); });
    }
    tray_->refresh(announcing);
    if (!widget_->isMoving())
        KeepWidgetAtStoredPlace(*widget_, settings_);
}

void DesktopPresence::openMainWindow()
{
    if (!mainWindow_)
        return;
    mainWindow_->showNormal();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}

void DesktopPresence::hideMainWindow()
{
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
    if (pinned_)
        pinned_();
}
