/*
 * Prepares the catalogue's names for searching and answers each search from them. MakeModListIndex
 * does the slow work once, folding the names and sorting the ids by name and by date. Shown then
 * walks the ids in one of those orders and matches the folded query against the folded names, so
 * its result needs no sorting of its own. Both must use the same folding, or equal text could stop
 * matching.
 */
#include "app/mods/mod_list_query.h"

#include <algorithm>
#include <numeric>

#include "app/mods/search_match.h"
#include "engine/text/text_collation.h"
#include "engine/text/text_folding.h"

namespace Larkspur::Mods {

ModListIndex MakeModListIndex(const Engine::TextFolding& folding,
                              const Engine::TextCollation& collation,
                              std::vector<ModListEntry> entries, std::string_view locale) {
    ModListIndex index;
    index.names.reserve(entries.size());
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (ModListEntry& entry : entries) {
        ModListIndex::Folded folded{folding.Fold(entry.name), {}, std::move(entry.date)};
        // Left empty when both names are equal, which tells Shown that a second match would add
        // nothing.
        if (entry.englishName != entry.name) {
            folded.englishName = folding.Fold(entry.englishName);
        }
        index.names.push_back(std::move(folded));
        keys.push_back(collation.SortKey(entry.name, locale));
    }
    std::vector<int> ids(index.names.size());
    std::iota(ids.begin(), ids.end(), 0);
    index.byName = ids;
    std::stable_sort(index.byName.begin(), index.byName.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    index.byDate = std::move(ids);
    // ISO dates sort as text; an empty date (a packaged mod) sorts after every date.
    const auto& names = index.names;
    std::stable_sort(index.byDate.begin(), index.byDate.end(), [&names](int a, int b) {
        const std::string& da = names[static_cast<std::size_t>(a)].date;
        const std::string& db = names[static_cast<std::size_t>(b)].date;
        // With "2024-05-01" and "2023-12-31" the first goes ahead; with one date empty, the dated
        // mod does. Two empty dates give false both ways, as the sort requires, and so keep
        // catalogue order.
        return !da.empty() && (db.empty() || da > db);
    });
    return index;
}

ModListQuery::ModListQuery(const Engine::TextFolding& folder, const Engine::TextCollation& order)
    : folding(folder), collation(order) {}

std::vector<int> ModListQuery::Shown(std::string_view query, ModSort sort,
                                     const std::function<bool(int)>& keep) const {
    const std::vector<std::u32string> words = QueryWords(folding.Fold(query));
    std::vector<int> exact;
    std::vector<int> forgiving;
    const auto consider = [&](int id) {
        if (keep && !keep(id)) {
            return;
        }
        const ModListIndex::Folded& entry = index.names[static_cast<std::size_t>(id)];
        MatchKind kind = MatchName(words, entry.name);
        if (kind != MatchKind::Exact && !entry.englishName.empty()) {
            // Takes the better of the two results, which needs MatchKind's values to rise from no
            // match to Exact.
            kind = std::max(kind, MatchName(words, entry.englishName));
        }
        if (kind == MatchKind::Exact) {
            exact.push_back(id);
        } else if (kind == MatchKind::Forgiving) {
            forgiving.push_back(id);
        }
    };
    switch (sort) {
        case ModSort::Catalogue:
            for (int id = 0; id < static_cast<int>(index.names.size()); ++id) {
                consider(id);
            }
            break;
        case ModSort::Name:
            std::for_each(index.byName.begin(), index.byName.end(), consider);
            break;
        case ModSort::Newest:
            std::for_each(index.byDate.begin(), index.byDate.end(), consider);
            break;
    }
    // Both groups were filled in the order of the walk, so joining them keeps the sort inside
    // each: exact 4, 1 and forgiving 3 give 4, 1, 3.
    exact.insert(exact.end(), forgiving.begin(), forgiving.end());
    return exact;
}

}  // namespace Larkspur::Mods
