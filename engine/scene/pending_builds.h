#pragma once

#include <cstddef>

namespace Engine {

class SceneObject;

// Parts of a loaded scene that are built after its first frame: the instances of templates the
// scene file marks deferred (see SceneLoader). Each is built as the load would have built it:
// in its place among its siblings, its references resolved, injected, then awoken and enabled
// if active, so it starts in the next Start phase. The runtime owns them, builds a few each
// frame and completes them at once where something needs the whole scene. Main thread only.
class PendingBuilds {
public:
    virtual ~PendingBuilds() = default;

    [[nodiscard]] virtual bool Empty() const = 0;
    // Builds up to `count` of the next instances, in scene order. Safe to call again from a
    // step it runs (an Awake that asks for the whole scene).
    virtual void BuildNext(std::size_t count) = 0;
    // Called once while the scene starts, after every component was injected and before any
    // Awake: whatever the load built only to check a deferred template goes again.
    virtual void SceneStarting() = 0;
    // `object` is being freed: nothing is built into it any more.
    virtual void Forget(const SceneObject& object) = 0;
};

}  // namespace Engine
