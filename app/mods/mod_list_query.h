#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class TextCollation;
class TextFolding;
}  // namespace Engine

namespace Larkspur::Mods {

// The orders the mod list offers.
enum class ModSort { Catalogue = 0, Name = 1, Newest = 2 };

// What the list knows of one catalogue entry for finding it.
struct ModListEntry {
    std::string name;         // in the current language
    std::string englishName;  // the same in English (may equal `name`)
    std::string date;         // "YYYY-MM-DD" for an online mod; empty for a packaged one
};

// The catalogue's names made ready for finding and sorting: folded, and the catalogue ids in
// each order. Made on any thread (MakeModListIndex), used by one ModListQuery.
struct ModListIndex {
    struct Folded {
        std::u32string name;
        std::u32string englishName;
        std::string date;
    };
    std::vector<Folded> names;  // index i is mod id i
    std::vector<int> byName;
    std::vector<int> byDate;
};

// The index of the catalogue `entries` (index i is mod id i), named in the language `locale`:
// every name folded and given its collation key once, so a keystroke costs one pass over the
// folded names. Any thread, while no other thread uses `collation`.
[[nodiscard]] ModListIndex MakeModListIndex(const Engine::TextFolding& folding,
                                            const Engine::TextCollation& collation,
                                            std::vector<ModListEntry> entries,
                                            std::string_view locale);

// Which mods the list shows, and in which order, for a search, a filter and a sort: a pure
// model, apart from any screen. Main thread only; `folding` and `collation` must outlive it.
class ModListQuery {
public:
    ModListQuery(const Engine::TextFolding& folding, const Engine::TextCollation& collation);

    // The catalogue in its order (index i is mod id i), named in the language `locale`.
    void SetEntries(std::vector<ModListEntry> entries, std::string_view locale) {
        (void)SetIndex(MakeModListIndex(folding, collation, std::move(entries), locale));
    }
    // The same, made elsewhere (on a worker) from the same folding and collation; returns the
    // index it replaces.
    ModListIndex SetIndex(ModListIndex made) { return std::exchange(index, std::move(made)); }
    [[nodiscard]] std::size_t Count() const { return index.names.size(); }

    // The mod ids to show: those whose name in the current language or in English answers
    // `query` (see MatchName) and that `keep` keeps (all when it is empty), exact matches
    // first and forgiving ones after, each group in the order of `sort`:
    // - Catalogue: the catalogue's order;
    // - Name: the current language's alphabetical order (ties in catalogue order);
    // - Newest: online mods by date, newest first (ties in catalogue order), then the packaged
    //   mods, which have no date, in their catalogue order.
    [[nodiscard]] std::vector<int> Shown(std::string_view query, ModSort sort,
                                         const std::function<bool(int)>& keep = {}) const;

private:
    const Engine::TextFolding& folding;
    const Engine::TextCollation& collation;
    ModListIndex index;
};

}  // namespace Larkspur::Mods
