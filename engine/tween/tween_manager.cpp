/*
 * Keeps the running tweens in a shared core and steps them from a frame hook. FromTo adds a state
 * to the list and returns a handle to that same state, so the next step sees a kill made through
 * the handle. Each step measures the game ticks passed since the one before, advances the live
 * tweens and then removes the dead ones.
 */
#include "engine/tween/tween_manager.h"

#include <algorithm>

#include "engine/core/exceptions.h"
#include "engine/runtime/runtime.h"

namespace Engine {

struct TweenManager::Core {
    explicit Core(Time& t) : time(t), lastTicks(t.GameTicks()) {}

    void Step() {
        const Ticks now = time.GameTicks();
        const Ticks delta = now - lastTicks;
        lastTicks = now;
        const std::int64_t frame = time.FrameCount();
        // A snapshot: a setter or callback may create or kill tweens.
        const std::vector<std::shared_ptr<Tween::State>> snapshot = tweens;
        for (const auto& s : snapshot) {
            // The alive test skips a tween that an earlier callback in this pass killed; the frame
            // test holds back one made this frame, whose time began before it existed.
            if (s->alive && s->createdFrame < frame) {
                Advance(*s, delta);
            }
        }
        std::erase_if(tweens, [](const auto& s) { return !s->alive; });
    }

    static void Advance(Tween::State& s, Ticks delta) {
        s.elapsed += delta;
        if (s.elapsed < s.delay) {
            return;
        }
        const Ticks local = s.elapsed - s.delay;
        // Guards the division below. A zero duration finishes at once, even with endless loops.
        if (s.duration <= 0) {
            s.completedLoops = s.loops < 0 ? 1 : s.loops;
            Tween::Finish(s);
            return;
        }
        const std::int64_t loop = local / s.duration;
        if (s.loops >= 0 && loop >= s.loops) {
            s.completedLoops = s.loops;
            Tween::Finish(s);
            return;
        }
        s.completedLoops = static_cast<int>(std::min<std::int64_t>(loop, 1'000'000'000));
        float t = static_cast<float>(static_cast<double>(local % s.duration) /
                                     static_cast<double>(s.duration));
        // With a duration of 100 ticks, local 125 is loop 1 at t 0.25, which Yoyo plays backwards
        // as 0.75.
        if (s.loopType == LoopType::Yoyo && loop % 2 == 1) {
            t = 1.0f - t;
        }
        const float value = s.from + (s.to - s.from) * Evaluate(s.ease, t);
        // Stays true when the setter throws, because the assignment after it is skipped.
        bool failed = true;
        RunGuarded("tween", [&] {
            s.setter(value);
            failed = false;
        });
        if (failed) {
            s.alive = false;
        }
    }

    Time& time;
    Ticks lastTicks;
    std::vector<std::shared_ptr<Tween::State>> tweens;
};

TweenManager::TweenManager(Runtime& runtime) : core(std::make_shared<Core>(runtime.GetTime())) {
    // The hook holds the core weakly: the manager may go before the runtime or after it.
    runtime.AddHook(FrameHook::AfterUpdate, [weak = std::weak_ptr<Core>(core)] {
        // The lock also keeps the core alive if a callback destroys the manager during the step.
        if (auto c = weak.lock()) {
            c->Step();
        }
    });
}

TweenManager::~TweenManager() {
    for (const auto& s : core->tweens) {
        // Handles can outlive the manager and must then read as inactive.
        s->alive = false;
    }
}

Tween TweenManager::FromTo(std::function<void(float)> setter, float from, float to,
                           float duration) {
    auto state = std::make_shared<Tween::State>();
    state->setter = std::move(setter);
    state->from = from;
    state->to = to;
    state->duration = duration > 0 ? SecondsToTicks(duration) : 0;
    state->createdFrame = core->time.FrameCount();
    if (!state->setter) {
        // Calling an empty std::function throws, and a throwing setter ends the tween early.
        state->setter = [](float) {};
    }
    core->tweens.push_back(state);
    return Tween(std::move(state));
}

Tween TweenManager::To(const std::function<float()>& getter, std::function<void(float)> setter,
                       float to, float duration) {
    // The getter is read once, here: a delay does not postpone it.
    return FromTo(std::move(setter), getter ? getter() : 0.0f, to, duration);
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(core->tweens.begin(), core->tweens.end(),
                                                  [](const auto& s) { return s->alive; }));
}

}  // namespace Engine
