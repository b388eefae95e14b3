#pragma once

#include <string_view>

namespace Engine {

class SceneObject;

// The parts of a loaded scene that are built only when needed: the instances of the templates
// the scene file marks deferred (see SceneLoader and TemplateInstances). The runtime owns them
// for as long as the scene lives. Main thread only.
class PendingBuilds {
public:
    virtual ~PendingBuilds() = default;

    // Called once while the scene starts, after every component was injected and before any
    // Awake: whatever the load built only to check a deferred template goes again.
    virtual void SceneStarting() = 0;
    // `object` is being freed: nothing is built into it any more, and a built instance that
    // it was is gone for good.
    virtual void Forget(const SceneObject& object) = 0;
    // The child named `name` that `parent` holds once its instance is built, built now (see
    // TemplateInstances::Instance); null when `parent` holds no deferred instance of that name
    // or it cannot be had. For lookups by path (the console's object paths).
    virtual SceneObject* BuildChild(const SceneObject& parent, std::string_view name) = 0;
};

}  // namespace Engine
