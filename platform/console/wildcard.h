#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace Larkspur::Platform::Console {

// Whether `text` matches `pattern`, where `*` stands for any run of characters (none
// included) and `?` for exactly one; every other character stands for itself. The whole text
// must match. Used per path segment, so `*` never crosses a '/'.
[[nodiscard]] bool WildcardMatch(std::string_view pattern, std::string_view text);

// Whether a relative path (segments joined by '/') matches a pattern segment by segment.
[[nodiscard]] bool PathMatch(std::string_view pattern, std::string_view path);

// The files and folders under `root` whose path relative to it matches `pattern`, sorted.
// The pattern must be relative and may not climb out of `root` with "..".
[[nodiscard]] std::vector<std::string> FindMatches(const std::filesystem::path& root,
                                                   std::string_view pattern);

}  // namespace Larkspur::Platform::Console
