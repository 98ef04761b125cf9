// Kept apart: Xlib's macros (None, Bool, Status, ...) clash with Qt's names.
#include "platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace {
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}
} // namespace

std::string missingDisplay()
{
    // An explicit platform (offscreen, a VNC server, ...) or Wayland needs no X display.
    if (isSet("QT_QPA_PLATFORM") || isSet("WAYLAND_DISPLAY"))
        return {};
    if (!isSet("DISPLAY"))
        return "DISPLAY is not set";
    if (Display *display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return {};
    }
    return std::string("cannot open display ") + std::getenv("DISPLAY");
}
