#pragma once

#include <QObject>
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

// The power status as the system last told it. Nobody needs to ask again and again: the source
// says when the answer has changed.
class PowerStatusSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The last answer, at once: no file is read and no other process is asked.
    virtual PowerStatus read() = 0;

signals:
    // What read() gives is no longer what it gave before.
    void changed();
};

// The system's own report. Linux: UPower on the system bus, and the power-supply folder of /sys
// while UPower has not answered or is not there; unknown when neither knows. Windows:
// GetSystemPowerStatus. The application object must exist.
std::unique_ptr<PowerStatusSource> openSystemPowerStatus();

} // namespace platform
