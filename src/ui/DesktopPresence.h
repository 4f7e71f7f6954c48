#pragma once

#include "ui/StatusBalloon.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <functional>
#include <memory>

class DesktopWidget;
class ProgramSettings;
class TrayIcon;
class QScreen;
class QWidget;

// How the program lives on the desktop: the widget with its name plate, the balloon under it
// (first the loading splash), the tray icon, and the main window, which the widget's name and the
// tray bring back and which background mode hides. Nothing here ends the program except the
// tray's "Выход из программы" and the widget's close box.
class DesktopPresence : public QObject {
    Q_OBJECT
public:
    // Shows the loading balloon at once and builds the widget, still hidden. closeProgram ends
    // the program.
    DesktopPresence(ProgramSettings& settings, std::function<void()> closeProgram);
    ~DesktopPresence() override;

    // Shows the widget at its stored place and the icon in the notification area, together, so
    // that neither waits for the rest of the start-up.
    void showOnDesktop();

    // The window that the widget's name and the tray open. pinned runs when the user has pinned
    // the widget after moving it; it stores the new place once start-up has finished.
    void setMainWindow(QWidget* window, std::function<void()> pinned);

    // Start-up is over: from now on a place the user gives the widget is stored.
    void startUpFinished() { started_ = true; }
    bool started() const { return started_; }

    // The settings refresh, on settings that were just loaded: the tray icon (it blinks while a
    // reminder is announced), and the pinned widget held at its stored place within the work area. A screen
    // added, removed or resized and a panel that comes or goes move the pinned widget the same way when they
    // happen.
    void refresh(bool announcing);
    // No announcement is up (the scheduler's tick tells): the tray icon stops blinking at once.
    void announcementOver();

    // Shows the main window, also when it was minimised, and brings it to the front.
    void openMainWindow();
    // Background mode: the main window goes; the widget and the tray icon stay.
    void hideMainWindow();
    // "Передвинуть окно": the main window goes and the widget gets a frame to drag it by.
    void startMovingWidget();

    // The balloon under the widget. A message stays up for its time (StatusHintHold) whoever asks
    // to hide it; the tick after that hides it, and statusHintMayGo asks for that tick.
    void showStatusHint(const QString& text);
    void hideStatusHint();
    StatusHintHold& statusHintHold() { return statusHintHold_; }

    // On the way out, before the run state goes: the icon leaves the panel.
    void removeTrayIcon();

    DesktopWidget& widget() const { return *widget_; }
    Balloon& statusBalloon() const { return *balloon_; }
    // Null until showOnDesktop() and after removeTrayIcon().
    TrayIcon* trayIcon() const { return tray_.get(); }

signals:
    void statusHintMayGo();

private:
    void widgetPinned();
    // The pinned widget at its stored place, within the work area as it is now.
    void keepWidgetInPlace();
    void followScreen(QScreen* screen);

    ProgramSettings& settings_;
    std::function<void()> closeProgram_;
    std::unique_ptr<Balloon> balloon_;
    StatusHintHold statusHintHold_;
    std::unique_ptr<DesktopWidget> widget_;
    std::unique_ptr<TrayIcon> tray_;
    QPointer<QWidget> mainWindow_;
    std::function<void()> pinned_;
    bool started_ = false;
    // The user asked for the main window before it was built.
    bool openWhenReady_ = false;
};
