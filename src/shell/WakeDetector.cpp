#include "shell/WakeDetector.h"

#include <cmath>

namespace {
constexpr TDateTime LongestQuiet = OneMinute;

// Compared in whole milliseconds: a gap of exactly one second is no jump, whatever the rounding
// of two day fractions makes of it.
bool overOneSecond(TDateTime span) { return std::llround(span * 86400000.0) > 1000; }
} // namespace

double MinOfReals(std::initializer_list<double> values)
{
    double smallest = *values.begin();
    for (double value : values)
        if (value < smallest)
            smallest = value;
    return smallest;
}

WakeDetector::WakeDetector() : Now0(Now())
{
    Timer1.setInterval(100);
    connect(&Timer1, &QTimer::timeout, this, &WakeDetector::Tick);
    Timer1.start();
}

bool WakeDetector::clockSettled() const { return std::llround(std::fabs(Now() - Now0) * 86400000.0) < 1000; }

void WakeDetector::Tick()
{
    const TDateTime t = Now();
    if (t < Now0)
        return;
    const TDateTime d = t - Now0;
    Now0 = overOneSecond(d) ? Now() + MinOfReals({d, LongestQuiet}) : Now();
}
