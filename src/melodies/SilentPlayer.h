#pragma once

#include "melodies/MelodyPlayer.h"

// A player that never holds a file: reminders fire without a melody.
class SilentPlayer : public MelodyPlayer {
public:
    QString ChooseMelody() override { return QString(); }
    void StartMelody() override {}
    bool HasFile() const override { return false; }
    void MoveToEnd() override {}
    void SuperviseMelody() override {}
    void ClearFile() override {}
    QString MissingMelodyText() const override { return QString(); }
};
