#pragma once

#include "engine/injection/container.h"
#include "engine/scene/component.h"

namespace Engine {

// A composition root: when its scene loads, its bindings are added to the container after
// every object is built and before any component is injected.
class Installer : public Component {
public:
    virtual void InstallBindings(Container& container) = 0;
};

}  // namespace Engine
