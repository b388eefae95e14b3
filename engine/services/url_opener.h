#pragma once

#include <string_view>

namespace Engine {

// What became of a request to open a URL. Refused: the URL is not one the app opens (not an
// absolute http, https or mailto URL, or one with control characters). NoApplication: the
// system has nothing registered for its scheme (no browser, no mail program). StartFailed:
// the system's opener could not be started.
enum class OpenUrlResult { Opened, Refused, NoApplication, StartFailed };

// Opens a URL outside the app (a browser, a mail client). Main thread.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Anything but Opened comes with a warning in the log; Opened means the request was
    // handed to the system's opener, not that a page showed.
    virtual OpenUrlResult OpenUrl(std::string_view url) = 0;
};

}  // namespace Engine
