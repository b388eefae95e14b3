#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/loading/scene_builder.h"
#include "engine/loading/template_lists.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Engine::SceneLoading {

// TemplateLists over the templates the last load recorded: each appended instance is built by
// a builder of its own over the scene document, which this keeps alive. The loader binds one
// per runtime and hands it each scene it builds (Reset), and nothing when a load fails, so it
// never points into a scene that is gone. Main thread only.
class AppendedInstances final : public TemplateLists {
public:
    AppendedInstances(Runtime& runtime, const ComponentRegistry& registry, AssetStore& assets)
        : runtime(runtime), registry(registry), assets(assets) {}

    void Reset(std::string sceneFile = {}, std::shared_ptr<const Json::Value> sceneDocument = {},
               std::vector<SceneTemplate> sceneTemplates = {}) {
        fileName = std::move(sceneFile);
        document = std::move(sceneDocument);
        templates = std::move(sceneTemplates);
    }

    std::vector<SceneObject*> Append(std::string_view source, std::string_view list,
                                     const EntrySource& entry, std::size_t index) override;

private:
    [[nodiscard]] SceneObject* Build(const SceneTemplate& t, const Json::Value& entry,
                                     std::size_t index);

    Runtime& runtime;
    const ComponentRegistry& registry;
    AssetStore& assets;
    std::string fileName;
    std::shared_ptr<const Json::Value> document;
    std::vector<SceneTemplate> templates;
};

}  // namespace Engine::SceneLoading
