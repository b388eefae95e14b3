/*
 * Passes a URL that the policy accepts to the process launcher as a single argument and returns
 * the launcher's answer, or logs the policy's reason and returns false.
 */
#include "platform/desktop/xdg_url_opener.h"

#include <utility>

#include "platform/desktop/url_policy.h"

namespace Larkspur::Platform {

XdgUrlOpener::XdgUrlOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program)
    : log(log), launcher(launcher), program(std::move(program)) {}

bool XdgUrlOpener::OpenUrl(std::string_view url) {
    if (const auto why = UrlRefusal(url); !why.empty()) {
        log.Warning("Refused to open URL " + Printable(url) + ": " + why);
        return false;
    }
    return launcher.Launch({program, std::string(url)});
}

}  // namespace Larkspur::Platform
