#pragma once

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/file_opener.h"
#include "platform/desktop/process_launcher.h"

namespace Larkspur::Platform {

// Opens a file with the desktop's handler for its type through `xdg-open PATH`, started as
// an argument vector, never through a shell. Only absolute paths of existing files are
// opened (an absolute path can never be taken for an option or a URL by xdg-open); others
// are refused with a warning "Refused to open file ...: <why>" and false. The activity is
// not needed on the desktop. Main thread.
class XdgFileOpener final : public Engine::FileOpener {
public:
    // `program` is the opener to start, "xdg-open" unless a test names another.
    XdgFileOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program = "xdg-open");

    bool OpenFile(const Engine::JavaObject* activity, std::string_view path) override;

private:
    Engine::Log& log;
    ProcessLauncher& launcher;
    std::string program;
};

}  // namespace Larkspur::Platform
