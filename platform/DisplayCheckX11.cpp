// Kept apart: Xlib's macros (None, Bool, Status, ...) clash with Qt's names.
#include "platform/DisplayCheck.h"

#include <X11/Xlib.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {
bool isSet(const char *name)
{
    const char *value = std::getenv(name);
    return value && *value;
}

// Whether Qt will take X11: QT_QPA_PLATFORM names xcb first (with or without
// options), or names nothing and there is no Wayland session to prefer.
bool willUseX11()
{
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform) {
        const std::string_view first = std::string_view(platform).substr(0, std::strcspn(platform, ":;"));
        return first == "xcb";
    }
    return !isSet("WAYLAND_DISPLAY");
}
} // namespace

std::string missingDisplay()
{
    // Another platform (offscreen, a VNC server, Wayland, ...) needs no X display.
    if (!willUseX11())
        return {};
    if (!isSet("DISPLAY"))
        return "DISPLAY is not set";
    if (Display *display = XOpenDisplay(nullptr)) {
        XCloseDisplay(display);
        return {};
    }
    return std::string("cannot open display ") + std::getenv("DISPLAY");
}

// Qt's X11 plugin and fontconfig's fonts serve as they are.
void chooseDisplayOptions(int, char **) {}
void chooseDisplayFont() {}
