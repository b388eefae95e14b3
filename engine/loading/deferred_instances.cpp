#include "engine/loading/deferred_instances.h"

#include "engine/loading/instance_start.h"
#include "engine/loading/scene_load_error.h"
#include "engine/runtime/runtime.h"

namespace Engine::SceneLoading {

DeferredInstances::DeferredInstances(Runtime& runtime, const ComponentRegistry& registry,
                                     AssetStore& assets, std::string fileName,
                                     std::shared_ptr<const Json::Value> document,
                                     DeferredBuilds builds)
    : runtime(runtime),
      fileName(std::move(fileName)),
      document(std::move(document)),
      builder(registry, assets, runtime.Root(), *this->document),
      builds(std::move(builds)) {}

void DeferredInstances::SceneStarting() {
    for (SceneObject* twin : builds.twins) {
        twin->Destroy();
    }
    builds.twins.clear();
    for (auto& [parent, names] : builds.pendingChildren) {
        for (auto& [name, twin] : names) {
            twin = nullptr;
        }
    }
}

void DeferredInstances::BuildNext(std::size_t count) {
    // By index: a step of a built instance may build the rest before this loop goes on.
    for (std::size_t built = 0; built < count && next < builds.instances.size();) {
        DeferredInstance& instance = builds.instances[next++];
        if (instance.parent != nullptr) {
            Build(instance);
            ++built;
        }
    }
    if (next == builds.instances.size()) {
        ResolveWaiting();
    }
}

void DeferredInstances::Build(DeferredInstance& instance) {
    SceneObject& parent = *instance.parent;
    builds.pendingChildren[&parent].erase(instance.name);
    // Destroyed but not yet freed: nothing goes into it any more.
    if (parent.IsDestroyed()) {
        return;
    }
    SceneObject* root = nullptr;
    bool active = true;
    try {
        root = &builder.BuildInstance(instance, active);
        builder.ResolveReferences(builds.pendingChildren, builds.waiting);
    } catch (const Fault& fault) {
        Report(fault);
        if (builder.BuiltRoot() != nullptr) {
            builder.BuiltRoot()->Destroy();
        }
        return;
    }
    (void)StartBuiltInstance(runtime, fileName, *root, active);
}

void DeferredInstances::ResolveWaiting() {
    std::vector<PendingReference> waiting = std::move(builds.waiting);
    builds.waiting.clear();
    for (PendingReference& reference : waiting) {
        if (reference.life.expired()) {
            continue;
        }
        std::vector<PendingReference> one;
        one.push_back(std::move(reference));
        try {
            builder.ResolveWaiting(one);
        } catch (const Fault& fault) {
            Report(fault);
        }
    }
}

void DeferredInstances::Forget(const SceneObject& object) {
    if (builds.pendingChildren.erase(&object) == 0) {
        return;
    }
    for (std::size_t i = next; i < builds.instances.size(); ++i) {
        if (builds.instances[i].parent == &object) {
            builds.instances[i].parent = nullptr;
        }
    }
}

void DeferredInstances::Report(const Fault& fault) const {
    runtime.GetLog().Error(
        SceneLoadError(fileName, fault.where.line, fault.where.column, fault.path, fault.problem)
            .what());
}

}  // namespace Engine::SceneLoading
