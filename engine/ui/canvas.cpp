/*
 * Folds every change of the tree, the screen and the reading direction into one revision number,
 * and derives the scale factor and the canvas area from it on demand. The size getters call
 * Refresh first, which asks Revision for the current number and recomputes only if it differs from
 * the one last computed. The layout setters just mark the layout dirty, so several changes in a
 * row cost one computation at the next read.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/ui/layout_direction.h"
#include "engine/ui/screen.h"

namespace Engine {

void Canvas::SetReferenceResolution(Vector2 value) {
    referenceResolution = value;
    MarkLayoutDirty();
}

void Canvas::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight = std::clamp(value, 0.0f, 1.0f);
    MarkLayoutDirty();
}

// A failed lookup is tried again at the next call, so a service registered later is still found;
// once found, the pointer is kept.
Screen* Canvas::FindScreen() {
    if (screen == nullptr) {
        screen = GetRuntime().Services().TryResolve<Screen>();
    }
    return screen;
}

LayoutDirection* Canvas::FindDirection() {
    if (direction == nullptr) {
        direction = GetRuntime().Services().TryResolve<LayoutDirection>();
    }
    return direction;
}

bool Canvas::RightToLeft() {
    // FindDirection fills `direction`, so it has to run before the dereference on its right.
    return FindDirection() != nullptr && direction->RightToLeft();
}

std::uint64_t Canvas::Revision() {
    // One number for every source of change: the canvas's own tree, the screen and the
    // reading direction.
    const std::uint64_t screenRevision = FindScreen() != nullptr ? screen->Revision() : 0;
    const std::uint64_t directionRevision = FindDirection() != nullptr ? direction->Revision() : 0;
    // The sources' own numbers are not returned, only compared: with ownRevision at 5, a screen
    // going from 2 to 3 gives 6, and the next call gives 6 again.
    if (screenRevision != screenRevisionSeen || directionRevision != directionRevisionSeen) {
        screenRevisionSeen = screenRevision;
        directionRevisionSeen = directionRevision;
        ++ownRevision;
    }
    revision = ownRevision;
    return revision;
}

void Canvas::Refresh() {
    const std::uint64_t current = Revision();
    if (current == computedRevision) {
        return;
    }
    computedRevision = current;
    if (screen != nullptr) {
        screenSize = {static_cast<float>(screen->Width()), static_cast<float>(screen->Height())};
    } else {
        screenSize = referenceResolution;
    }
    // A reference resolution of zero along an axis would make the scale infinite: that axis
    // then does not take part in the match.
    const float refW = referenceResolution.x > 0 ? referenceResolution.x : screenSize.x;
    const float refH = referenceResolution.y > 0 ? referenceResolution.y : screenSize.y;
    const float logW = std::log2(screenSize.x / refW);
    const float logH = std::log2(screenSize.y / refH);
    // Reflect hands out the field itself, past the setter's clamp, so the range is enforced again
    // here.
    const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    // Blending logarithms treats doubling and halving as equal and opposite: a 2160x960 screen
    // against 1080x1920 gives logs of 1 and -1, which at 0.5 cancel to a scale of 1, where
    // averaging 2 and 0.5 would give 1.25.
    scaleFactor = std::exp2(logW + (logH - logW) * m);
    // Written as a negation so that NaN is caught too, as from a screen width of 0. The fallback
    // keeps CanvasArea's divisions finite.
    if (!(scaleFactor > 0) || !std::isfinite(scaleFactor)) {
        scaleFactor = 1;
    }
}

float Canvas::ScaleFactor() {
    Refresh();
    return scaleFactor;
}

Vector2 Canvas::ScreenSize() {
    Refresh();
    return screenSize;
}

Rect Canvas::CanvasArea() {
    Refresh();
    return Rect{0, 0, screenSize.x / scaleFactor, screenSize.y / scaleFactor};
}

void Canvas::Reflect(Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("referenceResolution", referenceResolution);
    reflector.Field("matchWidthOrHeight", matchWidthOrHeight);
    reflector.Field("sortingOrder", sortingOrder);
}

}  // namespace Engine
