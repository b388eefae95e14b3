#pragma once

#include "engine/tween/tween_manager.h"
#include "engine/ui/graphic.h"

namespace Engine {

// Animates a graphic's alpha (an image's, a text's) from its current value to `to` over
// `duration` seconds of game time. The graphic must outlive the tween or kill it first.
[[nodiscard]] inline Tween TweenAlpha(TweenManager& tweens, Graphic& graphic, float to,
                                      float duration) {
    return tweens.To([&graphic] { return graphic.Alpha(); },
                     [&graphic](float a) { graphic.SetAlpha(a); }, to, duration);
}

}  // namespace Engine
