/*
 * Maps type names to sources it does not own, so a source has to be removed before it is
 * destroyed.
 */
#include "engine/scene/indexed_components.h"

#include "engine/core/contract.h"

namespace Engine {

void IndexedComponentSources::Add(std::string typeName, IndexedComponentSource& source) {
    const auto [at, added] = sources.emplace(std::move(typeName), &source);
    // An existing entry is left in place by emplace, so adding the same source again passes and a
    // different one breaks the contract.
    Expects(added || at->second == &source, "one indexed component source per type");
}

void IndexedComponentSources::Remove(std::string_view typeName,
                                     const IndexedComponentSource& source) {
    if (const auto at = sources.find(typeName); at != sources.end() && at->second == &source) {
        sources.erase(at);
    }
}

IndexedComponentSource* IndexedComponentSources::Find(std::string_view typeName) const {
    const auto at = sources.find(typeName);
    return at == sources.end() ? nullptr : at->second;
}

}  // namespace Engine
