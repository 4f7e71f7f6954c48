#include "ui/FileChangeRouting.h"

#include "common/FileChangeWatch.h"
#include "common/ProgramFolder.h"
#include "reminders/ReminderList.h"
#include "shell/RunState.h"
#include "shell/WakeDetector.h"
#include "ui/MainWindow.h"

std::unique_ptr<FileChangeWatch> RouteFileChanges(RunState& runState, ReminderList& reminders,
                                                  MainWindow& mainWindow, WakeDetector& wakeDetector)
{
    // Only the working copy writes into the run-state file in place (its heartbeat); mirrors
    // replace it. A mirror must hear of every write, the working copy only of replacements.
    const QString runStateName = QStringLiteral("Конфигурация.tmp");
    auto watch = std::make_unique<FileChangeWatch>(
        ProgramFolder(),
        QStringList{runStateName, QStringLiteral("Список памяток.txt"), QStringLiteral("Список песен.txt"),
                    QStringLiteral("Программа.ini")},
        runState.isWorkingCopy() ? QStringList{runStateName} : QStringList());
    const bool reliable = watch->reliable();
    runState.setCachedReads(reliable);
    reminders.setCachedReads(reliable);
    mainWindow.setPolling(!reliable);

    const QString runStatePath = runState.fileName();
    QObject::connect(watch.get(), &FileChangeWatch::changed, &mainWindow,
                     [&mainWindow, runStatePath](const QString& path) {
                         if (path == runStatePath)
                             mainWindow.runStateChanged();
                         else // a list, or the settings the refresh reads
                             mainWindow.listFileChanged();
                     });
    // One wake-up a second serves the heartbeat and the clock check; once a minute it also looks
    // at the files, for a change whose announcement was lost. The scheduler sleeps until its next moment,
    // which its timer measures on the steady clock: a wall clock that jumped (set by hand, or the computer
    // woke from sleep) makes it look again at once.
    QObject::connect(&runState, &RunState::beat, &wakeDetector, &WakeDetector::Tick);
    QObject::connect(&wakeDetector, &WakeDetector::jumped, &mainWindow, &MainWindow::tick);
    if (reliable)
        QObject::connect(&runState, &RunState::beat, watch.get(), &FileChangeWatch::beatPassed);
    return watch;
}
