#include "platform/linux/PowerSupplyUevents.h"

#include "platform/linux/Uevent.h"

#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <linux/netlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {
// The multicast group on which the kernel itself sends (udev re-sends on another).
constexpr unsigned KernelGroup = 1;
// A device event holds at most a few kilobytes of variables.
constexpr std::size_t LargestMessage = 8192;
} // namespace

PowerSupplyUevents::PowerSupplyUevents(QObject* parent) : QObject(parent)
{
    handle_ = ::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_KOBJECT_UEVENT);
    if (handle_ < 0)
        return;
    sockaddr_nl address{};
    address.nl_family = AF_NETLINK;
    address.nl_groups = KernelGroup;
    if (::bind(handle_, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(handle_);
        handle_ = -1;
        return;
    }
    notifier_ = new QSocketNotifier(handle_, QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &PowerSupplyUevents::receive);
}

PowerSupplyUevents::~PowerSupplyUevents()
{
    if (handle_ >= 0)
        ::close(handle_);
}

void PowerSupplyUevents::receive()
{
    // Everything waiting is read at once, and a burst of events is announced once.
    bool powerSupply = false;
    std::array<char, LargestMessage> buffer;
    for (;;) {
        sockaddr_nl sender{};
        socklen_t senderSize = sizeof sender;
        const ssize_t got = ::recvfrom(handle_, buffer.data(), buffer.size(), 0,
                                       reinterpret_cast<sockaddr*>(&sender), &senderSize);
        if (got < 0) {
            if (errno == EINTR)
                continue;
            // The kernel dropped messages it could not queue: one of them may have been ours.
            if (errno == ENOBUFS) {
                powerSupply = true;
                continue;
            }
            break;
        }
        // Only the kernel speaks for the devices; any other sender is not listened to.
        if (sender.nl_pid != 0)
            continue;
        const std::optional<Uevent> event = parseUevent(QByteArray(buffer.data(), got));
        if (event && event->subsystem == "power_supply")
            powerSupply = true;
    }
    if (powerSupply)
        emit changed();
}

} // namespace platform
