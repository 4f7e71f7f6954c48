#pragma once

namespace platform {

// The desktop widget and the pop-up place themselves and stay on top, which a Wayland session
// does not let a program do; its X server for older programs (XWayland) does. So under Wayland
// the program asks Qt for X11, unless the user chose a platform (QT_QPA_PLATFORM) or there is no
// X server to ask (no DISPLAY). Call before the application object is built. True when it chose.
bool preferX11UnderWayland();

} // namespace platform
