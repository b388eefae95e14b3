#include "platform/desktop/display_check.h"

#include <cstdlib>

namespace Larkspur::Platform::Desktop {
namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

}  // namespace

std::string MissingDisplayReason() {
    // A chosen video driver (dummy, offscreen, kmsdrm) needs neither variable.
    if (IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY") || IsSet("SDL_VIDEODRIVER")) {
        return {};
    }
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are not set); "
           "run larkspur --headless to use the app without a window";
}

}  // namespace Larkspur::Platform::Desktop
