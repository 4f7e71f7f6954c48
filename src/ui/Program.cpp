#include "ui/Program.h"

#include "battery/BatteryGate.h"
#include "common/FileChangeWatch.h"
#include "common/Launch.h"
#include "common/ListFiles.h"
#include "common/ProgramFolder.h"
#include "common/ProgramIdentity.h"
#include "melodies/CompanionLink.h"
#include "melodies/MelodyPlayback.h"
#include "platform/MediaPlayer.h"
#include "platform/PowerStatus.h"
#include "platform/TerminationSignals.h"
#include "shell/RunState.h"
#include "ui/AboutWindow.h"
#include "ui/DesktopPresence.h"
#include "ui/FileChangeRouting.h"
#include "ui/MainWindow.h"
#include "ui/MelodyControls.h"
#include "ui/ReminderEditor.h"
#include "ui/ReminderPopup.h"
#include "ui/UpdaterWindow.h"
#include "ui_MainWindow.h"

#include <QApplication>
#include <QFileInfo>

namespace {
// Passes the player's notices on to the melody controls once they exist.
class PlaybackNotices : public PlaybackWindow {
public:
    PlaybackWindow* target = nullptr;
    void ShowStatusHint(const QString& text) override
    {
        if (target)
            target->ShowStatusHint(text);
    }
    void MelodyClosed() override
    {
        if (target)
            target->MelodyClosed();
    }
};
} // namespace

Program::Program(const QStringList& arguments)
    : arguments_(arguments), power_(platform::openSystemPowerStatus()),
      battery_(std::make_unique<BatteryGate>(settings_, *power_)),
      reminders_(ProgramFile(QStringLiteral("Список памяток.txt")))
{
    InstallAboutWindows(*QCoreApplication::instance());
    // Local time moved with the zone: what fell due in between fires now.
    QObject::connect(&timeZone_, &platform::TimeZoneRules::changed, &wakeDetector_, &WakeDetector::Tick);
    // Saves cut short by a crash or a kill leave their temporary files behind.
    RemoveStaleTemporaryFiles(ProgramFolder());
    updater_.load();
}

Program::~Program()
{
    platform::onTerminationRequest({});
    fileWatch_.reset();
    stopRunning();
    melodyControls_.reset();
    mainWindow_.reset();
    popup_.reset();
    desktop_.reset();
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
    // A melody still playing ends with the program, and a companion it paused plays again.
    if (melody_)
        melody_->ClearFile();
    stopRunning();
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

    // The loading balloon shows until the scheduler's first tick.
    desktop_ = std::make_unique<DesktopPresence>(settings_, [this] { quit(); });
    RebuildSettings(settings_, runState_->isWorkingCopy());
    updater_.writeProgramLines(ProgramExeName(false), ProgramTitle());
    desktop_->showOnDesktop();

    companion_ =
        std::make_unique<CompanionLink>(settings_.ReadString(QStringLiteral("Гаммикс"), QString(), false));
    companion_->LinkAtStartUp(settings_, runState_->isWorkingCopy());
    melodies_.LoadAtStartUp(runState_->isWorkingCopy());
    auto notices = std::make_unique<PlaybackNotices>();
    PlaybackNotices& forwarder = *notices;
    playbackNotices_ = std::move(notices);
    melody_ = std::make_unique<MelodyPlayback>(melodies_, settings_, *runState_, *companion_,
                                               *playbackNotices_, &platform::createMediaPlayer);
    // The main window shows the pop-up, so the pop-up is there first; it starts hidden either way.
    if (runState_->isWorkingCopy())
        reminders_.offerBackupCopy();
    // No reminder list in the folder: the program has never been used here. Only the working
    // copy greets: a mirror runs beside a copy that is in use already.
    const bool firstStart = runState_->isWorkingCopy() && !QFileInfo::exists(reminders_.path());
    popup_ = std::make_unique<ReminderPopup>(*runState_, reminders_);
    popup_->setMelody(melody_.get());
    mainWindow_ = std::make_unique<MainWindow>(*runState_, reminders_, *melody_, *popup_, settings_,
                                               *battery_, *desktop_, [this] { quit(); });
    melodyControls_ =
        std::make_unique<MelodyControls>(*mainWindow_->controls(), melodies_, settings_, *desktop_);
    melodyControls_->setPlayback(melody_.get());
    forwarder.target = melodyControls_.get();
    mainWindow_->addRefreshStep([this] { melodyControls_->refresh(); });
    melodyControls_->refresh();
    BindUpdaterButton(*mainWindow_->controls()->updaterButton, updater_, settings_);
    StartUpdaterAtStartUp(settings_, runState_->isWorkingCopy());
    fileWatch_ = RouteFileChanges(*runState_, reminders_, *mainWindow_, wakeDetector_);
    desktop_->startUpFinished();
    if (firstStart)
        welcome();
    return true;
}

void Program::welcome()
{
    desktop_->openMainWindow();
    mainWindow_->editor().readyForTyping();
}

void Program::quit()
{
    quitRequested_ = true;
    QCoreApplication::exit(0);
}

void Program::stopRunning()
{
    if (mainWindow_)
        mainWindow_->stopTimers();
    if (desktop_)
        desktop_->removeTrayIcon();
    runState_.reset();
}
