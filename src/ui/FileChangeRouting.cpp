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
    auto watch = std::make_unique<FileChangeWatch>(
        ProgramFolder(), QStringList{QStringLiteral("Конфигурация.tmp"), QStringLiteral("Список памяток.txt"),
                                     QStringLiteral("Список песен.txt"), QStringLiteral("Программа.ini")});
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
    // One wake-up a second serves the heartbeat, the clock check and the scheduler's look around;
    // it also looks at the files, for a change that went unannounced.
    QObject::connect(&runState, &RunState::beat, &wakeDetector, &WakeDetector::Tick);
    if (reliable) {
        QObject::connect(&runState, &RunState::beat, watch.get(), &FileChangeWatch::lookNow);
        QObject::connect(&runState, &RunState::beat, &mainWindow, &MainWindow::beat);
    }
    return watch;
}
