/*
 * Decides whether a URL or file path may be opened, and cleans refused text for the log.
 * UrlRefusal runs its tests in order and reports the first that fails: empty, control character,
 * space, then scheme and what follows it. An empty string is the sign of acceptance, so callers
 * test the result for emptiness. The functions keep no state and the views they pass around point
 * into the caller's text.
 */
#include "platform/desktop/url_policy.h"

#include <algorithm>
#include <cctype>

namespace Larkspur::Platform {

namespace {

bool IsControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

// C0 controls, DEL, and C1 controls as UTF-8 (U+0080 to U+009F: 0xC2 0x80..0x9F).
bool HasControlCharacter(std::string_view text) {
    // Works on bytes, so ordinary UTF-8 passes: "é" is 0xC3 0xA9 and matches neither test. A 0xC2
    // as the last byte has no partner to look at and is let through.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (IsControl(c)) {
            return true;
        }
        if (c == 0xC2 && i + 1 < text.size()) {
            const auto next = static_cast<unsigned char>(text[i + 1]);
            if (next >= 0x80 && next <= 0x9F) {
                return true;
            }
        }
    }
    return false;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    // The size test must come first, as std::equal reads prefix.size() characters of text without
    // a check of its own.
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

std::string_view HostOf(std::string_view rest) {
    // For "u@host:80/a?b" the authority is "u@host:80", then "host:80" once the user part is cut,
    // then "host". With no delimiter the find gives npos and std::min takes the whole rest.
    std::string_view authority = rest.substr(0, std::min(rest.find_first_of("/?#"), rest.size()));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    // A port alone ("http://:80/") is no host.
    if (!authority.empty() && authority.front() != '[') {
        // Bracketed IPv6 hosts skip this cut, since their first colon belongs to the address and
        // not to a port.
        authority = authority.substr(0, authority.find(':'));
    }
    return authority;
}

}  // namespace

std::string UrlRefusal(std::string_view url) {
    if (url.empty()) {
        return "the URL is empty";
    }
    if (HasControlCharacter(url)) {
        return "the URL holds a control character";
    }
    if (std::any_of(url.begin(), url.end(), [](char c) { return c == ' '; })) {
        return "the URL holds a space";
    }
    for (std::string_view scheme : {"http://", "https://"}) {
        if (StartsWithNoCase(url, scheme)) {
            if (HostOf(url.substr(scheme.size())).empty()) {
                return "the URL names no host";
            }
            return {};
        }
    }
    if (StartsWithNoCase(url, "mailto:")) {
        // 7 is the length of "mailto:", so nothing follows the scheme.
        if (url.size() == 7) {
            return "the mailto URL names no address";
        }
        return {};
    }
    return "only absolute http, https and mailto URLs are opened";
}

std::string FilePathRefusal(std::string_view path) {
    if (path.empty() || path.front() != '/') {
        return "the path is not absolute";
    }
    if (HasControlCharacter(path)) {
        return "the path holds a control character";
    }
    return {};
}

std::string Printable(std::string_view text) {
    std::string shown(text);
    std::replace_if(
        shown.begin(), shown.end(), [](char c) { return IsControl(static_cast<unsigned char>(c)); },
        '?');
    return shown;
}

}  // namespace Larkspur::Platform
