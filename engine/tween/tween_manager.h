#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/tween.h"

namespace Engine {

class Runtime;

// Runs value animations on game time. Each frame, after Update (the AfterUpdate hook), every
// tween made in an earlier frame advances by that frame's game time, so on the virtual clock
// a tween of D seconds made in frame n reaches its end value in frame n + 60 D exactly.
// Positions are computed from the elapsed ticks, never from summed floats, so endless loops
// do not drift. The animated value's owner must outlive its tweens or kill them first. A
// setter or callback that throws is reported to the log and its tween is killed. Bind one
// per runtime in the container; main thread only.
class TweenManager {
public:
    explicit TweenManager(Runtime& runtime);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // Animates from the value `getter` reads now to `to` over `duration` seconds.
    [[nodiscard]] Tween To(const std::function<float()>& getter, std::function<void(float)> setter,
                           float to, float duration);
    [[nodiscard]] Tween FromTo(std::function<void(float)> setter, float from, float to,
                               float duration);

    [[nodiscard]] std::size_t ActiveCount() const;

private:
    struct Core;
    std::shared_ptr<Core> core;
};

}  // namespace Engine
