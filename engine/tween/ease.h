#pragma once

namespace Engine {

// The usual easing curves (after Robert Penner's equations). Every curve maps 0 to 0 and 1
// to 1; Back and Elastic overshoot in between.
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The eased progress for a linear progress t in [0, 1].
[[nodiscard]] float Evaluate(Ease ease, float t);

}  // namespace Engine
