/*
 * Splits a folded query into words and looks for each in a name, first as a plain substring and
 * then, if it is long enough, with a bit-parallel scan that allows one edit. The words may come in
 * any order in the name, and the first one not found ends the search.
 */
#include "app/mods/search_match.h"

#include <cstdint>

namespace Larkspur::Mods {
namespace {

// One edit says little in a short word: "cat" would already be found in "hat".
constexpr std::size_t ForgivingLength = 5;

bool IsSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0;
}

}  // namespace

std::vector<std::u32string> QueryWords(std::u32string_view folded) {
    std::vector<std::u32string> words;
    std::size_t start = 0;
    // Runs one step past the end so that the last word is closed as if a space followed. Doubled
    // or leading spaces leave i equal to start and add no word.
    for (std::size_t i = 0; i <= folded.size(); ++i) {
        if (i == folded.size() || IsSpace(folded[i])) {
            if (i > start) {
                words.emplace_back(folded.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return words;
}

// Hyyrö's bit-parallel edit distance (Myers' algorithm with the transposition step), in its
// search form: a match may start anywhere in the text, so the top row stays zero.
bool ContainsWithOneEdit(std::u32string_view text, std::u32string_view word) {
    const std::size_t m = word.size();
    if (m == 0) {
        return true;
    }
    // Each letter of the word takes one bit of a 64-bit integer, so a longer word cannot use the
    // scan.
    if (m > 64) {
        return text.find(word) != std::u32string_view::npos;
    }
    // Marks the word's last letter, the row in which score follows the distance of the whole word.
    const std::uint64_t last = std::uint64_t{1} << (m - 1);
    // All ones means that each row costs one more than the row above: before any text, matching m
    // letters takes m insertions, hence score = m.
    std::uint64_t vp = ~std::uint64_t{0};
    std::uint64_t vn = 0;
    std::uint64_t d0 = 0;
    std::uint64_t previousEq = 0;
    std::size_t score = m;
    for (const char32_t c : text) {
        std::uint64_t eq = 0;
        for (std::size_t i = 0; i < m; ++i) {
            eq |= word[i] == c ? std::uint64_t{1} << i : 0;
        }
        // Finds a swap: the previous text letter equals this row's letter and the current one
        // equals the letter of the row above.
        const std::uint64_t swapped = (((~d0) & eq) << 1) & previousEq;
        d0 = (((eq & vp) + vp) ^ vp) | eq | vn | swapped;
        std::uint64_t hp = vn | ~(d0 | vp);
        std::uint64_t hn = d0 & vp;
        if ((hp & last) != 0) {
            ++score;
        } else if ((hn & last) != 0) {
            --score;
        }
        // The shift brings in a 0 at the lowest bit; setting it to 1 would charge for skipped text
        // and tie the match to the start.
        hp <<= 1;
        hn <<= 1;
        vp = hn | ~(d0 | hp);
        vn = d0 & hp;
        previousEq = eq;
        // "mushrom" starts at 7 and drops by one for each letter of "mushro", so in "mushrooms" it
        // returns at the sixth letter.
        if (score <= 1) {
            return true;
        }
    }
    return false;
}

MatchKind MatchName(const std::vector<std::u32string>& words, std::u32string_view name) {
    MatchKind kind = MatchKind::Exact;
    for (const std::u32string& word : words) {
        if (name.find(word) != std::u32string_view::npos) {
            continue;
        }
        if (word.size() >= ForgivingLength && ContainsWithOneEdit(name, word)) {
            // Stays Forgiving even if later words match exactly.
            kind = MatchKind::Forgiving;
            continue;
        }
        return MatchKind::None;
    }
    return kind;
}

}  // namespace Larkspur::Mods
