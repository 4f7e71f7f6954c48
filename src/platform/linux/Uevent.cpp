/*
 * Parses one kernel device-event datagram. It splits the datagram at NUL bytes, takes the action
 * and device path from the header around its first '@', and picks SUBSYSTEM from the remaining
 * fields; when several match, the last one wins.
 */
#include "platform/linux/Uevent.h"

#include <QList>

namespace platform {

std::optional<Uevent> parseUevent(const QByteArray& datagram)
{
    const QList<QByteArray> fields = datagram.split('\0');
    const QByteArray& header = fields.first();
    const qsizetype at = header.indexOf('@');
    // "libudev" has no '@', so at is -1; "@/x" gives at 0; both are rejected.
    if (at <= 0 || !header.mid(at + 1).startsWith('/'))
        return std::nullopt;
    Uevent event;
    event.action = header.left(at);
    event.devicePath = header.mid(at + 1);
    static const QByteArray SubsystemKey = QByteArrayLiteral("SUBSYSTEM=");
    for (qsizetype i = 1; i < fields.size(); ++i)
        if (fields[i].startsWith(SubsystemKey))
            event.subsystem = fields[i].mid(SubsystemKey.size());
    return event;
}

} // namespace platform
