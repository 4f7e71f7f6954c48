/*
 * LinuxPowerStatus answers from UPower while it speaks and from the last reading of the
 * power-supply folder otherwise; every event ends in settle, which starts or stops the minute's
 * timer and emits changed only when read() differs from what was last announced.
 */
#include "platform/linux/LinuxPowerStatus.h"

#include "platform/linux/PowerSupplyFolder.h"
#include "platform/linux/PowerSupplyUevents.h"

namespace platform {

LinuxPowerStatus::LinuxPowerStatus(const QDBusConnection& bus, const QString& powerSupplyFolder,
                                   bool kernelAnnounces)
    : upower_(bus), folder_(powerSupplyFolder), kernelAnnounces_(kernelAnnounces),
      folderStatus_(readPowerSupplyFolder(folder_))
{
    // Taking the first answer as announced keeps the settle at the end of the constructor from
    // emitting; it only starts the timer where needed.
    announced_ = read();
    rereadTimer_.setInterval(RereadIntervalMs);
    connect(&rereadTimer_, &QTimer::timeout, this, &LinuxPowerStatus::rereadFolder);
    connect(&upower_, &UPowerStatus::changed, this, [this] {
        // A daemon that has left takes its answer along: the folder may have moved on meanwhile.
        if (!upower_.status())
            folderStatus_ = readPowerSupplyFolder(folder_);
        settle();
    });
    settle();
}

PowerStatus LinuxPowerStatus::read()
{
    if (const std::optional<PowerStatus> status = upower_.status())
        return *status;
    return folderStatus_;
}

void LinuxPowerStatus::powerSupplyChanged()
{
    if (!upower_.status())
        rereadFolder();
}

void LinuxPowerStatus::rereadFolder()
{
    folderStatus_ = readPowerSupplyFolder(folder_);
    settle();
}

void LinuxPowerStatus::settle()
{
    const bool folderSpeaks = !upower_.status();
    // Example: with announcements heard and mains 1 the timer stops; mains 0, or no announcements,
    // keeps it running.
    const bool unannounced = !kernelAnnounces_ || folderStatus_.mains == 0;
    if (folderSpeaks && unannounced) {
        if (!rereadTimer_.isActive())
            rereadTimer_.start();
    } else {
        rereadTimer_.stop();
    }
    const PowerStatus now = read();
    if (now == announced_)
        return;
    announced_ = now;
    emit changed();
}

std::unique_ptr<PowerStatusSource> openSystemPowerStatus()
{
    auto kernel = std::make_unique<PowerSupplyUevents>();
    auto power = std::make_unique<LinuxPowerStatus>(
        QDBusConnection::systemBus(), QStringLiteral("/sys/class/power_supply"), kernel->listening());
    QObject::connect(kernel.get(), &PowerSupplyUevents::changed, power.get(),
                     &LinuxPowerStatus::powerSupplyChanged);
    // The listener becomes the status object's child, so it lives and dies with it.
    kernel.release()->setParent(power.get());
    return power;
}

} // namespace platform
