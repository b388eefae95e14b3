#pragma once

namespace Engine {

class Component;
class SceneObject;

// What the scene's objects and components tell the lifecycle as they change. The lifecycle
// implements it and decides which steps run; an object or a component only reports, so it
// needs no more of the lifecycle than this. Main thread only.
class LifecycleEvents {
public:
    virtual void ObjectActivated(SceneObject& object) = 0;
    virtual void ObjectDeactivated(SceneObject& object) = 0;
    virtual void ComponentEnabled(Component& component) = 0;
    virtual void ComponentDisabled(Component& component) = 0;
    virtual void ComponentAdded(Component& component) = 0;
    virtual void RequestDestroy(SceneObject& object) = 0;

protected:
    LifecycleEvents() = default;
    ~LifecycleEvents() = default;
    LifecycleEvents(const LifecycleEvents&) = default;
    LifecycleEvents& operator=(const LifecycleEvents&) = default;
};

}  // namespace Engine
