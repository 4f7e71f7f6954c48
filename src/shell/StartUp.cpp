#include "shell/StartUp.h"

#include "shell/IniProgram.h"
#include "shell/Obnowlenie.h"

bool Started = false;

void InitialiseProgram()
{
    Started = false;
    IniProgram = new TIniProgram;
    WakeDetector = new TObnowlenie;
}

void FinaliseProgram()
{
    delete WakeDetector;
    WakeDetector = nullptr;
    delete IniProgram;
    IniProgram = nullptr;
}
