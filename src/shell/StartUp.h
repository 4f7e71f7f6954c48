#pragma once

// The program's start and end around the three windows.

// False until the three windows exist; the pop-up and the widget store their places only after.
extern bool Started;

// Runs once before anything else: the settings store and the wake detector.
void InitialiseProgram();

// Runs once after the message loop: frees the settings store without saving it.
void FinaliseProgram();
