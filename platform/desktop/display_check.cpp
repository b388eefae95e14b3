/*
 * Reads the display variables of the environment and words what is absent as one line for the
 * user; an empty string lets the start go on. The second check also takes the name of the driver
 * SDL settled on.
 */
#include "platform/desktop/display_check.h"

#include <cstdlib>

namespace Larkspur::Platform::Desktop {
namespace {

bool IsSet(const char* name) {
    // A variable set to nothing, as `DISPLAY=` leaves it, counts as unset.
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

std::string UnreachableDisplayReason(std::string_view videoDriver) {
    if (IsSet("SDL_VIDEODRIVER") || videoDriver == "x11" || videoDriver == "wayland") {
        return {};
    }
    // DISPLAY picks the wording: with a value the X server is named, without one Wayland is.
    const char* display = std::getenv("DISPLAY");
    return std::string("no display to open the window on (") +
           (display != nullptr && display[0] != '\0'
                ? "no X server answers at DISPLAY=" + std::string(display)
                : std::string("no Wayland compositor answers")) +
           "); run larkspur --headless to use the app without a window";
}

}  // namespace Larkspur::Platform::Desktop
