#pragma once

#include <string>
#include <string_view>

namespace Larkspur::Platform {

// Which URLs the app may hand to the system: absolute http and https URLs with a host, and
// mailto URLs with an address. Anything else (relative URLs, javascript:, file:, data: and
// every other scheme), and any URL holding a control character, a space or other white space
// (a URL from the app's texts is never meant to carry them), is refused. Schemes are
// compared without regard to case. Returns why a URL is refused, or an empty text when it is
// accepted.
[[nodiscard]] std::string UrlRefusal(std::string_view url);

// Why an absolute file path may not be opened (relative, control characters), or empty.
[[nodiscard]] std::string FilePathRefusal(std::string_view path);

// Control characters replaced by '?', so that a refused text can be written to the log.
[[nodiscard]] std::string Printable(std::string_view text);

}  // namespace Larkspur::Platform
