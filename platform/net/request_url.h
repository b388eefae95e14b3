#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Larkspur::Platform {

// What the HTTP client makes of a URL before starting a transfer.
struct RequestUrl {
    enum class Kind { Http, LocalFile, Unsupported };
    Kind kind = Kind::Unsupported;
    // LocalFile: the absolute path, percent-decoded.
    std::filesystem::path localPath;
    // Unsupported: why, in words for the error text.
    std::string problem;
};

// http:// and https:// go to libcurl. Local files are "file:///abs/path" (also with the host
// "localhost") and, as the packaged assets folder on the desktop is a plain folder, a bare
// absolute path. A file URL's "?" and "#" are taken as part of the path: these URLs are made
// by joining a folder and a file name, never typed. Anything else is refused.
[[nodiscard]] RequestUrl ParseRequestUrl(std::string_view url);

// The URL as error texts show it: without user information, query or fragment, which may
// carry credentials.
[[nodiscard]] std::string UrlForDisplay(std::string_view url);

}  // namespace Larkspur::Platform
