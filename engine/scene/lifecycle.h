#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/main_thread_check.h"
#include "engine/scene/lifecycle_events.h"

namespace Engine {

class Component;
class SceneObject;

// The one place that decides when a component's steps run. Activation walks a subtree parent
// first (Awake for components not yet awoken, then OnEnable), deactivation walks it child
// first (OnDisable); both run at once, where the code asks for them. The frame phases walk
// snapshots, so a change made during a walk never corrupts it: a component enabled during a
// phase gets its first Start or Update in a later frame. Main thread only.
class Lifecycle final : public LifecycleEvents {
public:
    Lifecycle() = default;
    Lifecycle(const Lifecycle&) = delete;
    Lifecycle& operator=(const Lifecycle&) = delete;

    // Until the scene has started, adding, enabling and activating run no steps; the load
    // then starts the whole scene at once.
    [[nodiscard]] bool SceneStarted() const { return sceneStarted; }
    // Awake of every component on an active object in scene order, then OnEnable of every
    // enabled one, same order.
    void StartScene(SceneObject& root, std::int64_t frame);

    void ObjectActivated(SceneObject& object) override;
    void ObjectDeactivated(SceneObject& object) override;
    void ComponentEnabled(Component& component) override;
    void ComponentDisabled(Component& component) override;
    void ComponentAdded(Component& component) override;
    void RequestDestroy(SceneObject& object) override;
    void RequestDestroy(Component& component);

    // Phase 4: Start of the components first enabled in an earlier frame, in that order.
    void RunStartPhase(std::int64_t frame);
    // Phase 5: Update of the started components that are enabled and active, in the order they
    // started. Only those are visited: the update set is kept on enable and disable, so a
    // hidden screen costs nothing per frame.
    void RunUpdatePhase();
    // Delivers the app's pause or resume to every enabled component on an active object.
    void DeliverPause(SceneObject& root, bool paused);
    // End of frame: completes the destruction asked for during the frame.
    void RunDestroyPhase();

    // The components the last Update phase visited or skipped as they went: the update set.
    [[nodiscard]] std::size_t UpdatingCount() const { return updating.size(); }
    // Whether a component waits for its Start, or a destruction for the end of a frame.
    [[nodiscard]] bool WorkPending() const {
        return !startQueue.empty() || !objectsToDestroy.empty() || !componentsToDestroy.empty();
    }

private:
    struct QueuedStart {
        Component* component;
        std::int64_t enabledFrame;
    };

    void Activate(SceneObject& object);
    void Enable(Component& component);
    void Disable(Component& component);
    void Finish(Component& component);
    void FinishSubtree(SceneObject& object);
    static void CollectActive(SceneObject& object, std::vector<Component*>& out);
    static void CollectLiveChildFirst(SceneObject& object, std::vector<Component*>& out);
    void RefreshUpdateSet();

    bool sceneStarted = false;
    std::int64_t currentFrame = 0;
    std::vector<QueuedStart> startQueue;
    // The update set: started components that were enabled and active when the Update phase
    // last began, in start order. Enabling a started component puts it in `joining` and
    // disabling one only marks the set, so neither touches the list a phase may be walking;
    // the next phase merges and compacts before it begins.
    std::vector<Component*> updating;
    std::vector<Component*> joining;
    bool someLeft = false;
    std::uint64_t nextStartOrder = 1;
    std::vector<SceneObject*> objectsToDestroy;
    std::vector<Component*> componentsToDestroy;
    MainThreadCheck mainThread;
};

}  // namespace Engine
