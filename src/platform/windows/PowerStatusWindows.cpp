#include "platform/PowerStatus.h"

#include <windows.h>

namespace platform {
namespace {
constexpr BYTE NoSystemBattery = 128;

class WindowsPowerStatus : public PowerStatusSource {
public:
    PowerStatus read() override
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
};
} // namespace

std::unique_ptr<PowerStatusSource> openSystemPowerStatus() { return std::make_unique<WindowsPowerStatus>(); }

} // namespace platform
