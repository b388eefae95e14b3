/*
 * Holds the engine's services and the scene root, and drives them frame by frame. StartScene
 * installs bindings, injects components and starts the lifecycle. RunFrame then keeps a fixed
 * order: queued work, input, start and update, routines, render hooks, end-of-frame routines,
 * destruction. Hooks run at set points between these steps, and NextDueIn tells how long it is
 * until queued work, the lifecycle or a routine needs a frame.
 */
#include "engine/runtime/runtime.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/scene/installer.h"

namespace Engine {

Runtime::Runtime(Clock& frameClock, std::uint64_t randomSeed)
    : clock(frameClock),
      reporter(
          [this](std::string_view context, std::string_view what) { ReportToLog(context, what); }),
      time(frameClock),
      random(randomSeed),
      routines(time),
      jobs(routines),
      root(std::make_unique<SceneObject>(*this, "")) {
    // Bound in the constructor, so the container already holds them when StartScene passes it to
    // installers and components.
    services.BindInstance<Runtime>(*this);
    services.BindInstance<Log>(log);
    services.BindInstance<Time>(time);
    services.BindInstance<Input>(input);
    services.BindInstance<Random>(random);
    services.BindInstance<MainThreadDispatcher>(dispatcher);
    services.BindInstance<JobScheduler>(jobs);
}

Runtime::~Runtime() {
    // The app does no work at shutdown: no OnDisable or OnDestroy runs here.
    root.reset();
}

void Runtime::ReportToLog(std::string_view context, std::string_view what) {
    log.Error("Exception in " + std::string(context) + ": " + std::string(what));
}

void Runtime::StartScene() {
    // Every installer runs before the first Inject, so a component can use a binding made by an
    // installer anywhere in the tree.
    std::vector<Installer*> installers = root->GetComponentsInChildren<Installer>(true);
    for (Installer* installer : installers) {
        installer->InstallBindings(services);
    }
    std::vector<Component*> all = root->GetComponentsInChildren<Component>(true);
    for (Component* component : all) {
        component->Inject(services);
    }
    if (pendingBuilds != nullptr) {
        pendingBuilds->SceneStarting();
        // What it gave up never ran a step, so its destruction runs none either.
        lifecycle.RunDestroyPhase();
    }
    lifecycle.StartScene(*root, time.FrameCount());
}

void Runtime::SetPendingBuilds(std::unique_ptr<PendingBuilds> builds) {
    pendingBuilds = std::move(builds);
}

SceneObject* Runtime::BuildPendingChild(const SceneObject& parent, std::string_view name) {
    if (pendingBuilds == nullptr || !lifecycle.SceneStarted()) {
        return nullptr;
    }
    return pendingBuilds->BuildChild(parent, name);
}

void Runtime::RunFrame() {
    time.BeginFrame();
    RunHooks(FrameHook::BeforeDispatch);
    dispatcher.RunQueued(routines);
    for (auto& action : input.BeginFrame()) {
        RunGuarded("input action", action);
    }
    RunHooks(FrameHook::Input);
    for (bool paused : input.Pauses()) {
        lifecycle.DeliverPause(*root, paused);
    }
    lifecycle.RunStartPhase(time.FrameCount());
    lifecycle.RunUpdatePhase();
    RunHooks(FrameHook::AfterUpdate);
    routines.RunRoutinePhase();
    RunHooks(FrameHook::Render);
    // After the Render hooks, so these routines resume once the frame is drawn, and before the
    // destroy phase.
    routines.RunEndOfFramePhase();
    lifecycle.RunDestroyPhase();
}

std::optional<Ticks> Runtime::NextDueIn() const {
    if (dispatcher.PendingCount() != 0 || lifecycle.WorkPending()) {
        return 0;
    }
    const std::optional<Ticks> due = routines.NextDue();
    if (!due) {
        return std::nullopt;
    }
    // An overdue wait counts as 0, not as a negative time.
    const Ticks gameWait = std::max<Ticks>(0, *due - time.GameTicks());
    if (gameWait == 0) {
        return 0;
    }
    // Game time runs at the time scale; stopped, a timed wait is never due.
    if (time.TimeScale() <= 0) {
        return std::nullopt;
    }
    // Turns game ticks into unscaled ones: 300 left at scale 0.5 take 600, at scale 2 only 150.
    return static_cast<Ticks>(static_cast<double>(gameWait) / time.TimeScale());
}

Runtime::HookId Runtime::AddHook(FrameHook phase, std::function<void()> hook) {
    const HookId id = nextHookId++;
    hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Runtime::RemoveHook(HookId id) {
    for (Hook& hook : hooks) {
        // Only marked here: erasing while RunHooks walks the list by index would shift the hooks
        // still to come. RunHooks erases the marked ones when its pass ends.
        hook.removed = hook.removed || hook.id == id;
    }
    if (!runningHooks) {
        std::erase_if(hooks, [](const Hook& h) { return h.removed; });
    }
}

void Runtime::RunHooks(FrameHook phase) {
    runningHooks = true;
    // Taken before the loop, so a hook added by a running hook waits for a later pass.
    const std::size_t count = hooks.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (hooks[i].phase != phase || hooks[i].removed) {
            continue;
        }
        // Copied: a hook added meanwhile may reallocate the list.
        const std::function<void()> run = hooks[i].run;
        RunGuarded("frame hook", run);
    }
    runningHooks = false;
    std::erase_if(hooks, [](const Hook& h) { return h.removed; });
}

}  // namespace Engine
