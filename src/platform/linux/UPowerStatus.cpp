/*
 * Tracks mains power and battery charge from the UPower daemon over D-Bus, and never blocks
 * waiting for it. The constructor watches who owns the service and subscribes to property changes
 * on the daemon object and on the display device. It then asks both objects for all their
 * properties. Answers and change signals both pass through applyDaemon and applyDevice into
 * optional fields, and status() builds a PowerStatus from those fields on each call. forget()
 * clears everything and bumps generation_, so an answer to a question asked before the owner
 * changed is dropped when it arrives.
 */
#include "platform/linux/UPowerStatus.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <algorithm>
#include <cmath>

namespace platform {
namespace {
const QString Service = QStringLiteral("org.freedesktop.UPower");
const QString DaemonPath = QStringLiteral("/org/freedesktop/UPower");
const QString DaemonInterface = QStringLiteral("org.freedesktop.UPower");
const QString DevicePath = QStringLiteral("/org/freedesktop/UPower/devices/DisplayDevice");
const QString DeviceInterface = QStringLiteral("org.freedesktop.UPower.Device");
const QString PropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString PropertiesChanged = QStringLiteral("PropertiesChanged");

// A daemon that does not answer in this time counts as absent until it next changes.
constexpr int AnswerTimeoutMs = 5000;

// The device states UPower reports.
enum DeviceState : uint {
    Charging = 1,
    Discharging = 2,
    Empty = 3,
    FullyCharged = 4,
    PendingCharge = 5,
    PendingDischarge = 6,
};
} // namespace

UPowerStatus::UPowerStatus(const QDBusConnection& bus, QObject* parent) : QObject(parent), bus_(bus)
{
    auto* watcher = new QDBusServiceWatcher(Service, bus_, QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
            [this](const QString&, const QString&, const QString& newOwner) {
                // Any owner change, arrival, departure or replacement, first drops what the old
                // owner said; an empty new owner means the daemon left, so nothing is asked until
                // it returns.
                forget();
                if (!newOwner.isEmpty())
                    ask();
            });
    // The slots check the interface argument again, because the Properties signal is also sent for
    // the object's other interfaces.
    bus_.connect(Service, DaemonPath, PropertiesInterface, PropertiesChanged, this,
                 SLOT(daemonPropertiesChanged(QString, QVariantMap, QStringList)));
    bus_.connect(Service, DevicePath, PropertiesInterface, PropertiesChanged, this,
                 SLOT(devicePropertiesChanged(QString, QVariantMap, QStringList)));
    // With no daemon on the bus, this question comes back as an error and forget() leaves status()
    // empty.
    ask();
}

std::optional<PowerStatus> UPowerStatus::status() const
{
    // Only a successful daemon GetAll sets answered_, so device answers alone never make a status
    // available.
    if (!answered_)
        return std::nullopt;
    PowerStatus status;
    // OnBattery wins whenever it is known: true gives mains 0. Without it the device State
    // decides, so 2 gives 0 and 4 gives 1. Any state not listed leaves mains at its PowerStatus
    // default.
    if (onBattery_) {
        status.mains = *onBattery_ ? 0 : 1;
    } else if (state_) {
        if (*state_ == Discharging || *state_ == Empty || *state_ == PendingDischarge)
            status.mains = 0;
        else if (*state_ == Charging || *state_ == FullyCharged || *state_ == PendingCharge)
            status.mains = 1;
    }
    // The charge is given only when the device reports IsPresent true. It is clamped and rounded,
    // so 99.6 gives 100 and -3 gives 0, and a NaN gives no charge at all.
    if (present_.value_or(false) && percentage_ && std::isfinite(*percentage_))
        status.batteryPercent = static_cast<quint8>(std::lround(std::clamp(*percentage_, 0.0, 100.0)));
    return status;
}

void UPowerStatus::daemonPropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated)
{
    if (interface != DaemonInterface)
        return;
    applyDaemon(changed);
    // Invalidated properties arrive without values, so the whole interface is fetched again
    // instead of reading the names one by one.
    if (!invalidated.isEmpty())
        askAll(DaemonPath, DaemonInterface, true);
}

void UPowerStatus::devicePropertiesChanged(const QString& interface, const QVariantMap& changed,
                                           const QStringList& invalidated)
{
    if (interface != DeviceInterface)
        return;
    applyDevice(changed);
    if (!invalidated.isEmpty())
        askAll(DevicePath, DeviceInterface, false);
}

void UPowerStatus::ask()
{
    askAll(DaemonPath, DaemonInterface, true);
    askAll(DevicePath, DeviceInterface, false);
}

void UPowerStatus::askAll(const QString& path, const QString& interface, bool daemon)
{
    // Without a bus there is nobody to ask, and a question that fails at once never reports back.
    if (!bus_.isConnected())
        return;
    QDBusMessage call =
        QDBusMessage::createMethodCall(Service, path, PropertiesInterface, QStringLiteral("GetAll"));
    call << interface;
    // The watcher is parented to this object, so a question still pending is dropped along with
    // it. A daemon silent for AnswerTimeoutMs produces an error reply.
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, AnswerTimeoutMs), this);
    // The generation is captured when the question is asked, so it can be compared with the
    // current one when the answer comes.
    const quint64 generation = generation_;
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, daemon, generation](QDBusPendingCallWatcher* call) {
                call->deleteLater();
                // An answer from a daemon that has since left or been replaced says nothing now.
                if (generation != generation_)
                    return;
                const QDBusPendingReply<QVariantMap> reply = *call;
                if (reply.isError()) {
                    // A failed daemon question clears everything, device values included; a failed
                    // device question keeps whatever was already known.
                    if (daemon)
                        forget();
                    return;
                }
                if (daemon) {
                    answered_ = true;
                    applyDaemon(reply.value());
                } else {
                    applyDevice(reply.value());
                }
            });
}

void UPowerStatus::applyDaemon(const QVariantMap& properties)
{
    if (const auto it = properties.find(QStringLiteral("OnBattery")); it != properties.end())
        onBattery_ = it->toBool();
    // changed is emitted even when none of the keys were present.
    emit changed();
}

void UPowerStatus::applyDevice(const QVariantMap& properties)
{
    if (const auto it = properties.find(QStringLiteral("State")); it != properties.end())
        state_ = it->toUInt();
    if (const auto it = properties.find(QStringLiteral("Percentage")); it != properties.end())
        percentage_ = it->toDouble();
    if (const auto it = properties.find(QStringLiteral("IsPresent")); it != properties.end())
        present_ = it->toBool();
    emit changed();
}

void UPowerStatus::forget()
{
    // Bumping the generation makes every answer still in flight stale.
    ++generation_;
    answered_ = false;
    onBattery_.reset();
    state_.reset();
    percentage_.reset();
    present_.reset();
    emit changed();
}

} // namespace platform
