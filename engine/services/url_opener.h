#pragma once

#include <string_view>

namespace Engine {

// Opens a URL outside the app (a browser, a mail client). Main thread.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;

    // Returns false, with a warning in the log, when the URL is refused or the system could
    // not be asked; true means the request was handed over.
    virtual bool OpenUrl(std::string_view url) = 0;
};

}  // namespace Engine
