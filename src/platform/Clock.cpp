/*
 * Keeps the manual moment and the manual steady count in function-local statics that the free
 * functions and ManualClock share. While a moment is set, currentDateTime and steadyMs read those
 * values; otherwise they read the system clock and a timer started at first use.
 */
#include "platform/Clock.h"

#include <QElapsedTimer>
#include <optional>

namespace platform {
namespace {
std::optional<QDateTime>& manualMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}

qint64& manualSteadyMs()
{
    static qint64 ms = 0;
    return ms;
}

const QElapsedTimer& steadyOrigin()
{
    static const QElapsedTimer origin = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return origin;
}
} // namespace

QDateTime currentDateTime()
{
    const auto& manual = manualMoment();
    return manual ? *manual : QDateTime::currentDateTime();
}

qint64 steadyMs() { return manualMoment() ? manualSteadyMs() : steadyOrigin().elapsed(); }

ManualClock::ManualClock(const QDateTime& start) { manualMoment() = start; }
// Only the moment is cleared: the steady count keeps its value, so a later ManualClock continues
// from it.
ManualClock::~ManualClock() { manualMoment().reset(); }
void ManualClock::set(const QDateTime& moment) { manualMoment() = moment; }
// Needs a live ManualClock, because an empty moment is dereferenced.
void ManualClock::advanceMs(qint64 ms) { manualMoment() = manualMoment()->addMSecs(ms); }
void ManualClock::advanceSteadyMs(qint64 ms) { manualSteadyMs() += ms; }
QDateTime ManualClock::now() const { return *manualMoment(); }

} // namespace platform
