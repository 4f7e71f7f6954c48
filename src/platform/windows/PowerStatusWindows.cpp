#include "platform/PowerStatus.h"

#include <QTimer>

#include <windows.h>

namespace platform {
namespace {
constexpr BYTE NoSystemBattery = 128;
// Without a window to receive the system's power broadcasts, the answer is compared once a minute
// and a change announced.
constexpr int CompareIntervalMs = 60000;

PowerStatus askSystem()
{
    SYSTEM_POWER_STATUS system{};
    if (!GetSystemPowerStatus(&system))
        return {};
    PowerStatus status;
    if (system.ACLineStatus == 0 || system.ACLineStatus == 1)
        status.mains = system.ACLineStatus;
    if (system.BatteryFlag != NoSystemBattery && system.BatteryLifePercent <= 100)
        status.batteryPercent = system.BatteryLifePercent;
    return status;
}

class WindowsPowerStatus : public PowerStatusSource {
public:
    WindowsPowerStatus() : last_(askSystem())
    {
        timer_.setInterval(CompareIntervalMs);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] {
            const PowerStatus now = askSystem();
            if (now == last_)
                return;
            last_ = now;
            emit changed();
        });
        timer_.start();
    }

    // The system keeps the answer in memory: asking costs next to nothing.
    PowerStatus read() override { return askSystem(); }

private:
    PowerStatus last_; // the answer last announced
    QTimer timer_;
};
} // namespace

std::unique_ptr<PowerStatusSource> openSystemPowerStatus() { return std::make_unique<WindowsPowerStatus>(); }

} // namespace platform
