#pragma once

#include "common/DateTimeValue.h"
#include "platform/ClockChanges.h"

#include <QObject>

// Watches the wall clock and notices jumps: sleep or hibernation, a clock set by hand, or a
// message loop blocked for more than a second. After a jump it keeps quiet for as long as the
// jump lasted, at most a minute; clockSettled() is false meanwhile.
//
// The system announces a clock that was set or a wake from sleep, and the detector looks at once.
// Besides, Tick() is to be called about once a second (the program calls it on the run state's
// beat): it compares the wall clock's progress with a steady clock's, which finds what no
// announcement told, and finds a loop that was blocked.
class WakeDetector : public QObject {
    Q_OBJECT
public:
    WakeDetector();

    bool clockSettled() const;

    // One look at the clock.
    void Tick();

    // The longest gap between two looks that is still the loop running normally.
    static constexpr qint64 LookIntervalMs = 1000;

signals:
    // A look found the wall clock more than a second away from where it should stand.
    void jumped();

private:
    // Where the wall clock should stand now if it has only moved on with the steady clock.
    TDateTime expectedNow(qint64 steadyNow, qint64 forgivenMs) const;

    TDateTime Now0;
    qint64 steady0_;
    // True while Now0 follows the clock; false during a quiet period, when Now0 lies ahead.
    bool tracking_ = true;
    platform::ClockChanges clockChanges_;
};

// The smallest of a non-empty list; the first smallest wins.
double MinOfReals(std::initializer_list<double> values);
