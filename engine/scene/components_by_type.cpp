#include "engine/scene/components_by_type.h"

#include <algorithm>
#include "engine/core/exceptions.h"

namespace Engine {

std::string ComponentsByType::ClassName(std::string qualified) {
    // Template arguments may hold "::" themselves, so they go first.
    if (const std::size_t angle = qualified.find('<'); angle != std::string::npos) {
        qualified.erase(angle);
    }
    if (const std::size_t colon = qualified.rfind("::"); colon != std::string::npos) {
        qualified.erase(0, colon + 2);
    }
    return qualified;
}

void ComponentsByType::Added(Component& component, std::type_index type) {
    auto [at, isNew] = byType.try_emplace(type);
    if (isNew) {
        std::string qualified = ReadableTypeName(type);
        byName.try_emplace(ClassName(qualified), type);
        byName.try_emplace(std::move(qualified), type);
    }
    at->second.push_back(&component);
}

void ComponentsByType::Removed(const Component& component, std::type_index type) {
    const auto at = byType.find(type);
    if (at == byType.end()) {
        return;
    }
    std::vector<Component*>& list = at->second;
    // A scene is freed from its first object on, so the one going is usually first.
    if (const auto it = std::find(list.begin(), list.end(), &component); it != list.end()) {
        list.erase(it);
    }
}

const std::vector<Component*>* ComponentsByType::Find(std::string_view name) const {
    const auto named = byName.find(name);
    if (named == byName.end()) {
        return nullptr;
    }
    return &byType.at(named->second);
}

}  // namespace Engine
