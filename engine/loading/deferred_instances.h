#pragma once

#include <memory>
#include <string>

#include "engine/data/json.h"
#include "engine/loading/deferred_template.h"
#include "engine/loading/scene_builder.h"
#include "engine/scene/pending_builds.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Engine::SceneLoading {

// The deferred templates a load left, whose instances are built when needed, each exactly as
// the load would have built it (see SceneBuilder for how they were checked): in its place
// among the instances built so far, its references resolved, its components injected, and
// activated if the file says it is active, which awakes and enables it, so it starts in the
// next Start phase. Everything was checked at load, so a fault here means the scene changed
// meanwhile (a parent renamed) or an appended entry does not convert: it is written to the
// log as an error and that instance is left out. Main thread only.
class DeferredInstances final : public PendingBuilds, private DeferredBuilder {
public:
    DeferredInstances(Runtime& runtime, const ComponentRegistry& registry, AssetStore& assets,
                      std::string fileName, std::shared_ptr<const Json::Value> document,
                      DeferredBuilds builds);

    void SceneStarting() override;
    void Forget(const SceneObject& object) override;
    SceneObject* BuildChild(const SceneObject& parent, std::string_view name) override;

private:
    SceneObject* Build(DeferredTemplate& t, std::size_t index) override;
    bool CheckAppended(const DeferredTemplate& t, const Json::Value& entry, std::size_t index,
                       std::string& name) override;
    void Report(const Fault& fault) const;

    Runtime& runtime;
    std::string fileName;
    std::shared_ptr<const Json::Value> document;  // what the instances and references read
    SceneBuilder builder;
    DeferredBuilds builds;
};

}  // namespace Engine::SceneLoading
