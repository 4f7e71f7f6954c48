#pragma once

#include "FakePowerStatus.h"

#include "battery/BatteryGate.h"
#include "common/FileChangeWatch.h"
#include "melodies/MelodyList.h"
#include "melodies/SilentPlayer.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "shell/WakeDetector.h"
#include "ui/DesktopPresence.h"
#include "ui/MainWindow.h"
#include "ui/MelodyControls.h"
#include "ui/ReminderPopup.h"
#include "updater/UpdaterExchange.h"

#include <QString>
#include <memory>

// The main window and everything it works with, built and wired in the order the program builds
// them, for a copy of the program in a program folder the test has already made: the settings
// read its "Программа.ini" when built, the run state makes this copy the working copy or a mirror
// by what the folder holds, the reminders live in listPath and the melodies in the folder's
// "Список песен.txt". The melody half and the updater button are wired as in the program. There is
// no sound (reminders fire silently), the power status is the test's to set, and nothing here ends
// the program. Once it is gone, nothing ticks any more.
//
// Built, the window polls the files as on a network folder; watchFiles() makes it learn of
// changes as the program does on a local one.
struct MainWindowParts {
    enum class Widget { Hidden, Shown };

    explicit MainWindowParts(const QString& listPath, Widget widget = Widget::Hidden);
    ~MainWindowParts();
    MainWindowParts(const MainWindowParts&) = delete;
    MainWindowParts& operator=(const MainWindowParts&) = delete;

    // The watch over the program folder's files and the once-a-second beat, wired as the program
    // wires them: the scheduler sleeps until a moment, a change of a file or a clock jump wakes
    // it. Where the folder's change notification cannot be trusted it polls, as the program does.
    void watchFiles();

    ProgramSettings settings;
    FakePowerStatus power;
    BatteryGate battery{settings, power};
    ReminderList reminders;
    RunState runState{nullptr, {}};
    UpdaterExchange updater;
    MelodyList melodies;
    DesktopPresence desktop{settings, [] {}};
    // Shown, the widget stands on the desktop before the windows are built, as in the program.
    const bool widgetShown;
    SilentPlayer melody;
    ReminderPopup popup{runState, reminders};
    MainWindow window{runState, reminders, melody, popup, settings, battery, desktop, [] {}};
    MelodyControls melodyControls{*window.controls(), melodies, settings, desktop};
    WakeDetector wakeDetector;
    std::unique_ptr<FileChangeWatch> fileWatch;
};
