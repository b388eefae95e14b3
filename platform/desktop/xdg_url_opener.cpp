/*
 * Checks a URL against the policy, looks for an application for its scheme, and only then starts
 * the opener; each step has its own failure result.
 */
#include "platform/desktop/xdg_url_opener.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/desktop/default_application.h"
#include "platform/desktop/url_policy.h"

namespace Larkspur::Platform {

XdgUrlOpener::XdgUrlOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program,
                           SchemeCheck handles)
    : log(log), launcher(launcher), program(std::move(program)), handles(std::move(handles)) {}

bool XdgUrlOpener::DesktopHandlesScheme(const std::string& scheme) {
    return Desktop::DefaultApplicationFor("x-scheme-handler/" + scheme) != nullptr;
}

Engine::OpenUrlResult XdgUrlOpener::OpenUrl(std::string_view url) {
    if (const auto why = UrlRefusal(url); !why.empty()) {
        // Printable is needed only here: a URL that passed the policy holds no control characters
        // and is logged as it stands.
        log.Warning("Refused to open URL " + Printable(url) + ": " + why);
        return Engine::OpenUrlResult::Refused;
    }
    // UrlRefusal accepted it, so it has a scheme of letters before its colon.
    std::string scheme(url.substr(0, url.find(':')));
    // The policy takes HTTPS: as well as https:, but the handler check gets the lower-case name.
    // Without unsigned char, tolower would be undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (!handles(scheme)) {
        log.Warning("No application opens URL " + std::string(url) + " (x-scheme-handler/" +
                    scheme + ")");
        return Engine::OpenUrlResult::NoApplication;
    }
    return launcher.Launch({program, std::string(url)}) ? Engine::OpenUrlResult::Opened
                                                        : Engine::OpenUrlResult::StartFailed;
}

}  // namespace Larkspur::Platform
