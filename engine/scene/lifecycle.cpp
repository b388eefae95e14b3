/*
 * Turns changes in a scene into calls of its components' steps, and frees what was destroyed.
 * Activating, enabling and adding run Awake and OnEnable at once; the first Start is queued with
 * the frame it was asked for in, and Update walks a list sorted by start order. The flags on each
 * component are the shared state: awoken, live and started are set before the step they announce,
 * so a step that calls back in finds them current. Destruction only marks at first;
 * RunDestroyPhase runs the last steps and then releases the memory.
 */
#include "engine/scene/lifecycle.h"

#include <algorithm>
#include <string>
#include <typeinfo>

#include "engine/core/exceptions.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// The context names the component's type; it is built only when a step throws, so the
// frame's hot walk costs one virtual call per component.
template <class F>
void RunStep(Component& component, const char* step, F&& action) {
    // An exception ends here, so one failing component does not stop the walk over the others. The
    // flags set before the step stay set: an Awake that threw is not tried again.
    try {
        action();
    } catch (...) {
        ReportException(ReadableTypeName(typeid(component)) + "." + step, std::current_exception());
    }
}

}  // namespace

void Lifecycle::StartScene(SceneObject& root, std::int64_t frame) {
    mainThread.Check();
    // Set before the walk, so that objects activated or components added by an Awake run their own
    // steps at once. It stays set when the root is inactive, and a later activation then does the
    // work.
    sceneStarted = true;
    currentFrame = frame;
    if (root.ActiveInHierarchy()) {
        Activate(root);
    }
}

void Lifecycle::CollectActive(SceneObject& object, std::vector<Component*>& out) {
    // Only activeSelf from `object` downwards is looked at. An inactive ancestor goes unnoticed
    // here, which is why Activate also tests ActiveInHierarchy.
    if (!object.activeSelf || object.destroyRequested) {
        return;
    }
    for (const auto& c : object.components) {
        out.push_back(c.get());
    }
    for (const auto& child : object.children) {
        CollectActive(*child, out);
    }
}

void Lifecycle::CollectLiveChildFirst(SceneObject& object, std::vector<Component*>& out) {
    for (const auto& child : object.children) {
        CollectLiveChildFirst(*child, out);
    }
    for (const auto& c : object.components) {
        if (c->live) {
            out.push_back(c.get());
        }
    }
}

// Two passes over one snapshot, so the OnEnable calls of the second come after the Awake calls of
// the first. The conditions are tested per component because an earlier step may have deactivated
// an object, disabled a component or requested its destruction.
void Lifecycle::Activate(SceneObject& object) {
    std::vector<Component*> snapshot;
    CollectActive(object, snapshot);
    for (Component* c : snapshot) {
        if (!c->awoken && !c->destroyRequested && c->object->ActiveInHierarchy()) {
            c->awoken = true;
            RunStep(*c, "Awake", [c] { c->Awake(); });
        }
    }
    for (Component* c : snapshot) {
        if (c->enabled && !c->live && c->awoken && !c->destroyRequested &&
            c->object->ActiveInHierarchy()) {
            Enable(*c);
        }
    }
}

