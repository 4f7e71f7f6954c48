#pragma once

#include <QString>

class ProgramSettings;

// The link to the companion audio player "Гаммикс", a separate program of the same maker. While a
// reminder's melody plays, a playing companion is asked to pause, and afterwards to play again.
// The two programs exchange state words through two channels that carry the same text: the
// per-user value "MediaPlayerFlags" under "Software\Gammiks", and line 1 of the companion's own
// "Конфигурация.tmp" beside its program file. "Play" and "Pause" are the companion's reports;
// ">Pause" and ">Play" are requests, which the companion carries out and then reports.
// Nothing is ever waited for, and no failure is shown: a missing companion is simply left alone.
class CompanionLink {
public:
    // The companion's program file as the setting "Гаммикс" holds it: relative to the program's
    // executable ("..\Gammiks\Gammiks.exe"), a full path, or empty.
    explicit CompanionLink(const QString& companionSetting = QString());

    // Makes the program file a full path and checks that it exists; otherwise searches the folder
    // that holds the program folder and everything below it for "Gammiks.exe", the first found in
    // depth-first order. searched tells whether the search ran. True when a file is known.
    bool FindCompanion(bool& searched);

    // The start-up step: FindCompanion, and when it had to search and found the companion, the
    // setting "Гаммикс" := the file relative to the executable, saved when save is true (the
    // working copy).
    void LinkAtStartUp(ProgramSettings& settings, bool save);

    // The companion's program file, and its run-state file once it has been located.
    const QString& companionExe() const { return exe_; }
    const QString& companionStateFile() const { return stateFile_; }

    // Remembers the companion's state and asks a playing companion to pause.
    void PauseCompanion();
    // Asks the companion to play again when it was playing before the pause and reports "Pause".
    void ResumeCompanion();

    // A request that the run-state file holds but the companion has not carried out yet counts as
    // its state; otherwise the per-user value does.
    QString ReadCompanionState();
    // Writes the word to both channels.
    void SendCompanionCommand(const QString& command);

private:
    // False when the companion has no run-state file to talk through.
    bool locateState();

    QString exe_;
    QString stateFile_;
    QString stateBefore_;
};

// "Обзор...": stores a chosen companion program file in the setting "Гаммикс" (saved) as
// MakeRelativePath writes it, and returns that text for the field beside the button. The running
// link keeps its file until the next start.
QString StoreCompanionChoice(ProgramSettings& settings, const QString& chosenFile);

// The filter of the file-open dialog of "Обзор...".
QString CompanionFileFilter();
