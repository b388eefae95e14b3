#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/exceptions.h"
#include "engine/core/log.h"
#include "engine/injection/container.h"
#include "engine/input/input.h"
#include "engine/random/random.h"
#include "engine/routines/job.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/components_by_type.h"
#include "engine/scene/indexed_components.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/pending_builds.h"
#include "engine/scene/scene_host.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scene_revisions.h"
#include "engine/threading/dispatcher.h"
#include "engine/time/clock.h"
#include "engine/time/time.h"

namespace Engine {

// Where a backend or engine system hooks into the frame, in frame order.
enum class FrameHook {
    BeforeDispatch,  // after time: backends hand over what is due (ad network, plug-in worker)
    Input,           // after key flags and queued actions: the UI's pointer dispatch
    AfterUpdate,     // after Update: tweens, layout
    Render,          // the window draws
};

// The engine's main-thread world: the scene, the frame loop and the services every component
// reaches. One frame runs, in order: time; BeforeDispatch hooks; the dispatcher; input (key
// flags, queued actions, Input hooks, pause and resume); Start; Update and AfterUpdate hooks;
// routines; Render hooks; end-of-frame routines; destruction. An exception that escapes any
// step, listener, routine step or action is written to the log as an error and ends only that
// handler. Main thread only, except the dispatcher.
class Runtime final : public SceneHost {
public:
    explicit Runtime(Clock& clock, std::uint64_t randomSeed = 0);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    [[nodiscard]] SceneObject& Root() { return *root; }
    [[nodiscard]] Log& GetLog() { return log; }
    [[nodiscard]] Time& GetTime() { return time; }
    [[nodiscard]] const Time& GetTime() const { return time; }
    [[nodiscard]] Clock& GetClock() { return clock; }
    [[nodiscard]] Input& GetInput() { return input; }
    [[nodiscard]] Random& GetRandom() { return random; }
    [[nodiscard]] MainThreadDispatcher& Dispatcher() override { return dispatcher; }
    [[nodiscard]] RoutineScheduler& Routines() override { return routines; }
    [[nodiscard]] JobScheduler& Jobs() override { return jobs; }
    [[nodiscard]] Lifecycle& GetLifecycle() override { return lifecycle; }
    // What changed in the scene since a reader last looked (content-sized layout, renderers).
    [[nodiscard]] SceneRevisions& Revisions() override { return revisions; }
    // Engine services and the app's bindings; components receive theirs in Inject.
    [[nodiscard]] Container& Services() { return services; }
    // Component types whose instances are made on request (see IndexedComponentSource).
    [[nodiscard]] IndexedComponentSources& IndexedSources() { return indexedSources; }
    // Every component by its class, in the order attached (the console's `Type[i]`).
    [[nodiscard]] ComponentsByType& Components() override { return components; }

    // Completes a scene built under Root(): runs every Installer's bindings, injects every
    // component (active or not) in scene order, lets the pending builds drop what they built
    // only to check a deferred template, then awakes and enables the active ones.
    // Throws (InjectionError, or what a binding threw) when the scene cannot start.
    void StartScene();

    // What the scene load left to build when needed; the runtime owns it from now on.
    void SetPendingBuilds(std::unique_ptr<PendingBuilds> builds);
    [[nodiscard]] bool HasPendingBuilds() const { return pendingBuilds != nullptr; }
    // The child `name` of `parent` that is a deferred template's instance, built now if it was
    // not yet (PendingBuilds::BuildChild); null when there is none of that name, or before the
    // scene has started. Lookups by path call this where they find no such child.
    SceneObject* BuildPendingChild(const SceneObject& parent, std::string_view name);
    [[nodiscard]] Runtime& HostRuntime() override { return *this; }
    void ObjectFreed(const SceneObject& object) override {
        if (pendingBuilds != nullptr) {
            pendingBuilds->Forget(object);
        }
    }

    void RunFrame();

    // How long, in real ticks from now, until the engine has work for a frame: 0 while
    // actions are queued, components wait for their Start or a routine waits a frame; the
    // time to the earliest timed routine otherwise; none while nothing is scheduled. Backends
    // and tweens are asked on their own. A loop that sleeps until then misses nothing of the
    // engine's.
    [[nodiscard]] std::optional<Ticks> NextDueIn() const;
    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            RunFrame();
        }
    }

    // Hooks of one phase run in the order added. Like a listener list, a pass is safe against a
    // hook that adds or removes hooks: a removed hook is skipped, a new one first runs in the
    // next pass.
    using HookId = std::uint64_t;
    HookId AddHook(FrameHook phase, std::function<void()> hook);
    void RemoveHook(HookId id);

private:
    struct Hook {
        HookId id;
        FrameHook phase;
        std::function<void()> run;
        bool removed = false;
    };
    void RunHooks(FrameHook phase);
    void ReportToLog(std::string_view context, std::string_view what);

    Clock& clock;
    Log log;
    ScopedExceptionReporter reporter;
    Time time;
    Input input;
    Random random;
    MainThreadDispatcher dispatcher;
    RoutineScheduler routines;
    JobScheduler jobs;
    Lifecycle lifecycle;
    SceneRevisions revisions;
    Container services;
    IndexedComponentSources indexedSources;
    ComponentsByType components;
    std::vector<Hook> hooks;
    HookId nextHookId = 1;
    bool runningHooks = false;
    std::unique_ptr<PendingBuilds> pendingBuilds;
    // Last: the scene goes first, while everything its components may touch still exists.
    std::unique_ptr<SceneObject> root;
};

}  // namespace Engine
