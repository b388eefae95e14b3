#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "platform/desktop/process_launcher.h"

namespace Larkspur::Platform {

// Opens URLs with the desktop's handler through `xdg-open URL`, started as an argument
// vector, never through a shell. Only the URLs UrlRefusal() accepts are opened; any other is
// refused with a warning "Refused to open URL ...: <why>" (Refused). A scheme the desktop has
// no application for is a warning "No application opens URL ..." (NoApplication), told before
// xdg-open is started: xdg-open would only fail later, in a child process the user never
// hears from. A program that cannot be started is StartFailed. Main thread.
class XdgUrlOpener final : public Engine::UrlOpener {
public:
    // Whether the desktop has an application for URLs of a scheme ("https", "mailto").
    using SchemeCheck = std::function<bool(const std::string& scheme)>;

    // `program` is the opener to start, "xdg-open" unless a test names another; `handles`
    // answers for the desktop (DesktopHandlesScheme) unless a test answers instead.
    XdgUrlOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program = "xdg-open",
                 SchemeCheck handles = DesktopHandlesScheme);

    Engine::OpenUrlResult OpenUrl(std::string_view url) override;

    // The freedesktop answer xdg-open itself follows on every desktop: an application
    // registered for "x-scheme-handler/<scheme>" (mimeapps.list defaults and the entries that
    // name the type), as GIO looks it up.
    [[nodiscard]] static bool DesktopHandlesScheme(const std::string& scheme);

private:
    Engine::Log& log;
    ProcessLauncher& launcher;
    std::string program;
    SchemeCheck handles;
};

}  // namespace Larkspur::Platform
