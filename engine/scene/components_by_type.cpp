/*
 * Keeps, for each class, a list of its components in attach order, and maps both the short and the
 * qualified class name to it. Each component stores its own slot, so a removal finds its place
 * without a search and leaves a null there until CloseGaps packs the list.
 */
#include "engine/scene/components_by_type.h"

#include "engine/core/exceptions.h"
#include "engine/scene/component.h"

namespace Engine {

std::string ComponentsByType::ClassName(std::string qualified) {
    // Template arguments may hold "::" themselves, so they go first.
    if (const std::size_t angle = qualified.find('<'); angle != std::string::npos) {
        // "A::List<B::Item>" becomes "A::List" here and "List" below; cutting at the last "::"
        // first would give "Item>".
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
    OfType& of = at->second;
    component.typeSlot = of.list.size();
    of.list.push_back(&component);
}

void ComponentsByType::Removed(const Component& component, std::type_index type) {
    const auto at = byType.find(type);
    if (at == byType.end()) {
        return;
    }
    OfType& of = at->second;
    const std::size_t slot = component.typeSlot;
    if (slot >= of.list.size() || of.list[slot] != &component) {
        return;  // one this index never held
    }
    of.list[slot] = nullptr;
    // With four slots, the second removal gives 2 * 2 = 4, which is not above 4; the third gives 6
    // and packs the list.
    if (++of.gaps * 2 > of.list.size()) {
        of.CloseGaps();
    }
}

void ComponentsByType::OfType::CloseGaps() {
    std::size_t kept = 0;
    for (Component* component : list) {
        if (component != nullptr) {
            // The write position never passes the read position, so packing in place overwrites
            // only entries already visited.
            component->typeSlot = kept;
            list[kept++] = component;
        }
    }
    list.resize(kept);
    gaps = 0;
}

const std::vector<Component*>* ComponentsByType::Find(std::string_view name) {
    const auto named = byName.find(name);
    if (named == byName.end()) {
        return nullptr;
    }
    OfType& of = byType.at(named->second);
    if (of.gaps != 0) {
        of.CloseGaps();
    }
    return &of.list;
}

}  // namespace Engine
