#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Larkspur::Mods {

// How well a name answers a search.
enum class MatchKind { None, Forgiving, Exact };

// Whether `name` (folded as the query was, see Engine::TextFolding) answers the query whose
// folded words are `words`: Exact when every word is found in the name as it stands (a
// substring, so scripts written without spaces match inside their words); Forgiving when
// every word is found that way or, for a word of five letters or more, with one typing
// mistake (a letter missing, one too many, one wrong, or two neighbours swapped: "mushrom"
// finds "mushrooms"); else None. An empty query (no words) matches everything exactly.
[[nodiscard]] MatchKind MatchName(const std::vector<std::u32string>& words,
                                  std::u32string_view name);

// The words of a folded query, split at spaces.
[[nodiscard]] std::vector<std::u32string> QueryWords(std::u32string_view folded);

// Whether `word` occurs in `text` with at most one edit (insertion, deletion, substitution or
// swap of neighbours; optimal string alignment distance), in time linear in the text. Words
// longer than 64 code points are only looked for as they stand.
[[nodiscard]] bool ContainsWithOneEdit(std::u32string_view text, std::u32string_view word);

}  // namespace Larkspur::Mods
