#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class Component;

// A component type whose instances stand for the entries of a list and are made only when
// needed: a list that keeps items just for the rows it shows answers for its item type here,
// so that "item i" still means entry i however the list recycles its items. Main thread only.
class IndexedComponentSource {
public:
    virtual ~IndexedComponentSource() = default;

    // How many entries there are (the highest index plus one).
    [[nodiscard]] virtual std::size_t IndexedCount() const = 0;
    // The component for entry `index`, made (or rebound) now if it has none; null when the
    // entry exists but has no place to show it (a list filtered so that it is not shown).
    [[nodiscard]] virtual Component* MakeOrFind(std::size_t index) = 0;
};

// The sources by component type name (the class name as in the code, the name the component
// registry knows it by). At most one source per type: a second one is a broken contract.
class IndexedComponentSources {
public:
    void Add(std::string typeName, IndexedComponentSource& source);
    // Removes `source` if it is the one registered for `typeName`.
    void Remove(std::string_view typeName, const IndexedComponentSource& source);
    [[nodiscard]] IndexedComponentSource* Find(std::string_view typeName) const;

private:
    std::map<std::string, IndexedComponentSource*, std::less<>> sources;
};

}  // namespace Engine
