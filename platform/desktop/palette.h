#pragma once

#include "engine/core/math.h"

namespace Larkspur::Platform::Desktop {

// The window's own colours (overlays, the bars beside a wide window), taken from the app's
// art so that what the window adds looks like the app: the larkspur violet, the amber of the
// pictures, a night ink and paper.
namespace Palette {
inline constexpr Engine::Color Ink{0.055f, 0.071f, 0.180f, 1};
inline constexpr Engine::Color InkSoft{0.110f, 0.133f, 0.306f, 1};
inline constexpr Engine::Color Violet{0.424f, 0.376f, 0.839f, 1};
inline constexpr Engine::Color Amber{0.980f, 0.690f, 0.204f, 1};
inline constexpr Engine::Color Paper{0.980f, 0.980f, 0.980f, 1};
inline constexpr Engine::Color Muted{0.55f, 0.57f, 0.66f, 1};
inline constexpr Engine::Color Scrim{0, 0, 0, 0.55f};
}  // namespace Palette

}  // namespace Larkspur::Platform::Desktop
