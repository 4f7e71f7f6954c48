/*
 * Creates the settings store and the wake detector at start, and deletes both at the end with each
 * pointer reset to null.
 */
#include "shell/StartUp.h"

#include "shell/ProgramSettings.h"
#include "shell/WakeDetector.h"

bool Started = false;

namespace {
WakeDetector* wakeDetector = nullptr;
}

void InitialiseProgram()
{
    Started = false;
    IniProgram = new ProgramSettings;
    wakeDetector = new WakeDetector;
}

void FinaliseProgram()
{
    delete wakeDetector;
    wakeDetector = nullptr;
    delete IniProgram;
    IniProgram = nullptr;
}
