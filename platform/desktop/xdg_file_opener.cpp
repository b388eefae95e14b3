/*
 * Checks a path, first by its form and then on disk, and hands it to the process launcher; a
 * refusal at either step is logged and returns false.
 */
#include "platform/desktop/xdg_file_opener.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/desktop/url_policy.h"

namespace Larkspur::Platform {

XdgFileOpener::XdgFileOpener(Engine::Log& log, ProcessLauncher& launcher, std::string program)
    : log(log), launcher(launcher), program(std::move(program)) {}

bool XdgFileOpener::OpenFile(const Engine::JavaObject* /*activity*/, std::string_view path) {
    std::string why = FilePathRefusal(path);
    if (why.empty()) {
        std::error_code error;
        // The overload with an error code does not throw. A directory fails without setting an
        // error and so gets the fixed text.
        if (!std::filesystem::is_regular_file(std::filesystem::path(path), error)) {
            why = error ? error.message() : "no such file";
        }
    }
    if (!why.empty()) {
        log.Warning("Refused to open file " + Printable(path) + ": " + why);
        return false;
    }
    return launcher.Launch({program, std::string(path)});
}

}  // namespace Larkspur::Platform
