#include "platform/linux/LinuxPowerStatus.h"

#include "platform/linux/PowerSupplyFolder.h"

namespace platform {

LinuxPowerStatus::LinuxPowerStatus(const QDBusConnection& bus, const QString& powerSupplyFolder)
    : upower_(bus), folder_(powerSupplyFolder)
{
}

PowerStatus LinuxPowerStatus::read()
{
    if (const std::optional<PowerStatus> status = upower_.status())
        return *status;
    return readPowerSupplyFolder(folder_);
}

std::unique_ptr<PowerStatusSource> openSystemPowerStatus()
{
    return std::make_unique<LinuxPowerStatus>(QDBusConnection::systemBus(),
                                              QStringLiteral("/sys/class/power_supply"));
}

} // namespace platform
