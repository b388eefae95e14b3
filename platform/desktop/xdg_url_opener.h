#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/url_opener.h"
#include "platform/desktop/process_launcher.h"

namespace Larkspur::Platform {

// Opens URLs with the desktop's handler through `xdg-open URL`, started as an argument
// vector, never through a shell. Only the URLs UrlRefusal() accepts are opened; any other
// is refused with a warning "Refused to open URL ...: <why>" and false. Main thread.
class XdgUrlOpener final : public Engine::UrlOpener {
public:
    // `program` is the opener to start, "xdg-open" unless a test names another.
    XdgUrlOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program = "xdg-open");

    bool OpenUrl(std::string_view url) override;

private:
    Engine::Log& log;
    ProcessLauncher& launcher;
    std::string program;
};

}  // namespace Larkspur::Platform
