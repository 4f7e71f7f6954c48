#pragma once

#include "FakePowerStatus.h"

#include "battery/BatteryGate.h"
#include "melodies/SilentPlayer.h"
#include "reminders/ReminderList.h"
#include "shell/ProgramSettings.h"
#include "shell/RunState.h"
#include "ui/DesktopPresence.h"
#include "ui/MainWindow.h"
#include "ui/ReminderPopup.h"

#include <QString>

// The main window and everything it works with, built in the order the program builds them, for
// a copy of the program in a program folder the test has already made: the settings read its
// "Программа.ini" when built, the run state makes this copy the working copy or a mirror by what
// the folder holds, and the reminders live in listPath. There is no melody, the power status is
// the test's to set, and nothing here ends the program. Once it is gone, nothing ticks any more.
struct MainWindowParts {
    enum class Widget { Hidden, Shown };

    explicit MainWindowParts(const QString& listPath, Widget widget = Widget::Hidden);
    ~MainWindowParts();
    MainWindowParts(const MainWindowParts&) = delete;
    MainWindowParts& operator=(const MainWindowParts&) = delete;

    ProgramSettings settings;
    FakePowerStatus power;
    BatteryGate battery{settings, power};
    ReminderList reminders;
    RunState runState{nullptr, {}};
    DesktopPresence desktop{settings, [] {}};
    // Shown, the widget stands on the desktop before the windows are built, as in the program.
    const bool widgetShown;
    SilentPlayer melody;
    ReminderPopup popup{runState, reminders};
    MainWindow window{runState, reminders, melody, popup, settings, battery, desktop, [] {}};
};
