#pragma once

#include "platform/PowerStatus.h"

#include <QDBusConnection>
#include <QObject>
#include <QVariantMap>
#include <optional>

class QDBusPendingCallWatcher;

namespace platform {

// The power status as the UPower daemon ("org.freedesktop.UPower") reports it on the given bus:
// the daemon's OnBattery for the mains, its display device's Percentage for the charge. Nothing
// here waits for the daemon: questions go out asynchronously, the daemon's change signals keep
// the answer current, and read() gives the last answer at once.
class UPowerStatus : public QObject {
    Q_OBJECT
public:
    explicit UPowerStatus(const QDBusConnection& bus, QObject* parent = nullptr);

    // The last answer; none while the daemon has not answered or has left the bus.
    std::optional<PowerStatus> status() const;

signals:
    void changed();

private slots:
    void daemonPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                 const QStringList& invalidated);
    void devicePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                 const QStringList& invalidated);

private:
    void ask();
    void askAll(const QString& path, const QString& interface, bool daemon);
    void applyDaemon(const QVariantMap& properties);
    void applyDevice(const QVariantMap& properties);
    void forget();

    QDBusConnection bus_;
    quint64 generation_ = 0; // counts the daemons seen, so that a late answer is not mixed in
    bool answered_ = false;
    std::optional<bool> onBattery_;
    std::optional<uint> state_;
    std::optional<double> percentage_;
    std::optional<bool> present_;
};

} // namespace platform
