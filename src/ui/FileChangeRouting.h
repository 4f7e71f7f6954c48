#pragma once

#include <memory>

class FileChangeWatch;
class MainWindow;
class ReminderList;
class RunState;
class WakeDetector;

// Connects the ways in which other copies' changes reach this copy: the watch over the program
// folder's files, and the run state's once-a-second beat, which also drives the wake detector.
// Where the folder's change notification cannot be trusted, the main window polls instead, and
// every read goes to the file. The returned watch must be let go before the objects it reaches.
std::unique_ptr<FileChangeWatch> RouteFileChanges(RunState& runState, ReminderList& reminders,
                                                  MainWindow& mainWindow, WakeDetector& wakeDetector);
