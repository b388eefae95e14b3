/*
 * Sorts a URL into an http(s) transfer, a local file path or a refusal with its reason, and
 * separately shortens URLs for error texts. Parsing screens the raw text first, then matches
 * prefixes; both local forms, file URLs and bare paths, end in the same path check. Refusals are
 * returned as values, so callers must look at the kind before using the path. The functions share
 * no state.
 */
#include "platform/net/request_url.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "engine/core/hex.h"

namespace Larkspur::Platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Gives nullopt for a broken escape instead of passing it through, so a mistyped path cannot name
// another file.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string decoded;
    decoded.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist: in "a%4" the escape is at index 1 and 1 + 2 reaches the size 3,
        // so it is refused.
        if (i + 2 >= text.size()) {
            return std::nullopt;
        }
        const int high = Engine::HexDigitValue(text[i + 1]);
        const int low = Engine::HexDigitValue(text[i + 2]);
        if (high < 0 || low < 0) {
            return std::nullopt;
        }
        // "%2F" gives 2 * 16 + 15 = 47, a slash.
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}

bool HasControlCharacter(std::string_view text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Without the cast, UTF-8 bytes would be negative where char is signed and count as
        // control characters.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

// The kind stays at its default, Unsupported.
RequestUrl Refuse(std::string problem) {
    RequestUrl result;
    result.problem = std::move(problem);
    return result;
}

RequestUrl LocalFile(std::string path) {
    if (path.empty() || path.front() != '/') {
        return Refuse("a local file URL needs an absolute path");
    }
    // Needed although the whole URL was screened: decoding can produce new ones, such as a line
    // break from "%0A" or a NUL from "%00".
    if (HasControlCharacter(path)) {
        return Refuse("the path holds a control character");
    }
    RequestUrl result;
    result.kind = RequestUrl::Kind::LocalFile;
    result.localPath = std::move(path);
    return result;
}

}  // namespace

RequestUrl ParseRequestUrl(std::string_view url) {
    if (HasControlCharacter(url)) {
        return Refuse("the URL holds a control character");
    }
    if (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) {
        RequestUrl result;
        result.kind = RequestUrl::Kind::Http;
        return result;
    }
    if (StartsWithNoCase(url, "file://")) {
        std::string_view rest = url.substr(7);
        if (StartsWithNoCase(rest, "localhost/")) {
            // Drops the nine letters of the host but keeps the slash, so "localhost/a" becomes
            // "/a".
            rest.remove_prefix(9);
        }
        if (rest.empty() || rest.front() != '/') {
            return Refuse("a file URL must name an absolute path on this machine");
        }
        auto decoded = PercentDecode(rest);
        if (!decoded) {
            return Refuse("the file URL holds a broken percent escape");
        }
        return LocalFile(std::move(*decoded));
    }
    if (!url.empty() && url.front() == '/') {
        // Not decoded: "%20" in a bare path stays three literal characters.
        return LocalFile(std::string(url));
    }
    return Refuse("only http, https and file URLs are supported");
}

std::string UrlForDisplay(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos) {
        // A borrowed empty scheme lets text without one take the same route; the second call finds
        // "://" at 0, so it recurses only once.
        return UrlForDisplay("://" + std::string(url)).substr(3);
    }
    std::string_view rest = url.substr(schemeEnd + 3);
    const auto authorityEnd = std::min(rest.find_first_of("/?#"), rest.size());
    std::string_view authority = rest.substr(0, authorityEnd);
    // Searching from the end drops everything up to the last '@', even when the password holds one
    // itself.
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    std::string_view path = rest.substr(authorityEnd);
    path = path.substr(0, std::min(path.find_first_of("?#"), path.size()));
    std::string shown(url.substr(0, schemeEnd + 3));
    shown += authority;
    shown += path;
    // Error texts end up in the log: a line break smuggled into a URL must not start a line.
    for (char& c : shown) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f) {
            c = '?';
        }
    }
    return shown;
}

}  // namespace Larkspur::Platform
