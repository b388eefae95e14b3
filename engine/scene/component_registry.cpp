/*
 * Keeps component types in two maps, name to entry and type to name, which are filled together so
 * that lookups work in both directions. Registration makes all its checks before it writes, so a
 * rejected entry leaves both maps as they were.
 */
#include "engine/scene/component_registry.h"

#include <stdexcept>
#include <typeinfo>

namespace Engine {

void ComponentRegistry::Add(Entry entry) {
    if (entry.name.empty()) {
        throw std::invalid_argument("A component type needs a name");
    }
    if (byName.contains(entry.name)) {
        throw std::invalid_argument("Component type name registered twice: " + entry.name);
    }
    if (nameByType.contains(entry.type)) {
        throw std::invalid_argument("Component type registered twice: " + entry.name + " and " +
                                    nameByType.at(entry.type));
    }
    nameByType.emplace(entry.type, entry.name);
    // A separate copy, because the entry that holds the name is moved in the same call.
    std::string key = entry.name;
    byName.emplace(std::move(key), std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    const auto it = byName.find(name);
    return it == byName.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) const {
    const Entry* entry = Find(name);
    // A type without a default constructor can be registered without a factory; it is found by
    // name but cannot be created.
    if (entry == nullptr || !entry->make) {
        return nullptr;
    }
    return entry->make();
}

std::string ComponentRegistry::NameOf(const Component& component) const {
    // typeid on a reference to a polymorphic class yields the object's dynamic type, so a derived
    // component is never reported under its base's name.
    return NameOf(std::type_index(typeid(component)));
}

std::string ComponentRegistry::NameOf(std::type_index type) const {
    const auto it = nameByType.find(type);
    return it == nameByType.end() ? std::string{} : it->second;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    names.reserve(byName.size());
    for (const auto& [name, entry] : byName) {
        names.push_back(name);
    }
    return names;
}

}  // namespace Engine
