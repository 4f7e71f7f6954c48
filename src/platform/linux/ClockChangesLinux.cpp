#include "platform/ClockChanges.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <sys/timerfd.h>
#include <time.h>
#include <unistd.h>

// A timer on the wall clock set far in the future, with TFD_TIMER_CANCEL_ON_SET: the kernel
// cancels it, and wakes its reader, whenever the wall clock changes discontinuously, which
// includes the step it takes on resuming from sleep.

namespace platform {

ClockChanges::ClockChanges(QObject* parent) : QObject(parent)
{
    handle_ = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
    if (handle_ < 0)
        return;
    arm();
    if (handle_ < 0)
        return;
    notifier_ = new QSocketNotifier(handle_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &ClockChanges::consume);
}

ClockChanges::~ClockChanges()
{
    if (handle_ >= 0)
        ::close(handle_);
}

void ClockChanges::arm()
{
    itimerspec far{};
    // Far enough never to expire, within the range of a 32-bit time_t.
    far.it_value.tv_sec = 0x7FFFFFF0;
    if (::timerfd_settime(handle_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) == 0)
        return;
    if (notifier_)
        notifier_->setEnabled(false);
    ::close(handle_);
    handle_ = -1;
}

void ClockChanges::consume()
{
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(handle_, &expirations, sizeof expirations);
    if (got < 0 && errno == EAGAIN)
        return;
    // ECANCELED: the clock was set. The timer must be armed again to hear of the next change.
    arm();
    emit changed();
}

} // namespace platform
