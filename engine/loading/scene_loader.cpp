#include "engine/loading/scene_loader.h"

#include <memory>
#include <utility>

#include "engine/injection/container.h"
#include "engine/loading/appended_instances.h"
#include "engine/loading/deferred_instances.h"
#include "engine/loading/scene_builder.h"
#include "engine/runtime/runtime.h"

namespace Engine {

void SceneLoader::Build(std::string_view scenePath) {
    std::string text;
    try {
        text = assets.ReadText(scenePath);
    } catch (const AssetError& e) {
        throw SceneLoadError(std::string(scenePath), 0, 0, "", e.what());
    }
    BuildText(scenePath, text);
}

void SceneLoader::BuildText(std::string_view fileName, std::string_view text) {
    const std::string file(fileName);
    std::shared_ptr<const Json::Value> document;
    try {
        document = std::make_shared<const Json::Value>(Json::Parse(text));
    } catch (const Json::ParseError& e) {
        throw SceneLoadError(file, e.Where().line, e.Where().column, "",
                             std::string("invalid JSON: ") + e.what());
    }
    BuildDocument(fileName, std::move(document));
}

void SceneLoader::BuildDocument(std::string_view fileName,
                                std::shared_ptr<const Json::Value> document) {
    const std::string file(fileName);
    if (runtime.GetLifecycle().SceneStarted() || runtime.Root().ChildCount() != 0 ||
        runtime.HasPendingBuilds()) {
        throw SceneLoadError(file, 0, 0, "", "the runtime already holds a scene");
    }
    try {
        SceneLoading::SceneBuilder builder(registry, assets, runtime.Root(), *document);
        builder.Build();
        if (SceneLoading::AppendedInstances* lists = Templates()) {
            lists->Reset(file, document, builder.TakeTemplates());
        }
        if (builder.HasDeferred()) {
            // The pending instances keep reading the document until the last is built.
            runtime.SetPendingBuilds(std::make_unique<SceneLoading::DeferredInstances>(
                runtime, registry, assets, file, document, builder.TakeDeferred()));
        }
    } catch (const SceneLoading::Fault& fault) {
        RemovePartialScene();
        throw SceneLoadError(file, fault.where.line, fault.where.column, fault.path, fault.problem);
    } catch (...) {
        RemovePartialScene();
        throw;
    }
}

// The runtime's one TemplateLists, bound with the first scene it loads; null when something
// else bound one.
SceneLoading::AppendedInstances* SceneLoader::Templates() {
    Container& services = runtime.Services();
    if (!services.IsBound<TemplateLists>()) {
        services.BindOwned<TemplateLists>(
            std::make_unique<SceneLoading::AppendedInstances>(runtime, registry, assets));
    }
    return dynamic_cast<SceneLoading::AppendedInstances*>(services.TryResolve<TemplateLists>());
}

void SceneLoader::RemovePartialScene() {
    if (SceneLoading::AppendedInstances* lists = Templates()) {
        lists->Reset();
    }
    // Nothing of the scene has run a step yet (the scene has not started), so destroying what
    // was built runs no steps either; the destroy phase frees it at once.
    SceneObject& root = runtime.Root();
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        root.Child(i).Destroy();
    }
    runtime.GetLifecycle().RunDestroyPhase();
}

void SceneLoader::Start(std::string_view fileName) {
    // The scene's composition roots bind parts of the scene; a start that fails takes their
    // bindings away with the scene, so the runtime can load another.
    Container bindingsBefore = runtime.Services();
    try {
        runtime.StartScene();
    } catch (const std::exception& e) {
        // What fails here (a binding, the injection) fails before any component ran a step.
        runtime.SetPendingBuilds(nullptr);
        RemovePartialScene();
        runtime.Services() = std::move(bindingsBefore);
        throw SceneLoadError(std::string(fileName), 0, 0, "",
                             std::string("the scene cannot start: ") + e.what());
    }
}

void SceneLoader::Load(std::string_view scenePath) {
    Build(scenePath);
    Start(scenePath);
}

void SceneLoader::LoadText(std::string_view fileName, std::string_view text) {
    BuildText(fileName, text);
    Start(fileName);
}

}  // namespace Engine
