#pragma once

#include <cstdint>
#include <functional>
#include <map>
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

// A reference field (object, component, their lists, listeners) waiting until every object
// exists. It keeps no scratch of its component: the field is found again by its position in
// the component's Reflect order when it is resolved. Its value is the document's own, or a
// substituted copy it keeps alive.
struct PendingReference {
    Component* component;
    std::uint32_t field;  // position among the fields the component declares
    ReadValue value;
    std::optional<InstanceOrigin> instance;  // the template instance it was read for
    bool checkOnly = false;  // of an instance built only to check its template: not kept
    std::weak_ptr<const Component*> life;  // the component's, while the reference waits
};

// The children a parent still waits for: instances of a deferred template, by name. While the
// scene loads, each name stands for the instance built to check the template (its twin), so
// that a reference into a pending instance is checked against the twin; once the scene runs
// there is no twin, and such a reference waits as it is.
using PendingNames = std::map<std::string, SceneObject*, std::less<>>;
using PendingChildren = std::unordered_map<const SceneObject*, PendingNames>;

// Resolves references by path once the tree is complete: object paths ("/Core/Popup" from the
// scene root, or relative: ".", "..", "Child", "../Sibling"), "PATH/*" list items standing for
// every child, component references (a path, or { "object": PATH, "type": "Name" }), and
// authored listeners bound to public operations. Fails through the locator on the first
// reference that names nothing or the wrong kind of thing.
class ReferenceResolution {
public:
    ReferenceResolution(const ComponentRegistry& registry, SceneObject& root, FaultLocator& faults)
        : registry(registry), root(root), faults(faults) {}
    // A resolution that knows of pending instances: a reference that reaches into one (or
    // lists the children of a parent that waits for some) is checked as far as the twins
    // allow, left empty, and moved to `waiting`, to be resolved once nothing is pending.
    ReferenceResolution(const ComponentRegistry& registry, SceneObject& root, FaultLocator& faults,
                        const PendingChildren& pendingChildren,
                        std::vector<PendingReference>& waiting)
        : registry(registry),
          root(root),
          faults(faults),
          pendingChildren(&pendingChildren),
          waiting(&waiting) {}

    // Resolves every reference in the order given and frees each as it goes. The template
    // instances the references name must still exist.
    void ResolveAll(std::vector<PendingReference>& pending);

private:
    // Thrown where a reference reaches a pending instance that has no twin.
    struct Waits {};

    void Resolve(const PendingReference& p, const FieldCollector::Target& target);
    static void Clear(const FieldCollector::Target& target);
    // The twin of `parent`'s pending child `name`, when `parent` waits for it; throws Waits
    // when there is no twin.
    [[nodiscard]] SceneObject* Twin(const SceneObject& parent, std::string_view name) const;
    [[nodiscard]] bool WaitsForChildren(const SceneObject& parent) const;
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
    const PendingChildren* pendingChildren = nullptr;
    std::vector<PendingReference>* waiting = nullptr;
    mutable bool reachedPending = false;  // by the reference being resolved
    FieldCollector fields;                // of the component whose references are being resolved
    const Component* fieldsOf = nullptr;
    FieldCollector operations;
    const Component* operationsOf = nullptr;
};

}  // namespace Engine::SceneLoading
