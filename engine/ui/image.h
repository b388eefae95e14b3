#pragma once

#include "engine/assets/sprite.h"
#include "engine/ui/graphic.h"

namespace Engine {

// A coloured rectangle, optionally showing a sprite tinted by the colour. With
// `preserveAspect` the window draws the sprite at its aspect ratio, centred in the rectangle;
// the rectangle itself (and what pointers hit) stays as laid out.
class Image : public Graphic {
public:
    // The sprite is an asset that outlives the scene; null shows the plain colour.
    [[nodiscard]] Engine::Sprite* Sprite() const { return sprite; }
    void SetSprite(Engine::Sprite* value) {
        sprite = value;
        LooksChanged();
    }
    [[nodiscard]] bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) {
        preserveAspect = value;
        LooksChanged();
    }

    void Reflect(Reflector& reflector) override;

private:
    Engine::Sprite* sprite = nullptr;
    bool preserveAspect = false;
};

}  // namespace Engine
