/*
 * Edits and ends one animation through its shared state, which the manager steps. The setters
 * return the handle so calls chain, and do nothing on an empty one.
 */
#include "engine/tween/tween.h"

#include "engine/core/exceptions.h"

namespace Engine {

Tween& Tween::SetEase(Ease ease) {
    if (state) {
        state->ease = ease;
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state) {
        state->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        state->loopType = type;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (state) {
        state->delay = seconds > 0 ? SecondsToTicks(seconds) : 0;
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state) {
        state->onComplete = std::move(callback);
    }
    return *this;
}

void Tween::Finish(State& s) {
    // Where the last loop ends: Yoyo with an even count comes back to the start.
    const bool backAtStart = s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0;
    // Yoyo with 2 loops ends at from, with 3 at to; endless loops count as ending at to.
    const float end = backAtStart ? s.from : s.to;
    // Cleared before the callbacks run, so a Kill from inside either returns at once and cannot
    // finish twice.
    s.alive = false;
    RunGuarded("tween", [&] { s.setter(end); });
    if (s.onComplete) {
        RunGuarded("tween completion", s.onComplete);
    }
}

void Tween::Kill(bool complete) {
    if (!state || !state->alive) {
        return;
    }
    if (complete) {
        Finish(*state);
    }
    // Only marks the state; the manager's step removes it from the list.
    state->alive = false;
}

bool Tween::IsActive() const {
    return state && state->alive;
}

int Tween::CompletedLoops() const {
    return state ? state->completedLoops : 0;
}

}  // namespace Engine
