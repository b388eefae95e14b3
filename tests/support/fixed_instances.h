#pragma once

#include <vector>

#include "engine/scene/template_instances.h"

namespace Engine::Testing {

// Instances a scene built in code made already, for a field that holds a template's
// instances (InstanceList) in a scene without a scene file.
class FixedInstances final : public TemplateInstances {
public:
    [[nodiscard]] std::size_t Count() const override { return roots.size(); }
    SceneObject* Instance(std::size_t index) override { return roots.at(index); }
    ListenerList<SceneObject&>& InstanceBuilt() override { return built; }

    std::vector<SceneObject*> roots;

private:
    ListenerList<SceneObject&> built;
};

}  // namespace Engine::Testing
