#include "app/mods/mod_list_query.h"

#include <algorithm>
#include <numeric>

#include "app/mods/search_match.h"
#include "engine/text/text_collation.h"
#include "engine/text/text_folding.h"

namespace Larkspur::Mods {

ModListQuery::ModListQuery(const Engine::TextFolding& folder, const Engine::TextCollation& order)
    : folding(folder), collation(order) {}

void ModListQuery::SetEntries(std::vector<ModListEntry> entries, std::string_view locale) {
    names.clear();
    names.reserve(entries.size());
    std::vector<std::string> keys;
    keys.reserve(entries.size());
    for (const ModListEntry& entry : entries) {
        Folded folded{folding.Fold(entry.name), {}, entry.date};
        if (entry.englishName != entry.name) {
            folded.englishName = folding.Fold(entry.englishName);
        }
        names.push_back(std::move(folded));
        keys.push_back(collation.SortKey(entry.name, locale));
    }
    std::vector<int> ids(names.size());
    std::iota(ids.begin(), ids.end(), 0);
    byName = ids;
    std::stable_sort(byName.begin(), byName.end(), [&keys](int a, int b) {
        return keys[static_cast<std::size_t>(a)] < keys[static_cast<std::size_t>(b)];
    });
    byDate = ids;
    // ISO dates sort as text; an empty date (a packaged mod) sorts after every date.
    std::stable_sort(byDate.begin(), byDate.end(), [this](int a, int b) {
        const std::string& da = names[static_cast<std::size_t>(a)].date;
        const std::string& db = names[static_cast<std::size_t>(b)].date;
        return !da.empty() && (db.empty() || da > db);
    });
}

std::vector<int> ModListQuery::Shown(std::string_view query, ModSort sort,
                                     const std::function<bool(int)>& keep) const {
    const std::vector<std::u32string> words = QueryWords(folding.Fold(query));
    std::vector<int> exact;
    std::vector<int> forgiving;
    const auto consider = [&](int id) {
        if (keep && !keep(id)) {
            return;
        }
        const Folded& entry = names[static_cast<std::size_t>(id)];
        MatchKind kind = MatchName(words, entry.name);
        if (kind != MatchKind::Exact && !entry.englishName.empty()) {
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
            for (int id = 0; id < static_cast<int>(names.size()); ++id) {
                consider(id);
            }
            break;
        case ModSort::Name:
            std::for_each(byName.begin(), byName.end(), consider);
            break;
        case ModSort::Newest:
            std::for_each(byDate.begin(), byDate.end(), consider);
            break;
    }
    exact.insert(exact.end(), forgiving.begin(), forgiving.end());
    return exact;
}

}  // namespace Larkspur::Mods
