#pragma once

#include <string>

namespace Engine {
class Runtime;
class SceneObject;
}  // namespace Engine

namespace Engine::SceneLoading {

// Starts an instance built after the load as the load starts its objects: every component is
// injected, then the root is activated if its template says so (it starts in the next Start
// phase). A component that cannot be injected writes one error line naming the file and the
// object, and the instance is destroyed. Returns the root, or null when it was destroyed.
SceneObject* StartBuiltInstance(Runtime& runtime, const std::string& fileName, SceneObject& root,
                                bool active);

}  // namespace Engine::SceneLoading
