#pragma once

#include <QString>

// The main window's media player as the pop-up's stop button sees it: the stop button ends the
// melody by moving it to its end, and the scheduler's next tick then closes it as a finished one
// (which also resumes the companion player).
class PopupMelody {
public:
    virtual ~PopupMelody() = default;
    // True while a file is loaded in the player.
    virtual bool HasFile() const = 0;
    // Moves the loaded melody to its end. Throws when the player cannot.
    virtual void MoveToEnd() = 0;
};

// The melody of a firing reminder, as far as the tick and the pop-up need it.
class MelodyPlayer : public PopupMelody {
public:
    // Picks the melody of a reminder that fires, a random one, and plays nothing yet: the pop-up
    // goes up first. Returns its file as the pop-up names it, or "" when the reminder fires
    // silently (sound off, or the file is missing: MissingMelodyText says which).
    virtual QString ChooseMelody() = 0;
    // Plays the melody chosen last; the player stays empty when there is none.
    virtual void StartMelody() = 0;
    // Closes a melody that has reached its end and publishes the playback in slots 1 to 3. With
    // no melody loaded, slots that still name one are emptied.
    virtual void SuperviseMelody() = 0;
    // Forgets the file, so that a failing melody is not supervised again.
    virtual void ClearFile() = 0;
    // "Файл не существует: " and the name when the melody chosen last was not found; "" when it
    // was, or when none was chosen. The reminder then fires silently, and its pop-up says why.
    virtual QString MissingMelodyText() const = 0;
};
