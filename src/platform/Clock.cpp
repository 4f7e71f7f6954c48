#include "platform/Clock.h"

#include <optional>

namespace platform {
namespace {
std::optional<QDateTime>& manualMoment()
{
    static std::optional<QDateTime> moment;
    return moment;
}
} // namespace

QDateTime currentDateTime()
{
    const auto& manual = manualMoment();
    return manual ? *manual : QDateTime::currentDateTime();
}

ManualClock::ManualClock(const QDateTime& start) { manualMoment() = start; }
ManualClock::~ManualClock() { manualMoment().reset(); }
void ManualClock::set(const QDateTime& moment) { manualMoment() = moment; }
void ManualClock::advanceMs(qint64 ms) { manualMoment() = manualMoment()->addMSecs(ms); }
QDateTime ManualClock::now() const { return *manualMoment(); }

} // namespace platform
