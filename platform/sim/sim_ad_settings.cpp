/*
 * Turns console words into lists of ad formats and formats back into words. Parsing compares its
 * input with the same words that printing gives, so the two directions can't drift apart.
 */
#include "platform/sim/sim_ad_settings.h"

namespace Larkspur::Platform {

using Engine::AdFormat;

namespace {
constexpr std::array<AdFormat, Engine::AdFormatCount> AllFormats = {
    AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded, AdFormat::AppOpen};
}  // namespace

std::optional<std::vector<AdFormat>> ParseAdFormats(std::string_view word) {
    if (word == "all") {
        return std::vector<AdFormat>(AllFormats.begin(), AllFormats.end());
    }
    for (AdFormat format : AllFormats) {
        if (word == AdFormatWord(format)) {
            return std::vector<AdFormat>{format};
        }
    }
    return std::nullopt;
}

std::string_view AdFormatWord(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::Rewarded:
            return "rewarded";
        case AdFormat::AppOpen:
            return "appopen";
    }
    // Reached only by a value outside the four enumerators, such as one cast from an integer.
    return "interstitial";
}

}  // namespace Larkspur::Platform
