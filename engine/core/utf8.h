#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

// UTF-8 to code points and back. Bytes that are not valid UTF-8 (stray continuation bytes,
// truncated or overlong sequences, surrogates) each decode to U+FFFD, so a broken text still
// shows everything around the fault.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);

// The well-formed sequence that starts at `pos`: its length in bytes (1 to 4) and its code
// point, or a length of 0 when the bytes there are not valid UTF-8 (a stray continuation
// byte, a cut-off, overlong or surrogate sequence, or a code point above U+10FFFF).
struct Utf8Sequence {
    std::size_t length = 0;
    char32_t codePoint = 0;
};
[[nodiscard]] Utf8Sequence ReadUtf8(std::string_view text, std::size_t pos);

// Whether all of `text` is valid UTF-8; otherwise the offset of the first bad sequence.
[[nodiscard]] bool IsValidUtf8(std::string_view text, std::size_t* badOffset = nullptr);

// Checks UTF-8 that arrives in pieces, a sequence possibly split between two of them.
class Utf8Checker {
public:
    // Checks the next piece; false from the first bad byte on.
    bool Check(std::string_view piece);
    // Whether everything checked is valid UTF-8, and ends between sequences when `ended`.
    [[nodiscard]] bool Valid(bool ended) const;

private:
    std::uint64_t state = 6;  // the machine's start (utf8.cpp); its low six bits mean anything
};

void AppendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine
