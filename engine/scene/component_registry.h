#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/scene/component.h"

namespace Engine {

// Component types by the name the scene data and the automation console use: the C++ class
// name without its namespace ("MainMenuView", "Button"). The engine registers its own types
// with RegisterEngineComponents (engine/register_engine_components.h); the app registers its own
// before loading the scene. A name and a type are registered at most once each, so the reverse
// lookup is unambiguous. Main thread, or any single thread during set-up.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    struct Entry {
        std::string name;
        std::type_index type;
        Factory make;
        // Whether a component is this type or derived from it.
        std::function<bool(const Component&)> isInstance;
    };

    // Registers T under `name`, made with its default constructor unless a factory is given.
    // Throws std::invalid_argument when the name or the type is already registered.
    template <class T>
    requires std::derived_from<T, Component>
    void Register(std::string name, Factory make = nullptr) {
        if (!make) {
            if constexpr (std::is_default_constructible_v<T>) {
                make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
            }
        }
        Add(Entry{std::move(name), typeid(T), std::move(make),
                  [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; }});
    }

    // Null when no type has the name.
    [[nodiscard]] const Entry* Find(std::string_view name) const;
    // Null when nothing is registered under the name or it has no factory.
    [[nodiscard]] std::unique_ptr<Component> Create(std::string_view name) const;
    // The registered name of the component's exact (most derived) type; empty when that type
    // is not registered.
    [[nodiscard]] std::string NameOf(const Component& component) const;
    [[nodiscard]] std::string NameOf(std::type_index type) const;
    // Every registered name, sorted.
    [[nodiscard]] std::vector<std::string> Names() const;

private:
    void Add(Entry entry);

    std::map<std::string, Entry, std::less<>> byName;
    std::map<std::type_index, std::string> nameByType;
};

}  // namespace Engine
