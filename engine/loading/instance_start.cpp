/*
 * Last step for a freshly built instance: its components get their services, then it is activated
 * if asked. An exception during injection is logged and destroys the instance.
 */
#include "engine/loading/instance_start.h"

#include <exception>

#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneLoading {

SceneObject* StartBuiltInstance(Runtime& runtime, const std::string& fileName, SceneObject& root,
                                bool active) {
    try {
        for (Component* component : root.GetComponentsInChildren<Component>(true)) {
            component->Inject(runtime.Services());
        }
    } catch (const std::exception& e) {
        runtime.GetLog().Error(fileName + ": " + root.Path() + " cannot start: " + e.what());
        root.Destroy();
        return nullptr;
    }
    // Comes after every component found is injected, so code that runs on activation can use its
    // services and those of its neighbours.
    if (active) {
        root.SetActive(true);
    }
    return &root;
}

}  // namespace Engine::SceneLoading
