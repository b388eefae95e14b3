#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

class RectTransform;

// Something drawn in its object's rectangle: a colour (alpha included) and whether pointers
// stop at it. The event system hits the topmost enabled raycast target on an active object;
// children draw over their parent, later siblings over earlier ones. Main thread only.
class Graphic : public Component {
public:
    [[nodiscard]] Engine::Color Color() const { return color; }
    void SetColor(Engine::Color value) {
        color = value;
        LooksChanged();
    }
    [[nodiscard]] float Alpha() const { return color.a; }
    void SetAlpha(float alpha) {
        color.a = alpha;
        LooksChanged();
    }

    [[nodiscard]] bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }

    // The rectangle on the same object, or null (a graphic without one is never hit).
    [[nodiscard]] RectTransform* GetRectTransform() const;

    void Reflect(Reflector& reflector) override;

protected:
    Engine::Color color;
    bool raycastTarget = true;
};

}  // namespace Engine
