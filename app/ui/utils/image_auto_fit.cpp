/*
 * Works out the largest size with the picture's proportions that fits the needed box, then applies
 * it to the image's rectangle and its parent's. Awake gathers the components SetAutoSize works on,
 * and the arithmetic sits apart in FittedSize, which reads no member.
 */
#include "app/ui/utils/image_auto_fit.h"

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace Larkspur::Layout {

void ImageAutoFit::Awake() {
    Component::Awake();
    rectTransform = GetComponent<Engine::RectTransform>();
    // The parent is looked up once, here; if the object later moves under another parent,
    // SetAutoSize still sizes the rectangle found at this point.
    parent = Object().Parent() != nullptr ? Object().Parent()->GetComponent<Engine::RectTransform>()
                                          : nullptr;
    image = GetComponent<Engine::Image>();
}

void ImageAutoFit::OnEnable() {
    Component::OnEnable();
    if (onEnable) {
        SetAutoSize();
    }
}

Engine::Vector2 ImageAutoFit::FittedSize(float pictureWidth, float pictureHeight, float neededWidth,
                                         float neededHeight) {
    // Height over width, so a height divided by it gives a width. In a 456 by 266 box, a 1000 by
    // 500 picture has aspect 0.5 and would need a width of 532, too wide, so it becomes 456 by
    // 228; a 500 by 500 picture needs only 266 and becomes 266 by 266.
    const float aspect = pictureHeight / pictureWidth;
    const float widthAtFullHeight = neededHeight / aspect;
    if (widthAtFullHeight > neededWidth) {
        return {neededWidth, aspect * neededWidth};
    }
    return {widthAtFullHeight, neededHeight};
}

void ImageAutoFit::SetAutoSize() {
    const Engine::Sprite* sprite = image != nullptr ? image->Sprite() : nullptr;
    // Both pixel sizes must be above zero, because FittedSize divides by the width and then by the
    // aspect, which is zero when the height is.
    if (rectTransform == nullptr || sprite == nullptr || sprite->PixelWidth() <= 0 ||
        sprite->PixelHeight() <= 0) {
        GetRuntime().GetLog().Warning("ImageAutoFit on " + Object().Path() +
                                      " has no rectangle or no picture to fit");
        return;
    }
    const Engine::Vector2 size =
        FittedSize(static_cast<float>(sprite->PixelWidth()),
                   static_cast<float>(sprite->PixelHeight()), neededWidth, neededHeight);
    rectTransform->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, size.x);
    rectTransform->SetSizeWithCurrentAnchors(Engine::Axis::Vertical, size.y);
    if (parent != nullptr) {
        parent->SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, size.x);
        parent->SetSizeWithCurrentAnchors(Engine::Axis::Vertical, size.y);
    }
}

void ImageAutoFit::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("neededWidth", neededWidth);
    reflector.Field("neededHeight", neededHeight);
    reflector.Field("onEnable", onEnable);
    reflector.Op("SetAutoSize", [this] { SetAutoSize(); });
}

}  // namespace Larkspur::Layout
