/*
 * Builds a scene's deferred instances on request and keeps the templates' view of the scene
 * current. A request by name goes from BuildChild to the template's Instance, which calls back
 * into Build the first time; Build then records the root and starts it. The templates, the parent
 * map and the one builder are shared by these calls, and Forget must hear of freed objects so that
 * no stale pointer stays in them.
 */
#include "engine/loading/deferred_instances.h"

#include "engine/loading/instance_start.h"
#include "engine/loading/scene_load_error.h"
#include "engine/runtime/runtime.h"

namespace Engine::SceneLoading {

// The parameters share the members' names and are moved from, so the builder and the body go
// through `this->`. `document` is declared before `builder` because the builder is constructed
// from it.
DeferredInstances::DeferredInstances(Runtime& runtime, const ComponentRegistry& registry,
                                     AssetStore& assets, std::string fileName,
                                     std::shared_ptr<const Json::Value> document,
                                     DeferredBuilds builds)
    : runtime(runtime),
      fileName(std::move(fileName)),
      document(std::move(document)),
      builder(registry, assets, runtime.Root(), *this->document),
      builds(std::move(builds)) {
    builder.UseDeferredParents(this->builds.parents);
    for (const auto& t : this->builds.templates) {
        t->builder = this;
    }
}

void DeferredInstances::SceneStarting() {
    // The twins only stood in for the instances during loading; they go before the scene starts,
    // and the null pointer marks them as gone.
    for (const auto& t : builds.templates) {
        if (t->twin != nullptr) {
            t->twin->Destroy();
            t->twin = nullptr;
        }
    }
}

SceneObject* DeferredInstances::BuildChild(const SceneObject& parent, std::string_view name) {
    const auto found = builds.parents.find(&parent);
    if (found == builds.parents.end()) {
        return nullptr;
    }
    const std::size_t* index = found->second->IndexOf(name);
    // Null means an unknown name as well as an instance that failed or has since been freed.
    return index != nullptr ? found->second->Instance(*index) : nullptr;
}

SceneObject* DeferredInstances::Build(DeferredTemplate& t, std::size_t index) {
    SceneObject* root = nullptr;
    bool active = true;
    try {
        root = &builder.BuildDeferred(t, index, active);
        builder.ResolveReferences();
    } catch (const Fault& fault) {
        Report(fault);
        if (builder.BuiltRoot() != nullptr) {
            builder.BuiltRoot()->Destroy();
        }
        return nullptr;
    }
    // Until this call the entry reads as failed with a null root, so a component asking for the
    // instance during its own start would get null.
    t.Record(index, *root);
    return StartBuiltInstance(runtime, fileName, *root, active);
}

bool DeferredInstances::CheckAppended(const DeferredTemplate& t, const Json::Value& entry,
                                      std::size_t index, std::string& name) {
    if (t.parent == nullptr || t.parent->IsDestroyed()) {
        return false;
    }
    // With 3 entries the next index must be 3, as an entry's position in the list is also its
    // instance index.
    if (index != t.Count()) {
        runtime.GetLog().Error(fileName + ": an entry appended to the deferred template under " +
                               t.parent->Path() + " stands at " + std::to_string(index) +
                               ", not at its end (" + std::to_string(t.Count()) + ")");
        return false;
    }
    try {
        name = builder.CheckAppended(t, entry, index);
    } catch (const Fault& fault) {
        Report(fault);
        return false;
    }
    return true;
}

void DeferredInstances::Forget(const SceneObject& object) {
    for (const auto& t : builds.templates) {
        t->Forget(object);
    }
    // Keys are addresses: a later object placed at the same one would otherwise be taken for this
    // parent.
    builds.parents.erase(&object);
}

void DeferredInstances::Report(const Fault& fault) const {
    runtime.GetLog().Error(
        SceneLoadError(fileName, fault.where.line, fault.where.column, fault.path, fault.problem)
            .what());
}

}  // namespace Engine::SceneLoading
