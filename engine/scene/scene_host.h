#pragma once

namespace Engine {

class ComponentsByType;
class JobScheduler;
class LifecycleEvents;
class MainThreadDispatcher;
class RoutineScheduler;
class Runtime;
class SceneObject;
class SceneRevisions;

// What the scene's objects and components need of the runtime that holds them. The runtime
// stands on the floor above the scene and implements this, so the scene never includes it;
// GetRuntime() hands the runtime itself on to the components of the floors above, which may.
class SceneHost {
public:
    [[nodiscard]] virtual Runtime& HostRuntime() = 0;
    // What the objects and components report to; the runtime's own Lifecycle.
    [[nodiscard]] virtual LifecycleEvents& GetLifecycle() = 0;
    [[nodiscard]] virtual SceneRevisions& Revisions() = 0;
    [[nodiscard]] virtual RoutineScheduler& Routines() = 0;
    [[nodiscard]] virtual MainThreadDispatcher& Dispatcher() = 0;
    [[nodiscard]] virtual ComponentsByType& Components() = 0;
    [[nodiscard]] virtual JobScheduler& Jobs() = 0;
    // Called by a scene object as it is freed.
    virtual void ObjectFreed(const SceneObject& object) = 0;

protected:
    SceneHost() = default;
    ~SceneHost() = default;
    SceneHost(const SceneHost&) = default;
    SceneHost& operator=(const SceneHost&) = default;
};

}  // namespace Engine
