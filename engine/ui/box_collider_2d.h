#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {

// An axis-aligned box for the UI's overlap helpers: `size` in canvas units, centred on the
// pivot of its object's rectangle moved by `offset` (also canvas units). Without a rectangle
// on its object the box is centred at `offset` in screen pixels, unscaled.
class BoxCollider2D : public Component {
public:
    [[nodiscard]] Vector2 Size() const { return size; }
    void SetSize(Vector2 value) { size = value; }
    [[nodiscard]] Vector2 Offset() const { return offset; }
    void SetOffset(Vector2 value) { offset = value; }

    // The box in screen pixels.
    [[nodiscard]] Rect WorldRect() const;

    void Reflect(Reflector& reflector) override;

private:
    Vector2 size{1, 1};
    Vector2 offset;
};

}  // namespace Engine
