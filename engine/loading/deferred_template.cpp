/*
 * Keeps a template's entries and turns each into at most one build. Entries arrive through
 * AddFileEntry during loading and Append afterwards, and move from Pending to Built or Failed when
 * Instance is called. The entry list, the name index and the map of built roots refer to each
 * other by position, so entries are added at the end and not removed.
 */
#include "engine/loading/deferred_template.h"

#include <algorithm>

namespace Engine::SceneLoading {

std::string_view DeferredTemplate::AddFileEntry(std::string name) {
    // The returned view points at the map's key, which stays put as the map grows; a string inside
    // `entries` may move. A repeated name keeps the index of its first entry.
    const auto kept = byName.emplace(name, entries.size()).first;
    entries.push_back({std::move(name), {}});
    return kept->first;
}

bool DeferredTemplate::Append(std::function<Json::Value()> entry, std::size_t index) {
    std::string name;
    // The entry is made here for the check alone; Expansion calls the function again when the
    // instance is built.
    const bool good = builder != nullptr && builder->CheckAppended(*this, entry(), index, name);
    if (index != entries.size()) {
        return false;  // reported by the builder: it takes no place
    }
    if (!good) {
        // The placeholder has no name and is not in `byName`, so a search by name cannot find it.
        entries.push_back({{}, nullptr, State::Failed});
        return false;
    }
    byName.emplace(name, entries.size());
    entries.push_back({std::move(name), std::move(entry)});
    return true;
}

InstanceExpansion DeferredTemplate::Expansion(std::size_t index, Json::Value& made) const {
    const Entry& e = entries[index];
    if (!e.appended) {
        return InstanceExpansion(parts, index);
    }
    made = e.appended();
    return InstanceExpansion(parts, made, index);
}

const std::size_t* DeferredTemplate::IndexOf(std::string_view name) const {
    const auto found = byName.find(name);
    return found != byName.end() ? &found->second : nullptr;
}

std::size_t DeferredTemplate::SlotOf(std::size_t index) const {
    // With entries 0 and 3 built, instance 2 goes to slot 1 and instance 4 to slot 2. Freed roots
    // are null and do not count.
    return static_cast<std::size_t>(
        std::count_if(entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(index),
                      [](const Entry& e) { return e.root != nullptr; }));
}

SceneObject* DeferredTemplate::Instance(std::size_t index) {
    if (index >= entries.size()) {
        throw std::out_of_range("instance " + std::to_string(index) + " of a template of " +
                                std::to_string(entries.size()));
    }
    if (entries[index].state != State::Pending) {
        return entries[index].root;
    }
    // Failed until the build succeeds, so that a failed build is never tried again.
    entries[index].state = State::Failed;
    if (builder == nullptr || parent == nullptr || parent->IsDestroyed()) {
        return nullptr;
    }
    SceneObject* root = builder->Build(*this, index);
    if (root == nullptr) {
        // Record may have run before the start failed, so the root is taken out of the map as
        // well.
        if (SceneObject* made = entries[index].root) {
            builtRoots.erase(made);
        }
        entries[index].root = nullptr;
        entries[index].state = State::Failed;
        return nullptr;
    }
    built.Invoke(*root);
    // Read again from the entry, since a listener may have led to the root being forgotten.
    return entries[index].root;
}

void DeferredTemplate::Record(std::size_t index, SceneObject& root) {
    entries[index].state = State::Built;
    entries[index].root = &root;
    builtRoots.emplace(&root, index);
}

void DeferredTemplate::Forget(const SceneObject& object) {
    if (&object == parent) {
        parent = nullptr;
    }
    if (const auto found = builtRoots.find(&object); found != builtRoots.end()) {
        // The state stays Built, so Instance returns null from now on instead of building a second
        // one.
        entries[found->second].root = nullptr;
        builtRoots.erase(found);
    }
}

}  // namespace Engine::SceneLoading
