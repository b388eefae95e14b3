#pragma once

#include <string>
#include <string_view>

namespace Engine {

// UTF-8 to code points and back. Bytes that are not valid UTF-8 (stray continuation bytes,
// truncated or overlong sequences, surrogates) each decode to U+FFFD, so a broken text still
// shows everything around the fault.
[[nodiscard]] std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t codePoint);
[[nodiscard]] std::string EncodeUtf8(std::u32string_view text);

}  // namespace Engine
