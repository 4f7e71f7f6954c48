#include "shell/WakeDetector.h"

#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
constexpr TDateTime LongestQuiet = OneMinute;
constexpr TDateTime OneMs = OneSecond / 1000;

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

WakeDetector::WakeDetector() : Now0(Now()), steady0_(platform::steadyMs())
{
    connect(&clockChanges_, &platform::ClockChanges::changed, this, &WakeDetector::Tick);
}

TDateTime WakeDetector::expectedNow(qint64 steadyNow, qint64 forgivenMs) const
{
    return Now0 + static_cast<double>(std::clamp<qint64>(steadyNow - steady0_, 0, forgivenMs)) * OneMs;
}

bool WakeDetector::clockSettled() const
{
    const TDateTime expected =
        tracking_ ? expectedNow(platform::steadyMs(), std::numeric_limits<qint64>::max()) : Now0;
    return std::llround(std::fabs(Now() - expected) * 86400000.0) < 1000;
}

void WakeDetector::Tick()
{
    // Between two looks the wall clock may move on as far as the steady clock did, up to one
    // look's interval: a longer gap is a loop that was blocked, and counts as a jump.
    const TDateTime t = Now();
    const qint64 steadyNow = platform::steadyMs();
    const TDateTime expected = expectedNow(steadyNow, LookIntervalMs);
    const TDateTime forgiven = expected - Now0;
    steady0_ = steadyNow;

    if (!tracking_) {
        // A quiet period, or a clock set back: it ends once the clock has reached Now0.
        if (t < Now0)
            return;
        const TDateTime over = t - Now0 - forgiven;
        if (overOneSecond(over)) {
            Now0 = Now() + MinOfReals({over, LongestQuiet});
        } else {
            Now0 = t;
            tracking_ = true;
        }
        return;
    }
    if (t < expected) {
        // Set back by more than a second: quiet until the clock stands where it stood.
        if (overOneSecond(expected - t)) {
            Now0 = expected;
            tracking_ = false;
            emit jumped();
        } else {
            Now0 = t;
        }
        return;
    }
    const TDateTime d = t - expected;
    if (overOneSecond(d)) {
        Now0 = Now() + MinOfReals({d, LongestQuiet});
        tracking_ = false;
        emit jumped();
    } else {
        Now0 = t;
    }
}
