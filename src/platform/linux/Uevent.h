#pragma once

#include <QByteArray>
#include <optional>

namespace platform {

// One message of the kernel's device events: a header "action@devpath", then "KEY=value" strings,
// each ended by a NUL.
struct Uevent {
    QByteArray action;     // "add", "remove", "change", ...
    QByteArray devicePath; // below /sys, as "/devices/..."
    QByteArray subsystem;  // SUBSYSTEM, empty when the message has none
};

// The message in a datagram, or none when the datagram is not one: no header, an empty action or
// a path that does not start with "/" (udev's re-broadcasts begin with "libudev" and are none).
// A last field without its NUL is taken as it stands: in a datagram cut short its value is cut
// too, and matches nothing.
std::optional<Uevent> parseUevent(const QByteArray& datagram);

} // namespace platform
