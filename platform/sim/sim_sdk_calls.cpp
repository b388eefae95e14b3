/*
 * Two constant tables pair console words with SDK calls, and CallsOf picks the table for a format.
 * Lookup and listing both read that table, so a word offered in a message is also one the lookup
 * accepts.
 */
#include "platform/sim/sim_sdk_calls.h"

#include <array>
#include <span>
#include <utility>

namespace Larkspur::Platform {
namespace {

using Word = std::pair<std::string_view, SdkCall>;

constexpr std::array<Word, 4> BannerCalls{{{"create", SdkCall::Create},
                                           {"color", SdkCall::Color},
                                           {"show", SdkCall::Show},
                                           {"hide", SdkCall::Hide}}};
constexpr std::array<Word, 3> FullScreenCalls{
    {{"load", SdkCall::Load}, {"ready", SdkCall::Ready}, {"show", SdkCall::Show}}};

std::span<const Word> CallsOf(Engine::AdFormat format) {
    if (format == Engine::AdFormat::Banner) {
        return BannerCalls;
    }
    // Every format other than Banner lands here. The span stays valid after the return because
    // both tables have static storage.
    return FullScreenCalls;
}

}  // namespace

std::optional<SdkCall> SdkCallNamed(Engine::AdFormat format, std::string_view word) {
    for (const auto& [name, call] : CallsOf(format)) {
        // The match is exact and case-sensitive.
        if (name == word) {
            return call;
        }
    }
    return std::nullopt;
}

std::string SdkCallWords(Engine::AdFormat format) {
    std::string words;
    for (const auto& [name, call] : CallsOf(format)) {
        words += (words.empty() ? "" : ", ") + std::string(name);
    }
    return words;
}

}  // namespace Larkspur::Platform
