/*
 * Holds one entry per type and builds an entry's instance when Find first needs it, keeping it for
 * later calls.
 */
#include "engine/injection/container.h"

namespace Engine {

std::string Container::NameOf(std::type_index key) {
    std::string name = ReadableTypeName(key);
    if (name.ends_with('*')) {
        name.pop_back();
    }
    return name;
}

void Container::Add(std::type_index type, Entry entry) {
    // emplace would silently keep the first binding, so a second one is refused here.
    if (entries.contains(type)) {
        throw InjectionError("Bound twice: " + NameOf(type));
    }
    entries.emplace(type, std::move(entry));
}

void* Container::Find(std::type_index type) {
    auto it = entries.find(type);
    if (it == entries.end()) {
        return nullptr;
    }
    Entry& entry = it->second;
    if (entry.instance == nullptr && entry.make) {
        // If A's make asks for B and B's make asks for A, the second Find of A stops here instead
        // of recursing without end.
        if (entry.making) {
            throw InjectionError("Circular binding: " + NameOf(type));
        }
        entry.making = true;
        std::shared_ptr<void> made = entry.make();
        // The map may have grown while `make` resolved other types; the node is stable.
        entry.making = false;
        entry.owned = std::move(made);
        entry.instance = entry.owned.get();
    }
    return entry.instance;
}

}  // namespace Engine
