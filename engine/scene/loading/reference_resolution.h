#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/scene/field_collector.h"
#include "engine/scene/loading/load_fault.h"
#include "engine/scene/loading/template_expansion.h"

namespace Engine {
class Component;
class ComponentRegistry;
class SceneObject;
}  // namespace Engine

namespace Engine::SceneLoading {

// A reference field (object, component, their lists, listeners) waiting until every object
// exists. It keeps no scratch of its component: the field is found again by its position in
// the component's Reflect order when it is resolved. Its value is the document's own, or a
// substituted copy it keeps alive.
struct PendingReference {
    Component* component;
    std::uint32_t field;  // position among the fields the component declares
    ReadValue value;
    std::optional<InstanceOrigin> instance;  // the template instance it was read for
};

// Resolves references by path once the tree is complete: object paths ("/Core/Popup" from the
// scene root, or relative: ".", "..", "Child", "../Sibling"), "PATH/*" list items standing for
// every child, component references (a path, or { "object": PATH, "type": "Name" }), and
// authored listeners bound to public operations. Fails through the locator on the first
// reference that names nothing or the wrong kind of thing.
class ReferenceResolution {
public:
    ReferenceResolution(const ComponentRegistry& registry, SceneObject& root, FaultLocator& faults)
        : registry(registry), root(root), faults(faults) {}

    // Resolves every reference in the order given and frees each as it goes. The template
    // instances the references name must still exist.
    void ResolveAll(std::vector<PendingReference>& pending);

private:
    void Resolve(const PendingReference& p, const FieldCollector::Target& target);
    [[nodiscard]] SceneObject* FindObject(std::string_view path, SceneObject& from) const;
    SceneObject& ResolveObject(const PendingReference& p, const Json::Value& value) const;
    [[nodiscard]] std::optional<std::vector<SceneObject*>> ExpandChildren(
        const PendingReference& p, const Json::Value& item) const;
    template <class Accept>
    Component* ResolveComponent(const PendingReference& p, const Json::Value& value,
                                std::type_index fieldType, Accept&& accept) const;
    template <class Accept>
    Component* FirstAccepted(const Json::Value& item, SceneObject& object,
                             std::type_index fieldType, Accept&& accept) const;
    void BindListeners(const PendingReference& p, const ListenerSlot& slot,
                       const Json::Value& value);
    OperationArgument ReadArgument(OperationArgument::Kind kind, const Json::Value* value,
                                   const Json::Value& listener, const std::string& opName) const;
    // The operations a component offers; reflected again only for another component.
    const FieldCollector& OperationsOf(Component& component);

    const ComponentRegistry& registry;
    SceneObject& root;
    FaultLocator& faults;
    FieldCollector fields;  // of the component whose references are being resolved
    const Component* fieldsOf = nullptr;
    FieldCollector operations;
    const Component* operationsOf = nullptr;
};

}  // namespace Engine::SceneLoading
