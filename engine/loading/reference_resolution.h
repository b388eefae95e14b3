#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/loading/load_fault.h"
#include "engine/loading/template_expansion.h"
#include "engine/scene/field_collector.h"

namespace Engine {
class Component;
class ComponentRegistry;
class SceneObject;
}  // namespace Engine

namespace Engine::SceneLoading {

class DeferredTemplate;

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

// The deferred templates by the parent of their instances.
using DeferredParents = std::unordered_map<const SceneObject*, DeferredTemplate*>;

// Resolves references by path once the tree is complete: object paths ("/Core/Popup" from the
// scene root, or relative: ".", "..", "Child", "../Sibling"), "PATH/*" list items standing for
// every child, component references (a path, or { "object": PATH, "type": "Name" }), and
// authored listeners bound to public operations. Fails through the locator on the first
// reference that names nothing or the wrong kind of thing. The instances of a deferred
// template may not exist yet, so no reference reaches into one, and "PATH/*" over their
// parent is only for a field that holds them (InstanceList), which gets the template.
class ReferenceResolution {
public:
    ReferenceResolution(const ComponentRegistry& registry, SceneObject& root, FaultLocator& faults,
                        const DeferredParents& deferred)
        : registry(registry), root(root), faults(faults), deferred(deferred) {}

    // Resolves every reference in the order given and frees each as it goes. The template
    // instances the references name must still exist.
    void ResolveAll(std::vector<PendingReference>& pending);

private:
    void Resolve(const PendingReference& p, const FieldCollector::Target& target);
    // The deferred template whose instances `parent` holds, if any.
    [[nodiscard]] DeferredTemplate* DeferredUnder(const SceneObject& parent) const;
    void ResolveInstances(const PendingReference& p, const InstancesSlot& slot,
                          const Json::Value& value) const;
    // Fails at `at` where the path reaches into an instance of a deferred template.
    [[nodiscard]] SceneObject* FindObject(std::string_view path, SceneObject& from,
                                          const Json::Value& at) const;
    SceneObject& ResolveObject(const PendingReference& p, const Json::Value& value) const;
    // The parent that a "PATH/*" item names, or null when the item is not one.
    [[nodiscard]] SceneObject* ListedParent(const PendingReference& p,
                                            const Json::Value& item) const;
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
    const DeferredParents& deferred;
    FieldCollector fields;  // of the component whose references are being resolved
    const Component* fieldsOf = nullptr;
    FieldCollector operations;
    const Component* operationsOf = nullptr;
};

}  // namespace Engine::SceneLoading
