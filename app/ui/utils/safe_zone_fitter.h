#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace Engine {
class Screen;
}

namespace Larkspur::Layout {

// Fits the UI rectangle of its own object to the screen's safe area: the anchors become the
// safe area's corners as fractions of the screen; the offsets stay as the scene set them. It
// fits when created and again in the first update after the screen's size or safe area
// changed (a window resized, a notch turned on), so what it holds never lies under a cut-out
// that came later. Needs Engine::Screen bound.
class SafeZoneFitter : public Engine::Component {
public:
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;
    void Update() override;

private:
    void Fit();

    Engine::Screen* screen = nullptr;
    std::uint64_t fittedRevision = 0;
};

}  // namespace Larkspur::Layout
