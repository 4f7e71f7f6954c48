#pragma once

#include "melodies/MelodyList.h"
#include "platform/TimeZoneRules.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/WakeDetector.h"
#include "updater/UpdaterExchange.h"

#include <QStringList>
#include <memory>

namespace platform {
class PowerStatusSource;
}

class BatteryGate;
class CompanionLink;
class DesktopPresence;
class MelodyControls;
class FileChangeWatch;
class MainWindow;
class MelodyPlayback;
class PlaybackWindow;
class ReminderPopup;
class RunState;

// The running program: it builds the settings, the run state, the reminder list and the windows
// in start-up order, owns them, hands each what it needs, and lets go of them on the way out.
class Program {
public:
    explicit Program(const QStringList& arguments);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Decides working copy or mirror, builds the windows and runs the message loop until the
    // program ends; returns the exit code.
    int run();

    // Ends the program: "Закрыть программу", the tray's "Выход из программы", closing the widget,
    // a termination signal. The message loop and any dialog's loop return at once, and the
    // windows and the run state are let go only after that, so nothing is freed under an open
    // dialog. Safe at any time, also before the message loop runs, and more than once.
    void quit();

private:
    // Start-up before the message loop; false when the program is to end at once.
    bool start();
    // A first start: the main window opens by itself, its editor ready for the first reminder,
    // instead of leaving a newcomer with a plate and a bell that say nothing.
    void welcome();
    // On the way out: no timer ticks any more, the tray icon leaves the panel, and the run state
    // is let go of (the working copy deletes its file). Safe to call twice.
    void stopRunning();

    QStringList arguments_;
    // Before anything reads the local time.
    platform::TimeZoneRules timeZone_;
    ProgramSettings settings_;
    WakeDetector wakeDetector_;
    std::unique_ptr<platform::PowerStatusSource> power_;
    std::unique_ptr<BatteryGate> battery_;
    std::unique_ptr<RunState> runState_;
    ReminderList reminders_;
    UpdaterExchange updater_;
    MelodyList melodies_;
    std::unique_ptr<CompanionLink> companion_;
    // The player reports to the main window's melody controls, which exist only after it.
    std::unique_ptr<PlaybackWindow> playbackNotices_;
    std::unique_ptr<MelodyPlayback> melody_;
    std::unique_ptr<DesktopPresence> desktop_;
    std::unique_ptr<ReminderPopup> popup_;
    std::unique_ptr<MainWindow> mainWindow_;
    std::unique_ptr<MelodyControls> melodyControls_;
    std::unique_ptr<FileChangeWatch> fileWatch_;
    bool quitRequested_ = false;
    // Asked for when the run-state file was lost: a new working copy starts once this one is gone.
    bool restartRequested_ = false;
};
