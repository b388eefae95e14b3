#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/services/ad_sdk.h"

namespace Larkspur::Platform {

// The calls of the ad SDK that the simulated network counts, per format, so that a test can
// see how many requests reached the network (two ShowBanner calls of the app that reach it
// once). Which ones a format has: the banner is created, coloured, shown and hidden; a
// full-screen format is loaded, asked whether it is ready, and shown.
enum class SdkCall { Create, Color, Show, Hide, Load, Ready };

// The call a console word names for a format ("show", "load", ...); nullopt when the format
// has no such call.
[[nodiscard]] std::optional<SdkCall> SdkCallNamed(Engine::AdFormat format, std::string_view word);
// The words of the calls a format has, for messages ("load, ready, show").
[[nodiscard]] std::string SdkCallWords(Engine::AdFormat format);

}  // namespace Larkspur::Platform
