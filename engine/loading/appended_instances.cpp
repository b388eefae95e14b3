/*
 * Adds one entry to the recorded templates that match a source and list. A deferred template keeps
 * the entry's function for later, while any other gets its instance built at once by Build, which
 * then hands the root to StartBuiltInstance. Faults in a build are logged and leave that instance
 * out, so the other matches still go ahead.
 */
#include "engine/loading/appended_instances.h"

#include "engine/loading/instance_start.h"
#include "engine/loading/scene_load_error.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneLoading {

std::vector<SceneObject*> AppendedInstances::Append(std::string_view source, std::string_view list,
                                                    const EntrySource& entry, std::size_t index) {
    std::vector<SceneObject*> built;
    for (const SceneTemplate& t : templates) {
        // Both arms are views: a string and a literal would make a temporary string the view
        // outlives.
        const std::string_view listName =
            t.parts.list != nullptr ? std::string_view(*t.parts.list) : std::string_view();
        // A template without a list has the empty view as its list name, so it matches only a
        // request with an empty list.
        if (*t.parts.source != source || listName != list) {
            continue;
        }
        if (t.deferred != nullptr) {
            (void)t.deferred->Append(entry, index);  // built when needed
        } else if (SceneObject* root = Build(t, entry(), index)) {
            built.push_back(root);
        }
    }
    return built;
}

SceneObject* AppendedInstances::Build(const SceneTemplate& t, const Json::Value& entry,
                                      std::size_t index) {
    if (t.parent == nullptr || t.parent->IsDestroyed()) {
        return nullptr;
    }
    // The builder reads the scene document by reference, so Reset must have supplied one along
    // with the templates.
    SceneBuilder builder(registry, assets, runtime.Root(), *document);
    SceneObject* root = nullptr;
    bool active = true;
    try {
        root = &builder.BuildAppended(t, entry, index, active);
    } catch (const Fault& fault) {
        runtime.GetLog().Error(SceneLoadError(fileName, fault.where.line, fault.where.column,
                                              fault.path, fault.problem)
                                   .what());
        // When BuildAppended throws, `root` is still null, so a partly built tree can only be
        // reached through the builder.
        if (builder.BuiltRoot() != nullptr) {
            builder.BuiltRoot()->Destroy();
        }
        return nullptr;
    }
    return StartBuiltInstance(runtime, fileName, *root, active);
}

}  // namespace Engine::SceneLoading
