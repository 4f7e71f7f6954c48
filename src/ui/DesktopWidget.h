#pragma once

#include <QWidget>
#include <functional>

class NamePlate;
struct PlaybackStrip;

// The desktop widget: the program's name plate and, while a melody plays, its strip. It sits on
// the desktop like a gadget: no frame, no taskbar button, below normal windows. Clicking the name
// opens the main window. In move mode it has a frame to drag it by, and a click on the name pins
// it again; closing it by that frame's close box ends the program. Its hints show on hover
// whether or not it is the active window, which pinned it becomes only when the user switches to
// it. Entering move mode makes it the active window, with the name focused: Enter pins it again,
// and it stays the active window, where the next Enter opens the main window.
class DesktopWidget : public QWidget {
    Q_OBJECT
public:
    // openMainWindow: a click on the name while pinned. pinned: move mode has just ended, the
    // widget stands where the user left it. closeProgram: the close box in move mode.
    DesktopWidget(std::function<void()> openMainWindow, std::function<void()> pinned,
                  std::function<void()> closeProgram, QWidget* parent = nullptr);
    ~DesktopWidget() override;

    // A click on the name, also the tray's "Открыть окно": pins the widget in move mode,
    // otherwise opens the main window.
    void clickPlate();

    // Move mode: the widget gets a frame with a caption and a close box, and keeps its place on
    // the screen as the frame comes and goes.
    void startMoving();
    bool isMoving() const { return moving_; }

    void showPlayback(const PlaybackStrip& strip);
    void clearPlayback();
    NamePlate& plate() const { return *plate_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setMoving(bool moving);

    NamePlate* plate_;
    std::function<void()> openMainWindow_;
    std::function<void()> pinned_;
    std::function<void()> closeProgram_;
    bool moving_ = false;
};
