#include "engine/scene/component.h"

#include <algorithm>

#include "engine/runtime/runtime.h"
#include "engine/scene/lifecycle.h"

namespace Engine {

Component::~Component() = default;

Runtime& Component::GetRuntime() const {
    return object->GetRuntime();
}

void Component::LooksChanged() const {
    if (object != nullptr) {
        object->GetRuntime().Revisions().LooksChanged();
    }
}

void Component::ContentChanged() const {
    if (object != nullptr) {
        object->GetRuntime().Revisions().ContentChanged();
    }
}

void Component::SetEnabled(bool value) {
    if (enabled == value) {
        return;
    }
    enabled = value;
    ContentChanged();
    if (value) {
        GetRuntime().GetLifecycle().ComponentEnabled(*this);
    } else {
        GetRuntime().GetLifecycle().ComponentDisabled(*this);
    }
}

RoutineRef Component::StartRoutine(Routine routine, std::string name) {
    if (destroyRequested) {
        return nullptr;
    }
    std::erase_if(routines, [](const RoutineRef& r) { return r->stopped; });
    RoutineRef ref = GetRuntime().Routines().StartNow(std::move(routine), std::move(name));
    if (ref) {
        routines.push_back(ref);
    }
    return ref;
}

void Component::StopRoutine(const RoutineRef& routine) {
    if (routine) {
        GetRuntime().Routines().Stop(routine);
    }
}

void Component::StopAllRoutines() {
    std::vector<RoutineRef> own;
    own.swap(routines);
    for (const auto& r : own) {
        GetRuntime().Routines().Stop(r);
    }
}

void Component::Reflect(Reflector&) {}
void Component::Inject(Container&) {}

}  // namespace Engine
