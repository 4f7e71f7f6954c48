#pragma once

#include <QTimer>
#include <QWidget>

namespace Ui {
class TForm3;
}
class PopupMelody;

// The pop-up of a firing reminder: always on top, no frame, no taskbar button, the reminder in
// large red letters on yellow with the melody under it, and the answers "OK", stop, and come
// back in 5, 10 or any number of minutes.
//
// The scheduler shows it while run-state slot 5 is "true", fills its texts on every tick and
// closes it when the slot changes; the buttons only write "false" there and, for the snooze
// buttons, give the reminder a new firing moment. Its place is kept in the per-user store as
// "Form3Left" and "Form3Top".
class TForm3 : public QWidget {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Fills the texts (an empty melody text hides the melody line and the stop button) and shows
    // the window when it is hidden. The reminder text is run-state slot 4:
    // "name: dd.mm.yyyy hh:nn:ss".
    void ShowReminder(const QString& reminderText, const QString& melodyText);

    // The player the stop button ends; without one the stop button only dismisses.
    void SetMelody(PopupMelody* melody) { melody_ = melody; }

    // Place from the per-user store (12, 12 when absent), tool window of its own, no frame.
    void FormCreate();
    // Sizes the window to its texts, lays out the button row and starts the animation.
    void FormShow();
    // One 10 ms step of the opening animation: the yellow bar grows over 50 steps, then flashes
    // four times through red, blue and lime; it ends at step 230 on yellow with red letters.
    void Timer1Timer();
    bool AnimationRunning() const { return Timer1.isActive(); }
    // Toggles a dialog frame, so that the window can be dragged by its title bar.
    void Label1DblClick();
    // Stores the place, once start-up is over.
    void FormCanResize();

    // "OK": the announcement is acknowledged in every copy; the melody plays on to its end.
    void BitBtn1Click();
    // Stop: "OK", and in the working copy the melody is moved to its end. A failure goes to the
    // error log.
    void BitBtn2Click();
    // "5", "10": stop, then snooze.
    void BitBtn3Click();
    void BitBtn4Click();
    // "...": asks for the minutes; an empty answer or a cancel changes nothing.
    void BitBtn5Click();

    // Gives the announced reminder (see SnoozeLineIndex) the moment now + minutes, saves the list
    // and confirms in a message. The announcement is the text the user answered.
    void SnoozeCurrentReminder(qint32 minutes, const QString& announcement);

    Ui::TForm3* Controls() const { return ui; }

protected:
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setLabel1Width(int width);
    void updateMask();

    Ui::TForm3* ui;
    QTimer Timer1;
    quint8 animationStep_ = 0;
    // Set while the frame is toggled: the window is shown again then, which is no new showing.
    bool reframing_ = false;
    PopupMelody* melody_ = nullptr;
};

extern TForm3* Form3;
