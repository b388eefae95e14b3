#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Larkspur::Platform::Desktop {

// What the desktop says about its scale, from the most to the least deliberate.
struct DesktopScaleHints {
    std::optional<double> option;     // --scale: the user's own choice, taken as it is
    std::string gdkScale;             // GDK_SCALE: the desktop's whole-number scale
    std::optional<double> xftDpi;     // Xft.dpi in the X resources: what fonts are drawn at
    std::optional<double> screenDpi;  // the X screen's pixels over its size in millimetres
};

// The window's scale against its size at 96 dots per inch (450x800): --scale as given; else
// GDK_SCALE when it is a whole number from 1 to 8; else the first dots per inch known, over
// 96, to the nearest quarter (a 100 dpi screen stays at 1) and from 1 to 4 (a desktop's own
// scale never shrinks the phone below its size at 1; beyond 4 no display is that dense).
[[nodiscard]] double ChooseScale(const DesktopScaleHints& hints);

// Xft.dpi's value in an X resource string ("Xft.dpi:\t192\n..."); none when it is absent or
// not a positive number.
[[nodiscard]] std::optional<double> XftDpiOf(std::string_view resources);

// The hints of the X display the window opens on: GDK_SCALE, the root window's resources and
// the screen's size (through Xlib, on a connection of its own that is closed again). Only the
// X11 video driver has them; on others only the option and GDK_SCALE count.
[[nodiscard]] DesktopScaleHints ReadDesktopScale(std::optional<double> option,
                                                 std::string_view videoDriver);

}  // namespace Larkspur::Platform::Desktop
