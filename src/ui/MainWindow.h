#pragma once

#include "reminders/Scheduler.h"

#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class BatteryGate;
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
    // closeProgram ends the program ("Закрыть программу").
    MainWindow(RunState& runState, ReminderList& reminders, MelodyPlayer& melody, ReminderPopup& popup,
               ProgramSettings& settings, BatteryGate& battery, std::function<void()> closeProgram,
               QWidget* parent = nullptr);
    ~MainWindow() override;

    // The scheduler tick and the refresh from the files.
    void tick();
    void refreshFromFiles();
    // Adds work to the refresh, after the reminder list (the melody half of the window).
    void addRefreshStep(std::function<void()> step) { refreshSteps_.push_back(std::move(step)); }
    // Stops both timers: on the way out nothing may tick any more.
    void stopTimers();

    ReminderEditor& editor() const { return *editor_; }
    Ui::MainWindow* controls() const { return ui; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Enter belongs to the pop-up while it is up, so that it never changes the list behind it.
    bool enterAnswersPopup(QKeyEvent* event);

    // SchedulerView
    bool BatteryAllowsWork() override;
    void ShowBatteryPause(bool paused) override;
    void ShowClock(const QString& text) override;
    void HideStatusBalloon() override;
    void ShowDemoNotice(const QString& text) override;
    void ShowCurrentReminder() override;
    void ArmReminders() override;
    void ShowPopup(const QString& reminderText, const QString& melodyText) override;
    void ClosePopup() override;
    void ShowPlayback(const QString& file, qint64 positionMs, qint64 lengthMs, const QString& positionText,
                      const QString& lengthText) override;

    // "Экономия батареи...": the dialog, then a refresh and a tick, so a new level counts at once.
    void openBatterySaver();

    ReminderList& reminders_;
    ReminderPopup& popup_;
    ProgramSettings& settings_;
    BatteryGate& battery_;
    Ui::MainWindow* ui;
    std::unique_ptr<ReminderEditor> editor_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<std::function<void()>> refreshSteps_;
    QTimer tickTimer_;
    QTimer refreshTimer_;
};
