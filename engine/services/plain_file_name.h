#pragma once

#include <string>
#include <string_view>

namespace Engine {

// Whether `name` names a file directly inside a folder: not empty, not "." or "..", no path
// separator ('/' or '\'), no NUL or other control character, and at most 255 bytes (the
// longest name a Linux file system stores). Anything a caller joins to a folder path with
// plain concatenation must pass this, so that it can never reach outside that folder.
[[nodiscard]] bool IsPlainFileName(std::string_view name);

// The name as it may be shown in a message: control characters and the backslash appear as
// \xNN, so a hostile name cannot forge log lines; other bytes (UTF-8 text) stay as they are.
[[nodiscard]] std::string PrintableFileName(std::string_view name);

}  // namespace Engine
