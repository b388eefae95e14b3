#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/data/json.h"
#include "engine/scene/field_collector.h"
#include "engine/scene/loading/field_conversion.h"
#include "engine/scene/loading/load_fault.h"
#include "engine/scene/loading/reference_resolution.h"
#include "engine/scene/loading/template_expansion.h"

namespace Engine {
class AssetStore;
class ComponentRegistry;
class SceneObject;
}  // namespace Engine

namespace Engine::SceneLoading {

// Builds one scene document under a root in one pass: objects and components as their nodes
// are read, plain fields and assets set at once, template instances expanded from the
// template itself. Only the references, which may point anywhere in the scene, wait for the
// tree to be complete; each keeps its component and value, nothing more. Throws Fault.
class SceneBuilder {
public:
    SceneBuilder(const ComponentRegistry& registry, AssetStore& assets, SceneObject& root,
                 const Json::Value& document);

    void Build();

private:
    // The names given to one parent's children so far: siblings need distinct names.
    using SiblingNames = std::unordered_set<std::string_view>;
    class Reading;

    void BuildNodes(const Json::Value& nodes, SceneObject& parent);
    void BuildTemplate(const Json::Value& t, SceneObject& parent, SiblingNames& siblings);
    void BuildObject(const Json::Value& v, SceneObject& parent, SiblingNames& siblings);
    void BuildComponent(const Json::Value& v, SceneObject& object);
    // Reads a value for the instance being built: as it is, or substituted. A structural value
    // (a node, a list, a fields object) is walked, not copied: only a string in its place is
    // substituted, and then whole. Inside a value substituted whole, nothing is substituted
    // again.
    [[nodiscard]] ReadValue Read(const Json::Value& value, bool structural) const;
    const std::vector<std::string>& DeclaredTwice(const Component& component);

    const ComponentRegistry& registry;
    AssetStore& assets;
    SceneObject& root;
    const Json::Value& document;
    FaultLocator faults;
    FieldConversion conversion;
    InstanceExpansion expansion;
    ReadValue enclosing;       // the substituted value being built from, if any
    FieldCollector collector;  // of the component being built; reused
    std::unordered_map<std::type_index, std::vector<std::string>> duplicatesByType;
    std::vector<PendingReference> pending;
    bool insideTemplate = false;
};

}  // namespace Engine::SceneLoading
