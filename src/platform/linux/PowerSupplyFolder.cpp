/*
 * readPowerSupplyFolder reads each supply folder under the root once: batteries give their status
 * and percentage, other supplies their online flag. From these it decides whether mains power
 * feeds the computer, and combines the batteries into one percentage, weighted by their full
 * capacity where every battery reports one.
 */
#include "platform/linux/PowerSupplyFolder.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>
#include <optional>

namespace platform {
namespace {

// The kernel's attribute files hold one short line each.
std::optional<QString> readAttribute(const QDir& supply, const QString& name)
{
    QFile file(supply.filePath(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // At most 256 bytes are read; a missing or unreadable attribute gives nothing.
    return QString::fromLatin1(file.read(256)).trimmed();
}

std::optional<qint64> readNumber(const QDir& supply, const QString& name)
{
    const std::optional<QString> text = readAttribute(supply, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

struct Battery {
    double percent = 0;
    std::optional<qint64> full; // what it holds when full, for weighing several batteries
};

std::optional<Battery> readBattery(const QDir& supply)
{
    // A battery without a present attribute counts as present.
    if (readNumber(supply, QStringLiteral("present")).value_or(1) == 0)
        return std::nullopt;
    Battery battery;
    battery.full = readNumber(supply, QStringLiteral("energy_full"));
    std::optional<qint64> now = readNumber(supply, QStringLiteral("energy_now"));
    // Energy and charge readings are never mixed: without energy_full, both full and now come from
    // the charge files.
    if (!battery.full) {
        battery.full = readNumber(supply, QStringLiteral("charge_full"));
        now = readNumber(supply, QStringLiteral("charge_now"));
    }
    if (battery.full && *battery.full <= 0)
        battery.full.reset();
    // capacity wins; otherwise now over full is used, so energy_now 30000 of energy_full 60000
    // gives 50. With neither, the battery is not counted.
    if (const std::optional<qint64> capacity = readNumber(supply, QStringLiteral("capacity")))
        battery.percent = static_cast<double>(std::clamp<qint64>(*capacity, 0, 100));
    else if (battery.full && now)
        battery.percent =
            std::clamp(100.0 * static_cast<double>(*now) / static_cast<double>(*battery.full), 0.0, 100.0);
    else
        return std::nullopt;
    return battery;
}

quint8 combinedPercent(const QList<Battery>& batteries)
{
    if (batteries.isEmpty())
        return PowerUnknown;
    // Example: 100% of 20 and 50% of 80 give 60; if either lacks a full value, the plain mean, 75,
    // is taken.
    const bool weighed =
        std::all_of(batteries.begin(), batteries.end(), [](const Battery& b) { return b.full.has_value(); });
    double sum = 0;
    double weights = 0;
    for (const Battery& battery : batteries) {
        const double weight = weighed ? static_cast<double>(*battery.full) : 1.0;
        sum += battery.percent * weight;
        weights += weight;
    }
    return static_cast<quint8>(std::lround(std::clamp(sum / weights, 0.0, 100.0)));
}

} // namespace

PowerStatus readPowerSupplyFolder(const QString& root)
{
    bool adapterOnline = false;
    bool adapterOffline = false;
    bool discharging = false;
    bool fed = false; // a battery that is charging, full or held: power comes from outside
    QList<Battery> batteries;

    const QDir folder(root);
    for (const QString& name : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir supply(folder.filePath(name));
        // Supplies whose scope is Device are left out of both the mains decision and the
        // percentage.
        if (readAttribute(supply, QStringLiteral("scope")).value_or(QString()) == QLatin1String("Device"))
            continue;
        // A supply that is no battery and has no readable online number is ignored.
        const QString type = readAttribute(supply, QStringLiteral("type")).value_or(QString());
        if (type == QLatin1String("Battery")) {
            const QString status = readAttribute(supply, QStringLiteral("status")).value_or(QString());
            if (status == QLatin1String("Discharging"))
                discharging = true;
            else if (status == QLatin1String("Charging") || status == QLatin1String("Full") ||
                     status == QLatin1String("Not charging"))
                fed = true;
            if (const std::optional<Battery> battery = readBattery(supply))
                batteries.append(*battery);
        } else if (const std::optional<qint64> online = readNumber(supply, QStringLiteral("online"))) {
            (*online != 0 ? adapterOnline : adapterOffline) = true;
        }
    }

    // An online adapter sets mains to 1; otherwise a discharging battery or an offline adapter
    // gives 0, a fed battery alone gives 1, and with none of these mains stays as PowerStatus
    // starts it.
    PowerStatus status;
    if (adapterOnline)
        status.mains = 1;
    else if (discharging || adapterOffline)
        status.mains = 0;
    else if (fed)
        status.mains = 1;
    status.batteryPercent = combinedPercent(batteries);
    return status;
}

} // namespace platform
