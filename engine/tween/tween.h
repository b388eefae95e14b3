#pragma once

#include <functional>
#include <memory>

#include "engine/time/clock.h"
#include "engine/tween/ease.h"

namespace Engine {

// How a looping tween starts its next loop: from the start value again, or backwards.
enum class LoopType { Restart, Yoyo };

class TweenManager;

// A handle to a running value animation. Copies refer to the same animation; the handle
// outlives the animation safely (an empty, finished or killed handle ignores every call).
// Settings are meant to be made right after the tween is created, before its first step.
// Main thread only.
class Tween {
public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // loops: how many times it plays; -1 (or any negative) plays endlessly; 0 counts as 1.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // Seconds of game time before it starts moving the value.
    Tween& SetDelay(float seconds);
    // Runs once when the last loop ends, or when killed with `complete`.
    Tween& OnComplete(std::function<void()> callback);

    // Stops the animation. Without `complete` the value stays where it is; with it the value
    // jumps to where the last loop would end and the completion callback runs.
    void Kill(bool complete = false);
    // Created and neither finished nor killed.
    [[nodiscard]] bool IsActive() const;
    [[nodiscard]] int CompletedLoops() const;
    [[nodiscard]] explicit operator bool() const { return static_cast<bool>(state); }

private:
    friend class TweenManager;
    struct State {
        std::function<void(float)> setter;
        float from = 0;
        float to = 0;
        Ticks duration = 0;
        Ticks delay = 0;
        Ticks elapsed = 0;
        std::int64_t createdFrame = 0;
        Ease ease = Ease::Linear;
        int loops = 1;
        LoopType loopType = LoopType::Restart;
        int completedLoops = 0;
        std::function<void()> onComplete;
        bool alive = true;
    };
    explicit Tween(std::shared_ptr<State> s) : state(std::move(s)) {}
    static void Finish(State& state);

    std::shared_ptr<State> state;
};

}  // namespace Engine
