#include "common/BusyRetry.h"

#include <QRandomGenerator>
#include <QThread>

namespace {
// A random pause keeps two processes that collided once from colliding again in step.
void pauseBeforeRetry()
{
    const int ms = static_cast<int>(QRandomGenerator::global()->bounded(10));
    if (ms == 0)
        QThread::yieldCurrentThread();
    else
        QThread::msleep(static_cast<unsigned long>(ms));
}
} // namespace

platform::FileAccess RetryWhileBusy(const std::function<platform::FileAccess()>& attempt)
{
    platform::FileAccess result = attempt();
    for (int made = 1; result == platform::FileAccess::Busy && made < BusyAttempts; ++made) {
        pauseBeforeRetry();
        result = attempt();
    }
    return result;
}
