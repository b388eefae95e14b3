#include "platform/text/unicode_text_folding.h"

#include <utf8proc.h>

#include <cstdlib>
#include <memory>

#include "engine/core/utf8.h"

namespace Larkspur::Platform::Text {
namespace {

constexpr char32_t DotlessI = 0x0131;

}  // namespace

std::u32string UnicodeTextFolding::Fold(std::string_view text) const {
    // Invalid UTF-8 is made valid first (each bad byte a U+FFFD), as the rest of the app reads it.
    const std::string valid = Engine::IsValidUtf8(text)
                                  ? std::string(text)
                                  : Engine::EncodeUtf8(Engine::DecodeUtf8(text));
    utf8proc_uint8_t* mapped = nullptr;
    const auto options =
        static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPAT | UTF8PROC_COMPOSE |
                                       UTF8PROC_CASEFOLD | UTF8PROC_STRIPMARK | UTF8PROC_IGNORE);
    const utf8proc_ssize_t length =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(valid.data()),
                     static_cast<utf8proc_ssize_t>(valid.size()), &mapped, options);
    if (length < 0) {
        return Engine::DecodeUtf8(valid);  // only on memory exhaustion: compare unfolded
    }
    const std::unique_ptr<utf8proc_uint8_t, decltype(&std::free)> owned(mapped, &std::free);
    std::u32string folded = Engine::DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(length)));
    for (char32_t& c : folded) {
        if (c == DotlessI) {
            c = U'i';
        }
    }
    return folded;
}

}  // namespace Larkspur::Platform::Text
