#pragma once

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