void Lifecycle::Enable(Component& c) {
    c.live = true;
    // A component has at most one entry: disabled and enabled again before its Start, it keeps its
    // place and its first frame. Enabled while currentFrame is 7, it is passed over by
    // RunStartPhase(7) and started by RunStartPhase(8).
    if (!c.started && !c.startQueued) {
        c.startQueued = true;
        startQueue.push_back({&c, currentFrame});
    }
    // A started component that was disabled and enabled again between two refreshes still has
    // inUpdateSet set and is still listed, so it is not added twice.
    if (c.started && !c.inUpdateSet) {
        c.inUpdateSet = true;
        joining.push_back(&c);
    }
    RunStep(c, "OnEnable", [&c] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
    c.live = false;
    someLeft = someLeft || c.inUpdateSet;
    RunStep(c, "OnDisable", [&c] { c.OnDisable(); });
}

void Lifecycle::ObjectActivated(SceneObject& object) {
    mainThread.Check();
    if (sceneStarted) {
        Activate(object);
    }
}

void Lifecycle::ObjectDeactivated(SceneObject& object) {
    mainThread.Check();
    if (!sceneStarted) {
        return;
    }
    std::vector<Component*> snapshot;
    CollectLiveChildFirst(object, snapshot);
    for (Component* c : snapshot) {
        if (c->live) {
            Disable(*c);
        }
    }
}

void Lifecycle::ComponentEnabled(Component& c) {
    mainThread.Check();
    if (!sceneStarted || c.live || c.destroyRequested || !c.object->ActiveInHierarchy()) {
        return;
    }
    if (!c.awoken) {
        c.awoken = true;
        RunStep(c, "Awake", [&c] { c.Awake(); });
    }
    // Awake may have disabled the component, deactivated its object or, through a nested call,
    // enabled it already, so every condition is tested anew.
    if (c.enabled && !c.live && !c.destroyRequested && c.object->ActiveInHierarchy()) {
        Enable(c);
    }
}

void Lifecycle::ComponentDisabled(Component& c) {
    mainThread.Check();
    // sceneStarted needs no test: live is set only in Enable, which is reached only once the scene
    // has started.
    if (c.live) {
        Disable(c);
    }
}

void Lifecycle::ComponentAdded(Component& c) {
    mainThread.Check();
    if (!sceneStarted || !c.object->ActiveInHierarchy()) {
        return;
    }
    c.awoken = true;
    RunStep(c, "Awake", [&c] { c.Awake(); });
    if (c.enabled && !c.live && !c.destroyRequested && c.object->ActiveInHierarchy()) {
        Enable(c);
    }
}

void Lifecycle::RunStartPhase(std::int64_t frame) {
    mainThread.Check();
    currentFrame = frame;
    std::vector<QueuedStart> due;
    std::vector<QueuedStart> later;
    for (const QueuedStart& entry : startQueue) {
        (entry.enabledFrame < frame ? due : later).push_back(entry);
    }
    // The kept entries go back before any Start runs, so a component enabled by a Start is
    // appended to the member while the walk goes over the local `due`.
    startQueue.swap(later);
    for (const QueuedStart& entry : due) {
        Component& c = *entry.component;
        // Cleared before the test below, so that a component skipped here can be queued again by
        // its next Enable.
        c.startQueued = false;
        // A component disabled before its turn starts when it is next enabled.
        if (!c.live || c.destroyRequested || c.started) {
            continue;
        }
        // The newest start comes last in the update order, so the set stays sorted.
        c.started = true;
        c.startOrder = nextStartOrder++;
        c.inUpdateSet = true;
        updating.push_back(&c);
        RunStep(c, "Start", [&c] { c.Start(); });
    }
    // Entries queued while the phase ran belong to this frame: they start in the next one.
    for (QueuedStart& entry : startQueue) {
        // At frame 3, an entry stamped 9 drops to 3 and is due in frame 4 instead of 10.
        entry.enabledFrame = std::min(entry.enabledFrame, frame);
    }
}

void Lifecycle::RefreshUpdateSet() {
    auto left = [](Component* c) {
        if (c->live) {
            return false;
        }
        // Without this, the next Enable would take the component for still listed and not put it
        // in `joining`.
        c->inUpdateSet = false;
        return true;
    };
    if (someLeft) {
        someLeft = false;
        std::erase_if(updating, left);
        std::erase_if(joining, left);
    }
    if (!joining.empty()) {
        // Re-enabled components take back their place in start order.
        auto byStart = [](const Component* a, const Component* b) {
            return a->startOrder < b->startOrder;
        };
        std::sort(joining.begin(), joining.end(), byStart);
        // With start orders 1, 2, 5 in `updating` and 3, 4 in the sorted `joining`, the insert
        // gives 1, 2, 5, 3, 4 with middle 3, and the merge gives 1, 2, 3, 4, 5. The middle is an
        // offset because the insert may reallocate and invalidate iterators.
        const auto middle = static_cast<std::ptrdiff_t>(updating.size());
        updating.insert(updating.end(), joining.begin(), joining.end());
        joining.clear();
        std::inplace_merge(updating.begin(), updating.begin() + middle, updating.end(), byStart);
    }
}

void Lifecycle::RunUpdatePhase() {
    mainThread.Check();
    RefreshUpdateSet();
    // The set is the phase's snapshot: nothing changes it until the phase ends (enabling
    // joins later, disabling only marks), so it is walked in place by index.
    const std::size_t count = updating.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = updating[i];
        if (c->live && !c->destroyRequested) {
            RunStep(*c, "Update", [c] { c->Update(); });
        }
    }
}

