#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/time/clock.h"

namespace Engine {

class Toggle;

// The knob of a switch: it stands at `offPosition` while its `toggle` is off and at
// `onPosition` while it is on (anchored positions of the knob's rectangle), and its graphic
// takes `offColor` or `onColor`, so the state reads from the knob's place and look as well as
// from the track's fill. Whenever the state changes, however it changed (a click, code, a
// quiet SetIsOnWithoutNotify), the knob slides to its new place over `duration` seconds of game
// time with an ease-out, from wherever it is, so a toggle flipped back mid-way turns around.
// When the knob shows (enabled on an active object), and in its first update after that, it
// stands where the state says without a slide: a screen never opens with a switch in motion.
// Main thread only.
class ToggleKnob : public Component {
public:
    [[nodiscard]] Toggle* Target() const { return toggle; }
    void SetTarget(Toggle* value) { toggle = value; }
    void SetPositions(Vector2 off, Vector2 on) {
        offPosition = off;
        onPosition = on;
    }
    void SetColors(Color off, Color on) {
        offColor = off;
        onColor = on;
    }
    [[nodiscard]] bool IsSliding() const { return sliding; }

    void Reflect(Reflector& reflector) override;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Stand(bool on);
    void Show(Vector2 position, bool on);

    Toggle* toggle = nullptr;
    Vector2 offPosition;
    Vector2 onPosition;
    Color offColor;
    Color onColor;
    float duration = 0.15f;

    bool standing = false;  // placed since it showed
    bool shownOn = false;
    bool sliding = false;
    Ticks slideStart = 0;
    Vector2 slideFrom;
};

}  // namespace Engine
