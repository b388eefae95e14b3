#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/source_location.h"
#include "engine/routines/job.h"
#include "engine/routines/routine.h"
#include "engine/routines/routine_scheduler.h"

namespace Engine {

class Container;
class Reflector;
class Runtime;
class SceneObject;
class Lifecycle;

// A behaviour attached to a scene object. The engine calls its steps in the order the
// lifecycle fixes: Awake once when its object first becomes active in the hierarchy (or at
// load), OnEnable/OnDisable whenever it becomes (in)active and enabled, Start once in the
// frame after it was first enabled, Update every frame after that while it is enabled and
// active, OnDestroy at the end of the frame in which it was destroyed. Overrides of these
// steps call the base's step first. Main thread only.
class Component {
public:
    Component() = default;
    virtual ~Component();
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    [[nodiscard]] SceneObject& Object() const { return *object; }
    [[nodiscard]] Runtime& GetRuntime() const;

    [[nodiscard]] bool Enabled() const { return enabled; }
    // Enabling a component of an active object runs OnEnable at once; disabling, OnDisable.
    void SetEnabled(bool value);
    // Enabled and on an object active in the hierarchy (its OnEnable has run).
    [[nodiscard]] bool IsActiveAndEnabled() const { return live; }

    template <class T>
    [[nodiscard]] T* GetComponent() const;
    template <class T>
    [[nodiscard]] T* GetComponentInChildren(bool includeInactive = false) const;

    // Starts a routine owned by this component: it runs at once to its first wait and ends
    // when the component is destroyed (deactivation does not stop it).
    RoutineRef StartRoutine(Routine routine, std::string name = "routine");
    void StopAllRoutines();
    // Starts a routine job owned by this component: its first step runs in the routine phase
    // of the next frame (see Job), and it is killed when the component is destroyed, as the
    // component's routines end and its posts are dropped, so it never resumes into a
    // component that is gone. Disabling the component or hiding its object does not stop it,
    // as it does not stop a routine: a screen keeps the work it started while it gives way to
    // the next one (the install job runs after the install screen was replaced). An empty job
    // once the component is being destroyed.
    Job StartJob(Routine routine, std::string name = "job");

    // Queues work tied to this component on the main-thread dispatcher: it runs in the
    // dispatcher phase of the next frame, and is dropped if the component has been destroyed
    // by then (a screen closed while an ad was up), so it never reaches a component that is
    // gone. A routine starts as this component's own and ends with it. Any thread, while the
    // component exists (an ad callback may post from the ad SDK's thread).
    void Post(std::function<void()> action, SourceLocation where = SourceLocation::current());
    void Post(Routine routine, SourceLocation where = SourceLocation::current());

    // Authored fields and public operations, base class first.
    virtual void Reflect(Reflector& reflector);
    // Receives what this component needs from the container, base class first. Runs once for
    // every component of a loaded scene, active or not, before any Awake.
    virtual void Inject(Container& container);

    [[nodiscard]] bool IsDestroyed() const { return destroyRequested; }
    // Expires when the component is freed: for whoever must hold on to it without owning it.
    [[nodiscard]] std::weak_ptr<const Component*> LifeToken() const { return lifeToken; }

protected:
    // Count a change of what this component shows (a renderer draws again), or of what
    // content-sized layout measures (a text, say). Nothing happens before it is attached.
    void LooksChanged() const;
    void ContentChanged() const;

    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }

private:
    friend class ComponentsByType;
    friend class Lifecycle;
    friend class SceneObject;

    // Stops the routines and kills the jobs this component owns (as it is destroyed).
    void EndOwnedWork();

    SceneObject* object = nullptr;
    // Its class as it was attached: a destructor sees only the class being destroyed, and the
    // index by type needs the whole one.
    const std::type_info* attachedType = nullptr;
    std::size_t typeSlot = 0;  // where the index by type holds it
    std::vector<RoutineRef> routines;
    std::vector<Job> jobs;  // started by StartJob; those that ended are dropped as jobs start
    // Expires with the component; what Post queued holds it weakly.
    std::shared_ptr<const Component*> lifeToken = std::make_shared<const Component*>(this);
    std::uint64_t startOrder = 0;  // the update order: 1 for the first component to start
    bool enabled = true;
    bool awoken = false;
    bool live = false;         // OnEnable ran and OnDisable has not
    bool startQueued = false;  // waiting in the start queue
    bool started = false;
    bool inUpdateSet = false;  // in the lifecycle's update set, or joining it
    bool destroyRequested = false;
    bool destroyed = false;
};

}  // namespace Engine

// Completes the templates above; scene_object.h needs Component complete.
#include "engine/scene/scene_object.h"
