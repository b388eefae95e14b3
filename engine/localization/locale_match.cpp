/*
 * Finds the offered locale that best fits a loosely written language code. Both the wanted code
 * and the code of each offered locale go through the same Parse, so spelling differences are gone
 * before anything is compared. MatchLocale scores one code against the list, and MatchFirstLocale
 * runs it over a colon-separated priority list. No state is kept between calls.
 */
#include "engine/localization/locale_match.h"

#include <algorithm>
#include <array>
#include <string>

namespace Engine {
namespace {

// A code split into its lower-case subtags; the region or script stays empty when absent.
struct LocaleTag {
    std::string whole;  // every subtag, joined by '-'
    std::string language;
    std::string script;
};

bool IsLetters(std::string_view text) {
    for (const char c : text) {
        if (!(c >= 'a' && c <= 'z')) {
            return false;
        }
    }
    return true;
}

LocaleTag Parse(std::string_view code) {
    // Without a '.' or '@' the search gives npos, and substr then keeps the whole code.
    code = code.substr(0, code.find_first_of(".@"));  // "de_DE.UTF-8", "sr_RS@latin"
    LocaleTag tag;
    std::string region;
    std::size_t start = 0;
    // An empty code still makes one pass, which leaves `language` empty.
    for (int index = 0; start <= code.size(); ++index) {
        const std::size_t end = std::min(code.find_first_of("-_", start), code.size());
        std::string subtag(code.substr(start, end - start));
        for (char& c : subtag) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
        if (index == 0) {
            tag.language = subtag;
        } else if (subtag.size() == 4 && IsLetters(subtag)) {
            tag.script = subtag;
        } else if (region.empty() && (subtag.size() == 2 || subtag.size() == 3)) {
            region = subtag;
        }
        tag.whole += (index == 0 ? "" : "-") + subtag;
        start = end + 1;
    }
    // The script is filled in here but not added to `whole`: "zh_TW" gives whole "zh-tw" and
    // script "hant".
    if (tag.language == "zh" && tag.script.empty()) {
        constexpr std::array<std::string_view, 3> traditional = {"tw", "hk", "mo"};
        bool isTraditional = false;
        for (const std::string_view r : traditional) {
            isTraditional = isTraditional || region == r;
        }
        tag.script = isTraditional ? "hant" : "hans";
    }
    return tag;
}

}  // namespace

const Locale* MatchLocale(const std::vector<const Locale*>& locales, std::string_view code) {
    const LocaleTag wanted = Parse(code);
    if (wanted.language.empty()) {
        return nullptr;
    }
    const Locale* best = nullptr;
    int bestScore = 0;
    for (const Locale* locale : locales) {
        const LocaleTag offered = Parse(locale->Code());
        if (offered.language != wanted.language) {
            continue;
        }
        // Two absent scripts count as equal, so "pt" scores 2 for "pt_BR", while "sr" scores 1 for
        // "sr-Latn".
        const int score = offered.whole == wanted.whole     ? 3
                          : offered.script == wanted.script ? 2
                                                            : 1;
        if (score > bestScore) {
            best = locale;
            bestScore = score;
        }
    }
    return best;
}

const Locale* MatchFirstLocale(const std::vector<const Locale*>& locales,
                               std::string_view codeList) {
    std::size_t start = 0;
    while (start <= codeList.size()) {
        const std::size_t end = std::min(codeList.find(':', start), codeList.size());
        // An empty item, as in "de::en", matches nothing and is passed over.
        if (const Locale* locale = MatchLocale(locales, codeList.substr(start, end - start))) {
            return locale;
        }
        start = end + 1;
    }
    return nullptr;
}

}  // namespace Engine
