#pragma once

#include <QDateTime>

namespace platform {

// Every "now" of the program comes from here, so that tests can stop and move time.
QDateTime currentDateTime();

// Milliseconds on a steady clock that only moves forward and stands still while the computer
// sleeps: the wall clock's progress is judged against it.
qint64 steadyMs();

// Takes over the clock for as long as it lives: tests set a moment and advance it by hand. The
// steady clock stands still meanwhile unless a test moves it, so that moving the wall clock by
// hand looks like a jump.
class ManualClock {
public:
    explicit ManualClock(const QDateTime& start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(const QDateTime& moment);
    void advanceMs(qint64 ms);
    // Moves the steady clock alone: time that passed while the wall clock was, say, set back.
    void advanceSteadyMs(qint64 ms);
    QDateTime now() const;
};

} // namespace platform
