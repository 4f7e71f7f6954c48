#pragma once

#include <QtGlobal>
#include <memory>

namespace platform {

constexpr quint8 PowerUnknown = 255;

// What the system says about its power, in the two numbers the battery saver works with.
struct PowerStatus {
    quint8 mains = PowerUnknown;          // 0 on the battery, 1 on mains power, 255 unknown
    quint8 batteryPercent = PowerUnknown; // 0 to 100, 255 unknown

    friend bool operator==(const PowerStatus&, const PowerStatus&) = default;
};

class PowerStatusSource {
public:
    virtual ~PowerStatusSource() = default;
    // Cheap enough for every scheduler tick: it never waits for another process.
    virtual PowerStatus read() = 0;
};

// The system's own report. Linux: UPower on the system bus, and the power-supply folder of /sys
// while UPower has not answered or is not there; unknown when neither knows. Windows:
// GetSystemPowerStatus. The application object must exist.
std::unique_ptr<PowerStatusSource> openSystemPowerStatus();

} // namespace platform
