#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Engine {

class Component;

// Every component that exists, by its class, in the order they were attached (a scene's load
// order; a deferred template's instances in their list's order), so that "the i-th component
// of type T" is an index, not a walk of the scene. A class is found by its class name as in the
// code (without namespaces or template arguments: "MainMenuView") or its fully qualified name;
// each class's names are worked out once, when its first component is attached. Components
// are counted until they are freed, inactive and disabled ones too. Freeing a scene of n
// components costs O(n) in all, whatever the order. Main thread only.
class ComponentsByType {
public:
    // `type` is the component's own class (typeid of the whole object).
    void Added(Component& component, std::type_index type);
    void Removed(const Component& component, std::type_index type);

    // The components of the class named `name`, or null when none was ever attached. Where
    // two classes share a short name, the first one attached is found by it (the qualified
    // name finds either). Not const: it first closes the gaps that removals left in the list.
    [[nodiscard]] const std::vector<Component*>* Find(std::string_view name);

    // "Larkspur::UI::MainMenu::MainMenuView" gives "MainMenuView"; template arguments go too.
    [[nodiscard]] static std::string ClassName(std::string qualified);

private:
    // One class's components in the order attached, each knowing its slot. A removal empties
    // its slot (null) instead of moving every later component up, which made freeing a large
    // scene from its first object on quadratic; the gaps are closed once they are half the
    // list, so each component is moved a bounded number of times, and before the list is read.
    struct OfType {
        std::vector<Component*> list;
        std::size_t gaps = 0;

        void CloseGaps();
    };

    std::unordered_map<std::type_index, OfType> byType;
    std::map<std::string, std::type_index, std::less<>> byName;
};

}  // namespace Engine
