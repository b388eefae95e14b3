#pragma once

#include "engine/scene/component.h"

namespace Engine {
class Screen;
}

namespace Larkspur::Layout {

// Fits the UI rectangle of its own object to the screen's safe area, once, when created: the
// anchors become the safe area's corners as fractions of the screen; the offsets stay as the
// scene set them. Later changes of the safe area are not followed. Needs Engine::Screen bound.
class SafeZoneFitter : public Engine::Component {
public:
    void Inject(Engine::Container& container) override;

protected:
    void Awake() override;

private:
    Engine::Screen* screen = nullptr;
};

}  // namespace Larkspur::Layout
