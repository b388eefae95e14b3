/*
 * Matches names and relative paths against wildcard patterns, and finds matching entries on disk.
 * Segments splits patterns and paths alike, WildcardMatch decides on one segment, and Walk goes
 * down one folder level per pattern segment, entering only folders whose names match.
 */
#include "platform/console/wildcard.h"

#include <algorithm>
#include <system_error>

namespace Larkspur::Platform::Console {
namespace {

// The returned views point into the caller's path, so its characters must outlive them.
std::vector<std::string_view> Segments(std::string_view path) {
    std::vector<std::string_view> out;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        // Empty segments ("a//b", a trailing '/') and "." name the same place.
        if (!part.empty() && part != ".") {
            out.push_back(part);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return out;
}

void Walk(const std::filesystem::path& folder, const std::string& prefix,
          const std::vector<std::string_view>& pattern, std::size_t depth,
          std::vector<std::string>& found) {
    std::error_code error;
    std::filesystem::directory_iterator it(folder, error);
    // A folder that cannot be opened adds no matches, and the search goes on with its siblings.
    if (error) {
        return;
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (!WildcardMatch(pattern[depth], name)) {
            continue;
        }
        const std::string relative = prefix.empty() ? name : prefix + "/" + name;
        // Only the last segment yields results, and it accepts files and folders alike; before
        // that, an entry counts only as a folder to enter.
        if (depth + 1 == pattern.size()) {
            found.push_back(relative);
        } else if (entry.is_directory(error)) {
            Walk(entry.path(), relative, pattern, depth + 1, found);
        }
    }
}

}  // namespace

bool WildcardMatch(std::string_view pattern, std::string_view text) {
    // Greedy match with one backtrack point: linear in practice, never exponential.
    std::size_t p = 0;
    std::size_t t = 0;
    std::size_t starP = std::string_view::npos;
    std::size_t starT = 0;
    while (t < text.size()) {
        if (p < pattern.size() && (pattern[p] == '?' || pattern[p] == text[t])) {
            ++p;
            ++t;
        } else if (p < pattern.size() && pattern[p] == '*') {
            starP = p++;
            starT = t;
        } else if (starP != std::string_view::npos) {
            // On a mismatch the last star takes one more character and matching resumes after it.
            // For "*ab" on "aab", the star first takes nothing, 'b' fails against the second 'a',
            // then the star takes the first 'a' and "ab" fits.
            p = starP + 1;
            t = ++starT;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

bool PathMatch(std::string_view pattern, std::string_view path) {
    const auto patternParts = Segments(pattern);
    const auto pathParts = Segments(path);
    if (patternParts.size() != pathParts.size()) {
        return false;
    }
    for (std::size_t i = 0; i < patternParts.size(); ++i) {
        if (!WildcardMatch(patternParts[i], pathParts[i])) {
            return false;
        }
    }
    return true;
}

std::vector<std::string> FindMatches(const std::filesystem::path& root, std::string_view pattern) {
    std::vector<std::string> found;
    const auto parts = Segments(pattern);
    // A pattern such as "." has no segments, and Walk would index past the end of the empty list.
    if (parts.empty()) {
        return found;
    }
    Walk(root, "", parts, 0, found);
    // Directory iteration has no specified order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace Larkspur::Platform::Console
