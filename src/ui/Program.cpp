#include "ui/Program.h"

#include "battery/BatteryGate.h"
#include "common/FileChangeWatch.h"
#include "common/Launch.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "melodies/SilentPlayer.h"
#include "platform/PowerStatus.h"
#include "platform/TerminationSignals.h"
#include "shell/RunState.h"
#include "ui/AboutWindow.h"
#include "ui/DesktopWidget.h"
#include "ui/FileChangeRouting.h"
#include "ui/MainWindow.h"
#include "ui/ReminderPopup.h"
#include "ui/UpdaterWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QPushButton>

Program::Program(const QStringList& arguments)
    : arguments_(arguments), power_(platform::openSystemPowerStatus()),
      battery_(std::make_unique<BatteryGate>(settings_, *power_)),
      reminders_(ProgramFile(QStringLiteral("Список памяток.txt")))
{
    InstallAboutWindows(*QCoreApplication::instance());
    updater_.load();
}

Program::~Program()
{
    platform::onTerminationRequest({});
    fileWatch_.reset();
    if (mainWindow_)
        mainWindow_->stopTimers();
    releaseRunState();
    mainWindow_.reset();
    popup_.reset();
    widget_.reset();
}

int Program::run()
{
    // A desktop session ends its programs with a signal: leave the way closing the widget does,
    // also while a start-up question is still open.
    platform::onTerminationRequest([this] { quit(); });

    const bool started = start();
    const int exitCode = started && !quitRequested_ ? QApplication::exec() : 0;

    fileWatch_.reset();
    if (mainWindow_)
        mainWindow_->stopTimers();
    releaseRunState();
    if (restartRequested_)
        LaunchProgram(ProgramExeName(true), {QStringLiteral("/rabota")});
    return exitCode;
}

bool Program::start()
{
    // Working copy or mirror is settled before any window exists.
    runState_ = std::make_unique<RunState>(
        [this](bool restart) {
            restartRequested_ = restart;
            quit();
        },
        arguments_);
    if (!runState_->confirmStay() || quitRequested_)
        return false;

    widget_ = std::make_unique<DesktopWidget>([this] { openMainWindow(); }, [this] { quit(); });
    RebuildSettings(settings_, runState_->isWorkingCopy());
    updater_.writeProgramLines(ProgramExeName(false), ProgramTitle());
    widget_->show();

    // Until melodies are played the player stays empty: reminders fire silently.
    melody_ = std::make_unique<SilentPlayer>();
    // The main window shows the pop-up, so the pop-up is there first; it starts hidden either way.
    if (runState_->isWorkingCopy())
        reminders_.offerBackupCopy();
    popup_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
    popup_->setMelody(melody_.get());
    mainWindow_ = std::make_unique<MainWindow>(*runState_, reminders_, *melody_, *popup_, settings_,
                                               *battery_, [this] { quit(); });
    QObject::connect(mainWindow_->controls()->updaterButton, &QPushButton::clicked,
                     [this] { ShowUpdaterDialog(updater_, settings_); });
    StartUpdaterAtStartUp(settings_, runState_->isWorkingCopy());
    fileWatch_ = RouteFileChanges(*runState_, reminders_, *mainWindow_, wakeDetector_);
    return true;
}

void Program::quit()
{
    quitRequested_ = true;
    QCoreApplication::exit(0);
}

void Program::releaseRunState() { runState_.reset(); }

void Program::openMainWindow()
{
    if (!mainWindow_)
        return;
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
}
