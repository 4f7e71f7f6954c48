#include "ui/DesktopWidget.h"

#include "common/ProgramIdentity.h"
#include "ui/NamePlate.h"

#include <QAbstractButton>
#include <QCloseEvent>

namespace {
// Pinned, the widget belongs to the desktop: below the windows the user works in and out of the
// taskbar (a tool window has no button there); the tray icon brings the program back when the
// widget is covered. Moving, it is a small framed window the user can drag and close.
Qt::WindowFlags PinnedFlags() { return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnBottomHint; }

Qt::WindowFlags MovingFlags()
{
    return Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
}
} // namespace

DesktopWidget::DesktopWidget(std::function<void()> openMainWindow, std::function<void()> pinned,
                             std::function<void()> closeProgram, QWidget* parent)
    : QWidget(parent, PinnedFlags()), plate_(new NamePlate(ProgramTitle(), this)),
      openMainWindow_(std::move(openMainWindow)), pinned_(std::move(pinned)),
      closeProgram_(std::move(closeProgram))
{
    setWindowTitle(ProgramTitle());
    setAttribute(Qt::WA_ShowWithoutActivating);
    // Qt shows tooltips only over the active window, and the pinned widget never becomes one: its
    // hints (what a click on the name does, the melody's path) show on hover all the same.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    plate_->move(0, 0);
    setFixedSize(plate_->size());
    // The corners beside the rounded plate show the desktop, with or without a compositor.
    setMask(NamePlate::shape());
    connect(plate_, &NamePlate::plateClicked, this, &DesktopWidget::clickPlate);
}

DesktopWidget::~DesktopWidget() = default;

void DesktopWidget::clickPlate()
{
    if (!moving_) {
        if (openMainWindow_)
            openMainWindow_();
        return;
    }
    setMoving(false);
    if (pinned_)
        pinned_();
}

void DesktopWidget::startMoving()
{
    if (!moving_)
        setMoving(true);
}

void DesktopWidget::setMoving(bool moving)
{
    // The frame comes around the plate where it stands, so that its caption is on the screen
    // even for a widget at the top edge; pinned again, the plate stays where the user left it.
    const QPoint place = geometry().topLeft();
    const bool shown = isVisible();
    const bool active = isActiveWindow();
    moving_ = moving;
    plate_->setMoving(moving);
    setWindowFlags(moving ? MovingFlags() : PinnedFlags());
    if (moving)
        move(place);
    else
        setGeometry(QRect(place, size()));
    // The user asked to move the widget, also from the keyboard: it takes the keys, so that the
    // window manager's keys move it and Enter pins it again. Pinned while it had them, it keeps
    // them, so that the next Enter opens the main window, which moving hid.
    const bool takesTheKeys = shown && (moving || active);
    setAttribute(Qt::WA_ShowWithoutActivating, !takesTheKeys);
    if (shown)
        show();
    setAttribute(Qt::WA_ShowWithoutActivating);
    if (takesTheKeys) {
        activateWindow();
        plate_->nameButton().setFocus(Qt::OtherFocusReason);
    }
}

void DesktopWidget::showPlayback(const PlaybackStrip& strip) { plate_->showPlayback(strip); }

void DesktopWidget::clearPlayback() { plate_->clearPlayback(); }

void DesktopWidget::closeEvent(QCloseEvent* event)
{
    event->accept();
    if (closeProgram_)
        closeProgram_();
}
