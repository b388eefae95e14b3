#pragma once

#include <string_view>

namespace Engine {

// Whether a URL of outside data may be fetched: https, or plain http to a loopback address
// (127.0.0.0/8, [::1] or "localhost", for tests and local demos). The scheme is compared
// without case; a URL with user information, a control character or a space is refused, so
// what is checked is what is fetched.
[[nodiscard]] bool IsSecureUrl(std::string_view url);

}  // namespace Engine
