#pragma once

#include <functional>

namespace platform {

// Catches the requests of the desktop session or another process to end the program (SIGTERM,
// SIGINT, SIGHUP on Linux) from now on, instead of letting them kill it. Call first thing in
// main: a request that comes before there is a handler waits for one. Any number of signals in
// a burst is one request, and catching them never blocks the program.
void catchTerminationSignals();

// Calls the handler on the user-interface thread when such a request comes (catching the signals
// first, if that was not done yet). Call after the application exists; a later call replaces the
// handler, and an empty one ignores the requests.
void onTerminationRequest(std::function<void()> handler);

} // namespace platform
