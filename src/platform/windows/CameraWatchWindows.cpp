#include "platform/CameraWatch.h"

namespace platform {

// Qt's media backends on Windows are not GStreamer: there is nothing to turn off.
void turnOffCameraWatch() {}

} // namespace platform
