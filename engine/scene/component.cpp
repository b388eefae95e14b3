/*
 * Ties a component's routines, jobs and posted actions to its life, and passes its state changes
 * to the services of its object's host. Started work is remembered in two lists, which
 * EndOwnedWork empties when the component is destroyed. Posted work sits with the dispatcher
 * instead, so it checks for itself that the component still exists before it runs.
 */
#include "engine/scene/component.h"

#include <algorithm>

#include "engine/routines/job.h"
#include "engine/routines/routine_scheduler.h"
#include "engine/scene/components_by_type.h"
#include "engine/scene/lifecycle_events.h"
#include "engine/scene/scene_revisions.h"
#include "engine/threading/dispatcher.h"

namespace Engine {

Component::~Component() {
    if (object != nullptr && attachedType != nullptr) {
        object->Host().Components().Removed(*this, *attachedType);
    }
}

Runtime& Component::GetRuntime() const {
    return object->GetRuntime();
}

void Component::LooksChanged() const {
    if (object != nullptr) {
        object->Host().Revisions().LooksChanged();
    }
}

void Component::ContentChanged() const {
    if (object != nullptr) {
        object->Host().Revisions().ContentChanged();
    }
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    // Stored before the lifecycle is told, so a callback it runs reads the new value from
    // Enabled().
    enabled = value;
    ContentChanged();
    if (value) {
        object->Host().GetLifecycle().ComponentEnabled(*this);
    } else {
        object->Host().GetLifecycle().ComponentDisabled(*this);
    }
}

RoutineRef Component::StartRoutine(Routine routine, std::string name) {
    if (destroyRequested) {
        return nullptr;
    }
    // Stopped routines are dropped here, at the next start, so the list does not keep growing.
    std::erase_if(routines, [](const RoutineRef& r) { return r->stopped; });
    RoutineRef ref = object->Host().Routines().StartNow(std::move(routine), std::move(name));
    if (ref) {
        routines.push_back(ref);
    }
    return ref;
}

void Component::StopAllRoutines() {
    // The member list is emptied first, so a routine started while these are being stopped joins
    // that list and cannot upset this loop.
    std::vector<RoutineRef> own;
    own.swap(routines);
    for (const auto& r : own) {
        object->Host().Routines().Stop(r);
    }
}

Job Component::StartJob(Routine routine, std::string name) {
    if (destroyRequested) {
        return {};
    }
    std::erase_if(jobs, [](const Job& job) { return !job.IsRunning(); });
    Job job = object->Host().Jobs().Make(std::move(routine), std::move(name));
    jobs.push_back(job.Start());
    return job;
}

void Component::EndOwnedWork() {
    StopAllRoutines();
    std::vector<Job> own;
    own.swap(jobs);
    for (Job& job : own) {
        job.Kill();
    }
}

void Component::Post(std::function<void()> action, SourceLocation where) {
    object->Host().Dispatcher().Enqueue(
        [alive = std::weak_ptr<const Component*>(lifeToken), action = std::move(action)] {
            // The dispatcher runs on the main thread, where components are destroyed, so the
            // component cannot go away between this check and the action.
            const auto self = alive.lock();
            // The token lasts until the component is freed, so the flag covers the time between
            // the destroy request and then.
            if (self && !(*self)->destroyRequested) {
                action();
            }
        },
        where);
}

void Component::Post(Routine routine, SourceLocation where) {
    // Shared: a dispatcher action is copyable and a routine is not.
    auto pending = std::make_shared<Routine>(std::move(routine));
    // The raw pointer is used only after the other overload has found the component alive.
    Post(
        [this, pending, where] {
            (void)StartRoutine(std::move(*pending), "dispatched routine " + DescribeSource(where));
        },
        where);
}

void Component::Reflect(Reflector&) {}
void Component::Inject(Container&) {}

}  // namespace Engine
