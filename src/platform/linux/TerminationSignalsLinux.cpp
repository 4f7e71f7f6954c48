#include "platform/TerminationSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform {
namespace {
// A signal handler may only set a flag and write to a descriptor: these statics carry the request
// from it to the event loop, and from there to the handler the program registered last.
int signalSocket[2] = {-1, -1};
std::atomic<bool> requestPending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler needs a flag without a lock");
std::function<void()> requestHandler;
QSocketNotifier* requestNotifier = nullptr;

// One byte wakes the event loop for any number of signals: while a request waits for the loop,
// later signals only find the flag set. The write never waits either: a socket too full to take
// the byte already holds one that the loop has yet to read. A handler that blocked here would stop
// the very loop that empties the socket, for good.
void forwardSignal(int)
{
    const int savedErrno = errno;
    if (!requestPending.exchange(true)) {
        const char byte = 1;
        [[maybe_unused]] const auto sent = ::send(signalSocket[0], &byte, 1, MSG_DONTWAIT | MSG_NOSIGNAL);
    }
    errno = savedErrno;
}

void takeRequests()
{
    // The socket is emptied before the flag goes down: a signal after that leaves a byte of its
    // own and wakes the loop again, and one in between is answered by the call below. Lowering
    // the flag first would let such a signal's byte be emptied with the rest while the flag stays
    // up, and every later signal would find it up and stay silent.
    char bytes[64];
    while (::recv(signalSocket[1], bytes, sizeof bytes, MSG_DONTWAIT) > 0) {
    }
    requestPending.store(false);
    if (requestHandler)
        requestHandler();
}
} // namespace

void catchTerminationSignals()
{
    if (signalSocket[0] >= 0)
        return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, signalSocket) != 0)
        return;
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void onTerminationRequest(std::function<void()> handler)
{
    catchTerminationSignals();
    requestHandler = std::move(handler);
    if (requestNotifier || signalSocket[1] < 0 || !QCoreApplication::instance())
        return;
    requestNotifier =
        new QSocketNotifier(signalSocket[1], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(requestNotifier, &QSocketNotifier::activated, requestNotifier, takeRequests);
    QObject::connect(requestNotifier, &QObject::destroyed, [] { requestNotifier = nullptr; });
}

} // namespace platform
