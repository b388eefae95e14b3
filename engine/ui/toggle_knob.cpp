/*
 * Polls the toggle in every update instead of listening to it, and compares its state with
 * `shownOn`. A difference starts a slide, which Update moves on through Show until Stand puts the
 * knob at its end. OnEnable clears `standing`, so the next update with a toggle places the knob at
 * once.
 */
#include "engine/ui/toggle_knob.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/tween/ease.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

namespace Engine {

void ToggleKnob::Show(Vector2 position, bool on) {
    if (auto* rect = GetComponent<RectTransform>()) {
        rect->SetAnchoredPosition(position);
    }
    if (auto* graphic = GetComponent<Graphic>()) {
        graphic->SetColor(on ? onColor : offColor);
    }
}

void ToggleKnob::Stand(bool on) {
    shownOn = on;
    sliding = false;
    Show(on ? onPosition : offPosition, on);
}

void ToggleKnob::OnEnable() {
    Component::OnEnable();
    standing = false;
    if (toggle != nullptr) {
        Stand(toggle->IsOn());
    }
}

void ToggleKnob::Update() {
    Component::Update();
    if (toggle == nullptr) {
        return;
    }
    const bool on = toggle->IsOn();
    if (!standing) {
        // The state may have been set by a Start after this knob showed.
        standing = true;
        Stand(on);
        return;
    }
    const Ticks now = GetRuntime().GetTime().GameTicks();
    if (on != shownOn) {
        // Set as the slide begins, not as it ends, so that one change starts one slide and a flip
        // back is seen as a new change.
        shownOn = on;
        sliding = true;
        slideStart = now;
        auto* rect = GetComponent<RectTransform>();
        slideFrom = rect != nullptr ? rect->AnchoredPosition() : Vector2{};
    }
    if (!sliding) {
        return;
    }
    const Ticks length = SecondsToTicks(std::max(duration, 0.0f));
    const Vector2 to = on ? onPosition : offPosition;
    // Also takes a length of zero ticks: 0 >= 0 holds in the very update that began the slide, so
    // the division below never has a zero divisor.
    if (now - slideStart >= length) {
        Stand(on);
        return;
    }
    const float t = Evaluate(
        Ease::OutCubic,
        static_cast<float>(static_cast<double>(now - slideStart) / static_cast<double>(length)));
    // Only the position is blended; the colour is already that of the new state from the slide's
    // first step.
    Show(slideFrom + (to - slideFrom) * t, on);
}

void ToggleKnob::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("toggle", toggle);
    reflector.Field("offPosition", offPosition);
    reflector.Field("onPosition", onPosition);
    reflector.Field("offColor", offColor);
    reflector.Field("onColor", onColor);
    reflector.Field("duration", duration);
}

}  // namespace Engine
