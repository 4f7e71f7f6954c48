#pragma once

#include "reminders/Scheduler.h"

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class BatteryGate;
class DesktopPresence;
class MelodyPlayer;
class ProgramSettings;
class ReminderEditor;
class ReminderList;
class ReminderPopup;
class RunState;

namespace Ui {
class MainWindow;
}

// The main window: the reminder editor on the left, melodies and settings on the right. It carries
// the scheduler's timer and the 1.5 s refresh from the files, and shows what the tick decides.
class MainWindow : public QWidget, private SchedulerView {
    Q_OBJECT
public:
    // closeProgram ends the program ("Закрыть программу"). The desktop presence is told which
    // window to bring back.
    MainWindow(RunState& runState, ReminderList& reminders, MelodyPlayer& melody, ReminderPopup& popup,
               ProgramSettings& settings, BatteryGate& battery, DesktopPresence& desktop,
               std::function<void()> closeProgram, QWidget* parent = nullptr);
    ~MainWindow() override;

    // The scheduler tick and the refresh from the files.
    void tick();
    void refreshFromFiles();
    // Adds work to the refresh, after the reminder list (the melody half of the window).
    void addRefreshStep(std::function<void()> step) { refreshSteps_.push_back(std::move(step)); }
    // Stops both timers: on the way out nothing may tick any more.
    void stopTimers();

    // How changes made by other copies arrive. With polling (the default), the tick runs every
    // 50 ms and the refresh every 1.5 s, whatever happens. Without it, the tick sleeps while nothing is live,
    // the refresh runs every 1.5 s only while something is live, and the program calls
    // runStateChanged() and listFileChanged() when those happen, and tick() when the clock jumps.
    void setPolling(bool polling);
    // The run-state file was written: a tick at once, unless the write was this copy's own.
    void runStateChanged();
    // A list file was written: the refresh at once, and a tick that plans for the new moments.
    void listFileChanged();
    // A tick within the busy pace's 50 ms, if the next one is further off: a status balloon whose
    // time is up goes at the tick that follows.
    void tickSoon();
    // The next tick's interval, as the last tick decided it (tests ask instead of waiting).
    int tickInterval() const { return plannedInterval_; }
    // False while the scheduler sleeps until something wakes it (the battery saver's pause).
    bool tickPending() const { return tickTimer_.isActive() || tickOnBeat_; }

    ReminderEditor& editor() const { return *editor_; }
    Ui::MainWindow* controls() const { return ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter belongs to the pop-up while it is up, so that it never changes the list behind it.
    bool enterAnswersPopup(QKeyEvent* event);

    // SchedulerView
    bool BatteryAllowsWork() override;
    void ShowBatteryPause(bool paused) override;
    void ShowClock(const QString& text) override;
    bool ClockShown() override;
    void HideStatusBalloon() override;
    void ShowDemoNotice(const QString& text) override;
    void ShowCurrentReminder() override;
    void ArmReminders() override;
    void ShowPopup(const QString& reminderText, const QString& melodyText) override;
    void ClosePopup() override;
    void ShowPlayback(const QString& file, qint64 positionMs, qint64 lengthMs, const QString& positionText,
                      const QString& lengthText) override;

    // The battery gate closed or opened: a tick at once, which sleeps or wakes the scheduler.
    void batteryPauseTurned(bool paused);
    // "Экономия батареи...": the dialog, then a refresh and a tick, so a new level counts at once.
    void openBatterySaver();
    // The widget was pinned after a move: once start-up is over, its place is saved together
    // with the sound switch, as a click on the switch saves them.
    void widgetPinned();

    // The refresh timer runs while polling, and while something is live.
    void runRefreshTimer();
    // Sets up the next tick, interval ms from now, as the scheduler asked.
    void planTick(int interval);
    // The run state's once-a-second beat. A tick planned further ahead than the next two beats
    // keeps no timer of its own: the beats wait for it, and the last one before it hands over to
    // the precise timer for a firing moment, or ticks itself when the tick only looks again. A
    // program asleep between reminders then wakes once a second and not once more.
    void beat();

    RunState& runState_;
    ReminderList& reminders_;
    ReminderPopup& popup_;
    ProgramSettings& settings_;
    BatteryGate& battery_;
    DesktopPresence& desktop_;
    Ui::MainWindow* ui;
    std::unique_ptr<ReminderEditor> editor_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::function<void()>> refreshSteps_;
    QTimer tickTimer_;
    int plannedInterval_ = 1000;
    // Set while the next tick waits for the beats, until its deadline.
    bool tickOnBeat_ = false;
    QDeadlineTimer tickDeadline_;
    QTimer armTimer_;
    QTimer refreshTimer_;
    bool polling_ = true;
    bool stopped_ = false;
    bool batteryPaused_ = false;
    // A tick's modal dialog lets events in; a second tick must not start inside the first.
    bool ticking_ = false;
};
