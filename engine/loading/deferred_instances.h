#pragma once

#include <memory>
#include <string>

#include "engine/data/json.h"
#include "engine/loading/scene_builder.h"
#include "engine/scene/pending_builds.h"

namespace Engine {
class Runtime;
}  // namespace Engine

namespace Engine::SceneLoading {

// The instances a load left pending, built after the first frame in scene order exactly as
// the load would have built them (see SceneBuilder for how they were checked). Each goes to
// its slot among its parent's children; its references are resolved, its components injected,
// and it is activated if the file says it is active, which awakes and enables it, so it starts
// in the next Start phase. References that reach instances still pending are resolved once the
// last one is built. Everything was checked at load, so a fault here means the scene changed
// meanwhile (a parent renamed): it is written to the log as an error and that instance or
// reference is left out. Main thread only.
class DeferredInstances final : public PendingBuilds {
public:
    DeferredInstances(Runtime& runtime, const ComponentRegistry& registry, AssetStore& assets,
                      std::string fileName, std::shared_ptr<const Json::Value> document,
                      DeferredBuilds builds);

    [[nodiscard]] bool Empty() const override {
        return next == builds.instances.size() && builds.waiting.empty();
    }
    void BuildNext(std::size_t count) override;
    void SceneStarting() override;
    void Forget(const SceneObject& object) override;

private:
    void Build(DeferredInstance& instance);
    void ResolveWaiting();
    void Report(const Fault& fault) const;

    Runtime& runtime;
    std::string fileName;
    std::shared_ptr<const Json::Value> document;  // what the instances and references read
    SceneBuilder builder;
    DeferredBuilds builds;
    std::size_t next = 0;  // the next instance to build
};

}  // namespace Engine::SceneLoading
