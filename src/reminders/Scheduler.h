#pragma once

#include "common/DateTimeValue.h"
#include "melodies/MelodyPlayer.h"

#include <QString>

class ReminderList;
class RunState;

// What the tick shows; the main window and its neighbours carry it out.
class SchedulerView {
public:
    virtual ~SchedulerView() = default;
    virtual bool BatteryAllowsWork() = 0;
    virtual void ShowBatteryPause(bool paused) = 0;
    virtual void ShowClock(const QString& text) = 0;
    // True while the clock shown by ShowClock can be seen: it then needs a tick every second.
    virtual bool ClockShown() { return false; }
    virtual void HideStatusBalloon() = 0;
    virtual void ShowDemoNotice(const QString& text) = 0;
    // Shows the list's current reminder in the editor.
    virtual void ShowCurrentReminder() = 0;
    // Gives reminders without a moment their next one and saves the list with its "~" copy: at
    // once, or at the next turn of the event loop, once the pop-up is on the screen. The tick
    // that fired has already emptied the fired reminder's moment, so it never fires twice.
    virtual void ArmReminders() = 0;
    // The pop-up: the reminder text, and the melody text when a melody plays ("" hides it), which
    // names the file as ShowPlayback does.
    virtual void ShowPopup(const QString& reminderText, const QString& melodyText) = 0;
    // No announcement is up, on every tick that finds none: the pop-up goes when it was up, and
    // so does whatever else marks an announcement (the blinking tray icon).
    virtual void ClosePopup() = 0;
    // The file being played (slot 1 as ShownPath gives it), with its position and length, for
    // the status bar and the widget; an empty file when nothing plays.
    virtual void ShowPlayback(const QString& file, qint64 positionMs, qint64 lengthMs,
                              const QString& positionText, const QString& lengthText) = 0;
};

// "hh:nn:ss,zzz" when the length is 60000 ms or less, "hh:nn:ss" when longer: the length decides
// for both texts.
QString PlaybackTimeText(qint64 ms, qint64 lengthMs);

// The scheduler tick: battery gate, the due reminder, the melody, the pop-up. Reminders fire one
// at a time through the announcement in run-state slot 5: "" idle, "true" shown, "false"
// dismissed and waiting for the melody to end. Only the working copy fires and writes slots;
// every copy shows the pop-up.
class Scheduler {
public:
    Scheduler(RunState& runState, ReminderList& reminders, SchedulerView& view, MelodyPlayer& melody);

    // The tick's answer while the battery gate is closed: no tick until the gate opens again.
    static constexpr int Paused = -1;
    // The longest sleep: with no moment due sooner, the tick that follows only looks again.
    static constexpr int LongestSleep = 60000;

    // One tick. Returns the interval in ms until the next: Paused while the battery gate is closed;
    // 50 while something is live (a reminder shown or dismissed, a melody in the player) or while
    // polling; otherwise until the next whole second while the clock is shown, and until the
    // working copy's next firing moment (at most a minute). Changes made by other copies are not
    // waited for here: the caller ticks when a file changes. A failure is recorded in the error
    // log and never leaves the tick.
    int Tick();

    // True when the last tick found something live.
    bool live() const { return live_; }
    // Ticks every 50 ms whatever happens, for files whose changes nobody announces.
    void setPolling(bool polling) { polling_ = polling; }

private:
    void work();
    void fire(int index);
    int nextInterval();
    // The pop-up's melody line: the file with its position and length, or why there is none.
    QString melodyText(const QString& file, const QString& positionText, const QString& lengthText) const;

    RunState& runState_;
    ReminderList& reminders_;
    SchedulerView& view_;
    MelodyPlayer& melody_;
    bool polling_ = false;
    bool live_ = true;
};
