#pragma once

#include "platform/PowerStatus.h"
#include "platform/linux/UPowerStatus.h"

#include <QString>

namespace platform {

// UPower's answer when it has given one, otherwise what the power-supply folder says.
class LinuxPowerStatus : public PowerStatusSource {
public:
    LinuxPowerStatus(const QDBusConnection& bus, const QString& powerSupplyFolder);

    PowerStatus read() override;

    UPowerStatus& upower() { return upower_; }

private:
    UPowerStatus upower_;
    QString folder_;
};

} // namespace platform
