/*
 * Works out from a locale code whether its language runs right to left, and keeps a
 * LayoutDirection in step with the selected locale. A script subtag decides alone when there is
 * one; otherwise the language does.
 */
#include "engine/localization/writing_direction.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

#include "engine/localization/localization.h"
#include "engine/ui/layout_direction.h"

namespace Engine {

namespace {

// Entries are lower case because codes are lowered before the search. "iw" and "ji" are the older
// codes for "he" and "yi".
constexpr std::array<std::string_view, 13> RightToLeftLanguages = {
    "ar", "fa", "he", "iw", "ur", "ps", "sd", "ug", "yi", "dv", "ckb", "syr", "ji"};
constexpr std::array<std::string_view, 7> RightToLeftScripts = {"arab", "hebr", "thaa", "syrc",
                                                                "nkoo", "adlm", "rohg"};

std::string Lower(std::string_view text) {
    std::string out(text);
    // The lambda takes unsigned char because std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

bool Contains(const auto& table, std::string_view value) {
    return std::find(table.begin(), table.end(), value) != table.end();
}

}  // namespace

bool IsRightToLeftLanguage(std::string_view code) {
    // The charset and the modifier say nothing about the direction.
    code = code.substr(0, code.find_first_of(".@"));
    // The views below point into this string, so it has to stay a named local.
    const std::string lower = Lower(code);
    const std::size_t end = lower.find_first_of("_-");
    const std::string_view language = std::string_view(lower).substr(0, end);
    if (end != std::string::npos) {
        // A script subtag is the four-letter one after the language.
        const std::string_view rest = std::string_view(lower).substr(end + 1);
        const std::string_view script = rest.substr(0, rest.find_first_of("_-"));
        // "ur-Latn" ends here as left to right although "ur" is listed; in "fa_IR" the subtag has
        // two letters, so the language decides.
        if (script.size() == 4) {
            return Contains(RightToLeftScripts, script);
        }
    }
    return Contains(RightToLeftLanguages, language);
}

void FollowWritingDirection(LayoutDirection& direction, Localization& localization) {
    // With nothing selected yet the direction stays as it is until the first change.
    if (const Locale* selected = localization.SelectedLocale()) {
        direction.SetRightToLeft(IsRightToLeftLanguage(selected->Code()));
    }
    (void)localization.SelectedLocaleChanged().AddListener([&direction](const Locale& locale) {
        direction.SetRightToLeft(IsRightToLeftLanguage(locale.Code()));
    });
}

}  // namespace Engine
