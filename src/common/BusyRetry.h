#pragma once

#include "platform/SharedFile.h"

#include <functional>

// Other processes hold a shared file only for the moment of one whole read or write, so a busy
// file is tried again, a bounded number of times, before the caller gives up.

inline constexpr int BusyAttempts = 300;

// Runs the attempt until it is no longer Busy, at most BusyAttempts times, with a random pause
// of 0 to 9 ms between attempts (a pause of 0 only yields the processor). The result is the last
// attempt's: Busy when every attempt found the file busy.
platform::FileAccess RetryWhileBusy(const std::function<platform::FileAccess()>& attempt);
