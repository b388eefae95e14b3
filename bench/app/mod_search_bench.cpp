// What a keystroke in the mod list's search field costs on the main thread, with 5,000 mods:
// the matching over every name in the current language and in English (Unicode folding,
// one typo forgiven), in catalogue order and by name. The list then rebinds only the rows in
// view (ModListController), a cost that does not grow with the catalogue. The budget (2 ms)
// is in the README's figures table; nothing here asserts it.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/mods/mod_list_query.h"
#include "platform/text/icu_text_collation.h"
#include "platform/text/unicode_text_folding.h"

namespace {

using Larkspur::Mods::ModListEntry;
using Larkspur::Mods::ModListQuery;
using Larkspur::Mods::ModSort;

// Names as a catalogue has them: two or three words, Russian beside English.
std::vector<ModListEntry> Catalogue(int count) {
    const char* english[] = {"Glowing", "Meadow",   "Cabin",   "Trail", "Garden", "Night",
                             "Harvest", "Campfire", "Crystal", "River", "Stone",  "Winter"};
    const char* englishNouns[] = {"Mushrooms", "Flowers", "Furniture", "Markers", "Snail",  "Sky",
                                  "Crates",    "Cooking", "Caves",     "Boats",   "Bridges"};
    const char* russian[] = {"Светящиеся", "Луговые", "Лесные", "Ночные", "Садовые", "Зимние"};
    const char* russianNouns[] = {"грибы", "цветы", "ящики", "лодки", "мосты", "пещеры"};
    std::vector<ModListEntry> entries;
    for (int i = 0; i < count; ++i) {
        ModListEntry entry;
        entry.englishName = std::string(english[i % 12]) + " " + englishNouns[(i / 12) % 11] + " " +
                            std::to_string(i);
        entry.name =
            std::string(russian[i % 6]) + " " + russianNouns[(i / 6) % 6] + " " + std::to_string(i);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void Keystroke(benchmark::State& state, ModSort sort) {
    const Larkspur::Platform::Text::UnicodeTextFolding folding;
    const Larkspur::Platform::Text::IcuTextCollation collation;
    ModListQuery query(folding, collation);
    query.SetEntries(Catalogue(5000), "ru");
    // Each keystroke of "mushrom" in turn: the last one takes the forgiving path.
    const std::vector<std::string> typed = {"m", "mu", "mus", "mush", "mushr", "mushro", "mushrom"};
    std::size_t next = 0;
    std::size_t shown = 0;
    for (auto _ : state) {
        shown = query.Shown(typed[next], sort).size();
        benchmark::DoNotOptimize(shown);
        next = (next + 1) % typed.size();
    }
    state.counters["mods"] = 5000;
}

void BM_KeystrokeCatalogueOrder(benchmark::State& state) {
    Keystroke(state, ModSort::Catalogue);
}
void BM_KeystrokeByName(benchmark::State& state) {
    Keystroke(state, ModSort::Name);
}
BENCHMARK(BM_KeystrokeCatalogueOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeystrokeByName)->Unit(benchmark::kMicrosecond);

// Loading the names again (a change of language): folding and collation keys for every mod.
void BM_FoldNamesOnLanguageChange(benchmark::State& state) {
    const Larkspur::Platform::Text::UnicodeTextFolding folding;
    const Larkspur::Platform::Text::IcuTextCollation collation;
    ModListQuery query(folding, collation);
    const std::vector<ModListEntry> entries = Catalogue(5000);
    for (auto _ : state) {
        query.SetEntries(entries, "ru");
    }
}
BENCHMARK(BM_FoldNamesOnLanguageChange)->Unit(benchmark::kMillisecond);

}  // namespace
