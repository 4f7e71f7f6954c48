#pragma once

namespace platform {

// Qt's media backend watches for cameras that come and go from its first media player to the end
// of the process, on a thread of its own, whether or not anything is filmed. This program only
// plays sound, and one that waits all day for its next reminder keeps no thread it has no use
// for: called before the first media player is built, this keeps that watch from starting. Where
// the media backend is not GStreamer it does nothing.
void turnOffCameraWatch();

} // namespace platform
