/*
 * Gathers what the user and the desktop say about scale and settles on one factor for the window.
 * ReadDesktopScale fills the hints from the environment and, under the x11 driver, from Xlib;
 * ChooseScale then ranks them without touching the system.
 */
#include "platform/desktop/display_scale.h"

#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace Larkspur::Platform::Desktop {
namespace {

constexpr double ReferenceDpi = 96;

std::optional<double> PositiveNumber(std::string_view text) {
    // from_chars skips no blanks itself. Text after the number is ignored, so "192 dpi" gives 192.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end == text.data() || !(value > 0) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

double ChooseScale(const DesktopScaleHints& hints) {
    if (hints.option) {
        return *hints.option;
    }
    int whole = 0;
    const std::string_view gdk = hints.gdkScale;
    // The whole text must be the number: "2" gives 2, while "1.5", "2x" and "0" fall through to
    // the dots per inch.
    if (const auto [end, ec] = std::from_chars(gdk.data(), gdk.data() + gdk.size(), whole);
        ec == std::errc{} && end == gdk.data() + gdk.size() && whole >= 1 && whole <= 8) {
        return whole;
    }
    const std::optional<double> dpi = hints.xftDpi ? hints.xftDpi : hints.screenDpi;
    if (!dpi) {
        return 1;
    }
    // 144 dpi gives 6 quarters, so 1.5; 72 dpi gives 0.75, which is lifted to 1.
    return std::clamp(std::round(*dpi / ReferenceDpi * 4) / 4, 1.0, 4.0);
}

std::optional<double> XftDpiOf(std::string_view resources) {
    constexpr std::string_view Name = "Xft.dpi:";
    for (std::size_t start = 0; start < resources.size();) {
        std::size_t end = resources.find('\n', start);
        if (end == std::string_view::npos) {
            end = resources.size();
        }
        const std::string_view line = resources.substr(start, end - start);
        if (line.starts_with(Name)) {
            return PositiveNumber(line.substr(Name.size()));
        }
        start = end + 1;
    }
    return std::nullopt;
}

DesktopScaleHints ReadDesktopScale(std::optional<double> option, std::string_view videoDriver) {
    DesktopScaleHints hints;
    hints.option = option;
    if (const char* gdk = std::getenv("GDK_SCALE")) {
        hints.gdkScale = gdk;
    }
    // ChooseScale looks at nothing else once there is an option, so the X connection is spared.
    if (option || videoDriver != "x11") {
        return hints;
    }
    // SDL 2 reports no dots per inch for most X servers, and never Xft.dpi, which is where
    // desktops on X11 put their scale; Xlib reads both in a few round trips.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        return hints;
    }
    // The string belongs to the display, so it is parsed before the connection closes.
    if (const char* resources = XResourceManagerString(display)) {
        hints.xftDpi = XftDpiOf(resources);
    }
    const int screen = DefaultScreen(display);
    // A server may report a size of 0, which must not divide. 1080 pixels over 286 mm give about
    // 95.9.
    if (const int millimetres = DisplayHeightMM(display, screen); millimetres > 0) {
        hints.screenDpi = DisplayHeight(display, screen) * 25.4 / millimetres;
    }
    XCloseDisplay(display);
    return hints;
}

}  // namespace Larkspur::Platform::Desktop
