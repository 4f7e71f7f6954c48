#pragma once

#include "platform/PowerStatus.h"

#include <QString>

namespace platform {

// The power supplies the kernel lists under /sys/class/power_supply, one folder each. Adapters
// ("Mains", "USB") report "online"; the computer's own batteries report "capacity" and "status".
// Batteries of attached devices (a mouse, a headset: "scope" is "Device") are not the computer's
// and are left out. Several batteries count as one: their capacities weighted by how much each
// holds when full, or averaged when they do not say. Files that are missing or unreadable leave
// their part unknown.
PowerStatus readPowerSupplyFolder(const QString& root = QStringLiteral("/sys/class/power_supply"));

} // namespace platform
