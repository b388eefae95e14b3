/*
 * Checks a path, works out its content type and launches the desktop's application for that type
 * on it. OpenFile takes these steps in order and stops at the first that fails, logging a warning
 * and returning the result for that stage. TypeOf supplies the type, asking the add-on table
 * before GIO.
 */
#include "platform/desktop/gio_file_opener.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/desktop/addon_file_types.h"
#include "platform/desktop/default_application.h"
#include "platform/desktop/url_policy.h"

namespace Larkspur::Platform::Desktop {
namespace {

std::string TypeOf(const std::string& path) {
    if (const auto addon = AddonMimeType(path)) {
        return std::string(*addon);
    }
    // With no data passed, GIO judges by the name alone and the file is not read.
    std::unique_ptr<gchar, decltype(&g_free)> guessed(
        g_content_type_guess(path.c_str(), nullptr, 0, nullptr), g_free);
    std::unique_ptr<gchar, decltype(&g_free)> mime(g_content_type_get_mime_type(guessed.get()),
                                                   g_free);
    return mime ? mime.get() : "application/octet-stream";
}

}  // namespace

Engine::OpenFileResult GioFileOpener::OpenFile(const Engine::JavaObject* /*activity*/,
                                               std::string_view pathText) {
    std::string why = FilePathRefusal(pathText);
    if (why.empty()) {
        // The disk is consulted only once the path's text has passed. A folder sets no error, so
        // it gets the fixed reason.
        std::error_code error;
        if (!std::filesystem::is_regular_file(std::filesystem::path(pathText), error)) {
            why = error ? error.message() : "no such file";
        }
    }
    const std::string path(pathText);
    if (!why.empty()) {
        log.Warning("Refused to open file " + Printable(path) + ": " + why);
        return Engine::OpenFileResult::Refused;
    }
    const std::string type = TypeOf(path);
    const AppInfoPointer app = DefaultApplicationFor(type);
    if (!app) {
        log.Warning("No application opens " + Printable(path) + " (" + type + ")");
        return Engine::OpenFileResult::NoApplication;
    }
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(path.c_str()));
    // A one-element list on the stack: the launch only borrows it, and `file` keeps the reference,
    // so there is no list to free.
    GList files{file.get(), nullptr, nullptr};
    GError* error = nullptr;
    if (g_app_info_launch(app.get(), &files, nullptr, &error) == FALSE) {
        log.Warning("Cannot open " + Printable(path) + " with " + g_app_info_get_name(app.get()) +
                    ": " + (error != nullptr ? error->message : "unknown error"));
        g_clear_error(&error);
        return Engine::OpenFileResult::StartFailed;
    }
    return Engine::OpenFileResult::Opened;
}

}  // namespace Larkspur::Platform::Desktop
