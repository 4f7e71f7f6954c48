#pragma once

#include <functional>

namespace platform {

// Calls the handler on the user-interface thread when the desktop session or another process asks
// the program to end (SIGTERM, SIGINT, SIGHUP on Linux). Call after the application exists; a
// later call replaces the handler, and an empty one ignores the requests.
void onTerminationRequest(std::function<void()> handler);

} // namespace platform
