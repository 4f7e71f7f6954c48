#pragma once

#include "common/DateTimeValue.h"

#include <QObject>
#include <QTimer>

// Watches the wall clock and notices jumps: sleep or hibernation, a clock set by hand, or a
// message loop blocked for more than a second. After a jump it keeps quiet for as long as the
// jump lasted, at most a minute; clockSettled() is false meanwhile.
class WakeDetector : public QObject {
    Q_OBJECT
public:
    WakeDetector();

    bool clockSettled() const;

    // One look at the clock; the timer calls it every 100 ms.
    void Tick();

private:
    TDateTime Now0;
    QTimer Timer1;
};

// The smallest of a non-empty list; the first smallest wins.
double MinOfReals(std::initializer_list<double> values);
