/*
 * Judges a URL by its text alone, without resolving any name. IsSecureUrl refuses bad characters,
 * reads the scheme and cuts out the authority; for plain http the loopback checks then decide on
 * that authority.
 */
#include "engine/services/secure_url.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace Engine {

namespace {

// The prefix must be given in lower case, since only the text's characters are lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char lower, char c) {
               return std::tolower(static_cast<unsigned char>(c)) == lower;
           });
}

// 127.0.0.0/8 written as four decimal parts.
bool IsLoopbackIpv4(std::string_view host) {
    int parts = 0;
    int first = -1;
    std::size_t start = 0;
    // The bound includes size(), so a trailing dot yields an empty last part: "127.0.0.1." is
    // refused.
    while (start <= host.size()) {
        const std::size_t end = std::min(host.find('.', start), host.size());
        const std::string_view part = host.substr(start, end - start);
        // At most three digits reach std::stoi, so it can neither throw nor overflow.
        if (part.empty() || part.size() > 3 ||
            !std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            return false;
        }
        const int value = std::stoi(std::string(part));
        if (value > 255) {
            return false;
        }
        if (parts == 0) {
            first = value;
        }
        ++parts;
        start = end + 1;
    }
    return parts == 4 && first == 127;
}

bool IsLoopbackHost(std::string_view authority) {
    // After the bracket only the end or a port may follow: "[::1]:8080" passes,
    // "[::1].example.com" does not.
    if (authority.starts_with("[")) {
        return authority.starts_with("[::1]") && (authority.size() == 5 || authority[5] == ':');
    }
    const std::string_view host = authority.substr(0, authority.find(':'));
    std::string lower(host);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "localhost" || IsLoopbackIpv4(lower);
}

}  // namespace

bool IsSecureUrl(std::string_view url) {
    if (std::any_of(url.begin(), url.end(), [](char c) {
            const auto u = static_cast<unsigned char>(c);
            return u <= 0x20 || u == 0x7f;
        })) {
        return false;
    }
    const bool https = StartsWithNoCase(url, "https://");
    if (!https && !StartsWithNoCase(url, "http://")) {
        return false;
    }
    const std::string_view rest = url.substr(https ? 8 : 7);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string_view::npos) {
        return false;
    }
    return https || IsLoopbackHost(authority);
}

}  // namespace Engine
