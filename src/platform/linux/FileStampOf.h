#pragma once

#include "platform/FileStamp.h"

#include <sys/stat.h>

namespace platform {

// The stamp of a file already looked at (stat or fstat).
FileStamp fileStampOf(const struct stat& info);

} // namespace platform
