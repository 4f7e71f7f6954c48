#include "platform/AudioSinkClock.h"

namespace platform {

// Qt's media backends on Windows are not GStreamer: there is nothing to change.
AudioSinkClock::AudioSinkClock() = default;
AudioSinkClock::~AudioSinkClock() = default;

} // namespace platform
