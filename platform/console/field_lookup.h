#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Component;
class SceneObject;
}  // namespace Engine

namespace Larkspur::Platform::Console {

// What a component's reference field holds, read through its Reflect: the object or the
// component it references (null when unset), or, for a list field, every element.
struct FieldValue {
    bool isList = false;
    std::vector<Engine::SceneObject*> objects;   // one entry for a single field
    std::vector<Engine::Component*> components;  // parallel to objects; null for object fields
};

// Looks up the reference field `name` of `component`. Returns nullopt when the component
// declares no reference field of that name.
[[nodiscard]] std::optional<FieldValue> ReadReferenceField(Engine::Component& component,
                                                           std::string_view name);

// The names of the reference fields a component declares, in declaration order, for messages.
[[nodiscard]] std::vector<std::string> ReferenceFieldNames(Engine::Component& component);

}  // namespace Larkspur::Platform::Console
