#pragma once

#include <QString>

class MelodyList;

// What the melody buttons need from the main window besides the modal dialogs of Dialogs.h.
class MelodyListWindow {
public:
    virtual ~MelodyListWindow() = default;
    // The status balloon near the desktop widget.
    virtual void ShowStatusHint(const QString& text) = 0;
    virtual void HideStatusHint() = 0;
    // The system's file-open dialog with a filter such as "Файл аудио (*.mid; *.wav)|*.mid; *.wav"
    // (SelectOpenFile of OpenFileDialog.h does it); the chosen file, or "" when cancelled.
    virtual QString ChooseFile(const QString& filter) = 0;
};

// The five melody buttons of the main window. Each runs to its end inside the button press and
// saves what it changed at once.
class MelodyListCommands {
public:
    MelodyListCommands(MelodyList& list, MelodyListWindow& window);

    // "Посмотреть список мелодий": the list in a notepad that saves to the list file; returns at once.
    void ShowList();
    // "Новый список мелодий": adds every audio file below a chosen folder that is not listed yet.
    void AddFolder();
    // "Добавить мелодию": appends one chosen file to the list file; the list gets it at the next
    // reload.
    void AddMelody();
    // "Удалить мелодию": removes the entry chosen by its file name.
    void DeleteMelody();
    // "Удалить группу мелодий": removes a range of entries chosen by their numbers.
    void DeleteMelodyGroup();

private:
    // Shows a progress text and lets the balloon repaint, without taking user input.
    void showProgress(const QString& text);

    MelodyList& list_;
    MelodyListWindow& window_;
};
