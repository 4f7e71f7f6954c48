#pragma once

#include <QDateTime>

namespace platform {

// Every "now" of the program comes from here, so that tests can stop and move time.
QDateTime currentDateTime();

// Takes over the clock for as long as it lives: tests set a moment and advance it by hand.
class ManualClock {
public:
    explicit ManualClock(const QDateTime& start);
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    void set(const QDateTime& moment);
    void advanceMs(qint64 ms);
    QDateTime now() const;
};

} // namespace platform