void Lifecycle::DeliverPause(SceneObject& root, bool paused) {
    mainThread.Check();
    std::vector<Component*> snapshot;
    CollectActive(root, snapshot);
    for (Component* c : snapshot) {
        if (c->live && !c->destroyRequested) {
            RunStep(*c, "OnApplicationPause", [c, paused] { c->OnApplicationPause(paused); });
        }
    }
}

void Lifecycle::RequestDestroy(SceneObject& object) {
    mainThread.Check();
    if (object.destroyRequested) {
        return;
    }
    // A child or component requested earlier stays in its own list as well; the `destroyed` test
    // in Finish keeps its steps from running twice.
    objectsToDestroy.push_back(&object);
    // Marked at once, so lookups and steps skip the subtree for the rest of the frame.
    std::vector<SceneObject*> stack{&object};
    while (!stack.empty()) {
        SceneObject* o = stack.back();
        stack.pop_back();
        o->destroyRequested = true;
        for (const auto& c : o->components) {
            c->destroyRequested = true;
        }
        for (const auto& child : o->children) {
            stack.push_back(child.get());
        }
    }
}

void Lifecycle::RequestDestroy(Component& component) {
    mainThread.Check();
    if (!component.destroyRequested) {
        component.ContentChanged();
        component.destroyRequested = true;
        componentsToDestroy.push_back(&component);
    }
}

void Lifecycle::Finish(Component& c) {
    if (c.destroyed) {
        return;
    }
    if (c.live) {
        Disable(c);
    }
    // A component that was never awoken gets no OnDestroy, but its owned work is still ended.
    if (c.awoken) {
        RunStep(c, "OnDestroy", [&c] { c.OnDestroy(); });
    }
    c.EndOwnedWork();
    c.destroyed = true;
}

void Lifecycle::FinishSubtree(SceneObject& object) {
    for (const auto& child : object.children) {
        FinishSubtree(*child);
    }
    for (const auto& c : object.components) {
        Finish(*c);
    }
}

void Lifecycle::RunDestroyPhase() {
    mainThread.Check();
    // OnDisable and OnDestroy may request further destruction. Swapping the lists out lets such
    // requests gather in the members, and the next round handles them in this same phase.
    while (!objectsToDestroy.empty() || !componentsToDestroy.empty()) {
        std::vector<SceneObject*> objects;
        objects.swap(objectsToDestroy);
        std::vector<Component*> components;
        components.swap(componentsToDestroy);
        // Steps first, memory after: OnDestroy may still look at a sibling being destroyed.
        for (Component* c : components) {
            Finish(*c);
        }
        for (SceneObject* o : objects) {
            FinishSubtree(*o);
        }
        auto gone = [](const Component* c) { return c->destroyed; };
        // The lists must let go of these pointers before the memory is freed, since the test
        // itself reads `destroyed` from the component.
        std::erase_if(updating, gone);
        std::erase_if(joining, gone);
        std::erase_if(startQueue, [](const QueuedStart& q) { return q.component->destroyed; });
        // Memory is freed by the nearest owner that survives: a component or object whose
        // owner is itself being destroyed goes with that owner.
        for (Component* c : components) {
            if (!c->object->destroyRequested) {
                std::erase_if(c->object->components,
                              [c](const auto& owned) { return owned.get() == c; });
            }
        }
        for (SceneObject* o : objects) {
            if (o->parent != nullptr && !o->parent->destroyRequested) {
                std::erase_if(o->parent->children,
                              [o](const auto& owned) { return owned.get() == o; });
            }
        }
    }
}

}  // namespace Engine
