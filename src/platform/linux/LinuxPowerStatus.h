#pragma once

#include "platform/PowerStatus.h"
#include "platform/linux/UPowerStatus.h"

#include <QString>
#include <QTimer>

namespace platform {

// UPower's answer when it has given one, otherwise what the power-supply folder said when it was
// last read. The folder is read at the start, and again when the kernel announces a power-supply
// change (powerSupplyChanged) or UPower leaves. Firmware does not always announce a charge that
// falls slowly, so while the folder says the computer runs on its battery it is also read every
// minute; where the kernel's announcements cannot be heard, it is read every minute whatever it
// says. While UPower answers, the folder is left alone.
class LinuxPowerStatus : public PowerStatusSource {
    Q_OBJECT
public:
    // kernelAnnounces: powerSupplyChanged() will be called when a power supply changes.
    LinuxPowerStatus(const QDBusConnection& bus, const QString& powerSupplyFolder, bool kernelAnnounces);

    PowerStatus read() override;

    UPowerStatus& upower() { return upower_; }
    // The minute's re-reading of the folder, for a look at whether it runs.
    const QTimer& rereadTimer() const { return rereadTimer_; }

    static constexpr int RereadIntervalMs = 60000;

public slots:
    // The kernel says a power supply was added, removed or has changed.
    void powerSupplyChanged();

private:
    void rereadFolder();
    // Announces a changed answer, and runs the minute's re-reading exactly when it is needed.
    void settle();

    UPowerStatus upower_;
    QString folder_;
    bool kernelAnnounces_;
    PowerStatus folderStatus_;
    PowerStatus announced_;
    QTimer rereadTimer_;
};

} // namespace platform
