#pragma once

#include <QTimer>
#include <QWidget>

namespace Ui {
class ReminderPopup;
}
class PopupMelody;
class ReminderList;
class RunState;

// The pop-up of a firing reminder: always on top, no frame, no taskbar button, the reminder in
// large red letters on yellow with the melody under it, and the answers "OK", stop, and come
// back in 5, 10 or any number of minutes.
//
// The scheduler shows it while run-state slot 5 is "true", fills its texts on every tick and
// closes it when the slot changes; the buttons only write "false" there and, for the snooze
// buttons, give the reminder a new firing moment. Its place is kept in the per-user store as
// "Form3Left" and "Form3Top"; every showing is there, and it changes only when the user drags the
// window by its frame.
//
// It appears without taking the keyboard from whatever the user is typing in. A screen reader
// reads it out as it appears (a notification named by the reminder text), the desktop marks it
// as asking for attention, and a user who switches to it finds "OK" focused; Enter in the main
// window answers it too.
class ReminderPopup : public QWidget {
    Q_OBJECT
public:
    ReminderPopup(RunState& runState, ReminderList& reminders, QWidget* parent = nullptr);
    ~ReminderPopup() override;

    // Fills the texts (an empty melody text hides the melody line and the stop button) and shows
    // the window when it is hidden. The reminder text is run-state slot 4:
    // "name: dd.mm.yyyy hh:nn:ss".
    void showReminder(const QString& reminderText, const QString& melodyText);

    // The player the stop button ends; without one the stop button only dismisses.
    void setMelody(PopupMelody* melody) { melody_ = melody; }

    // Place from the per-user store (12, 12 when absent), tool window of its own, no frame.
    void placeFromStore();
    // Sizes the window to its texts, lays out the button row and starts the animation.
    void layOutAndAnimate();
    // Sizes the window to its texts and lays out the button row.
    void layOut();
    // One 10 ms step of the opening animation: the yellow bar grows over 50 steps, then flashes
    // four times through red, blue and lime; it ends at step 230 on yellow with red letters.
    void animationStep();
    bool animationRunning() const { return animationTimer_.isActive(); }
    // Toggles a dialog frame, so that the window can be dragged by its title bar. Where the user
    // drags it is its place from then on.
    void toggleFrame();

    // "OK": the announcement is acknowledged in every copy; the melody plays on to its end.
    void acknowledge();
    // Stop: "OK", and in the working copy the melody is moved to its end. A failure goes to the
    // error log.
    void stop();
    // "5", "10": stop, then snooze.
    void snoozeFiveMinutes();
    void snoozeTenMinutes();
    // "...": asks for the minutes; an empty answer or a cancel changes nothing.
    void snoozeAnyMinutes();

    // Gives the announced reminder (see SnoozeLineIndex) the moment now + minutes, saves the list
    // and confirms in a message; says so when the reminder is no longer in the list. The
    // announcement is the text the user answered.
    void snoozeAnnouncedReminder(qint32 minutes, const QString& announcement);

    // The announcement shown, whole: the window may show it shortened to fit the screen.
    const QString& announcement() const { return announcement_; }

    Ui::ReminderPopup* controls() const { return ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A new showing: a screen reader hears the reminder without the user moving the focus, and
    // the desktop marks the window as one asking for attention.
    void announce();
    void setBarWidth(int width);
    void updateMask();
    bool framed() const;
    // The place in the per-user store, 12, 12 when there is none.
    static QPoint storedPlace();
    // The place is the user's: it is stored only when the user drags the window by its frame.
    void storePlace();

    RunState& runState_;
    ReminderList& reminders_;
    Ui::ReminderPopup* ui;
    QTimer animationTimer_;
    QString announcement_;
    quint8 animationStep_ = 0;
    // Set while the frame is toggled: the window is shown again then, which is no new showing.
    bool reframing_ = false;
    PopupMelody* melody_ = nullptr;
};
