#pragma once

#include "engine/core/math.h"
#include "engine/scene/component.h"

namespace Engine {
class Image;
class RectTransform;
}  // namespace Engine

namespace Larkspur::Layout {

// Sizes an image, and the frame that holds it (its parent rectangle), to fit a fixed box while
// keeping the picture's aspect ratio: the side that limits gets the box's length, the other
// follows the aspect. Fits each time it is enabled while onEnable is set, and on SetAutoSize.
class ImageAutoFit : public Engine::Component {
public:
    // Fits now. An image without a sprite, or with a sprite of no width or height, has no
    // aspect to keep: the sizes stay as they are and a warning names the object. Without a
    // parent rectangle only the image's own rectangle is sized.
    void SetAutoSize();

    // The size SetAutoSize gives for a picture of w by h pixels, for a box of the given size.
    [[nodiscard]] static Engine::Vector2 FittedSize(float pictureWidth, float pictureHeight,
                                                    float neededWidth, float neededHeight);

    float neededWidth = 456;
    float neededHeight = 266;
    bool onEnable = true;

    void Reflect(Engine::Reflector& reflector) override;

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::RectTransform* rectTransform = nullptr;
    Engine::RectTransform* parent = nullptr;
    Engine::Image* image = nullptr;
};

}  // namespace Larkspur::Layout
