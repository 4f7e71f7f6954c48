#pragma once

#include "ui/Balloon.h"

#include <QTimer>
#include <memory>

// The one balloon of the program: first the loading splash, then the status balloon that shows
// short progress messages just below the desktop widget.

// "Загрузка программы "<title>"" in yellow, centred on the work area, and shown.
std::unique_ptr<Balloon> ShowLoadingBalloon(const QString& title);

// The status balloon's place for a desktop widget with this frame: a little right of its left
// edge and just below it, kept within the work area.
QPoint StatusBalloonPlace(const QRect& widgetFrame, QSize balloonSize, const QRect& workArea);

// The eight colours the status balloon takes in turn, chosen at random.
QList<QColor> StatusBalloonColours();

// Places the balloon below the widget and shows the text in a new colour; when it already shows
// exactly this text it only moves, so that a message repeated during a long operation does not
// flicker.
void ShowStatusHint(Balloon& balloon, const QWidget& desktopWidget, const QString& text);

// Hides the balloon and readies it to point up at the widget when it shows next.
void HideStatusHint(Balloon& balloon);

// How long a status message stays up: long enough to be read, at least three seconds from its
// showing (a new message starts the time again), and then until the scheduler's next tick hides
// it. The scheduler may be asleep by then, so the end of the time asks for that tick: one timer for
// that moment, and no periodic work.
class StatusHintHold : public QObject {
    Q_OBJECT
public:
    static constexpr int ShortestShowingMs = 3000;

    StatusHintHold();

    // A message was shown: its time starts.
    void start();
    // True while the last message shown has not yet been up for its time.
    bool holding() const { return timer_.isActive(); }
    // The time is up. The timer's handler; a test calls it at the moment it chooses.
    void release();

signals:
    // The message has been up for its time: the next tick hides it.
    void released();

private:
    QTimer timer_;
};
