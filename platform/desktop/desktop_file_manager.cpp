/*
 * Shows a saved file to the user in the desktop's file manager. ShowInFolder checks the path, then
 * asks over D-Bus for the file itself to be shown when a file manager service is running or can be
 * started there. Without a bus or such a service, or when the message cannot be sent, OpenFolder
 * opens the containing folder with the desktop's default application for folders. The connection
 * in `bus` is made on first need, kept for later calls and closed by the destructor.
 */
#include "platform/desktop/desktop_file_manager.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/desktop/default_application.h"
#include "platform/desktop/url_policy.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Both the bus name the call is sent to and the interface that holds its method.
constexpr const char* FileManagerName = "org.freedesktop.FileManager1";
constexpr const char* BusName = "org.freedesktop.DBus";
// The bus daemon itself answers at once; the bound only keeps a hung bus from hanging the
// window.
constexpr int BusTimeoutMs = 2000;

using VariantPointer = std::unique_ptr<GVariant, decltype(&g_variant_unref)>;

// A call to the bus daemon; null (and the error dropped) when it failed.
VariantPointer AskBus(GDBusConnection* bus, const char* method, GVariant* arguments,
                      const char* replyType) {
    // GIO checks the reply against `replyType` and fails the call on a mismatch, so callers can
    // unpack a non-null reply without testing its shape.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, BusName, "/org/freedesktop/DBus", BusName, method, arguments,
        G_VARIANT_TYPE(replyType), G_DBUS_CALL_FLAGS_NONE, BusTimeoutMs, nullptr, nullptr);
    return {reply, g_variant_unref};
}

}  // namespace

DesktopFileManager::~DesktopFileManager() {
    if (bus != nullptr) {
        g_dbus_connection_close_sync(bus, nullptr, nullptr);  // sends what is still queued
        g_object_unref(bus);
    }
}

GDBusConnection* DesktopFileManager::SessionBus() {
    if (bus != nullptr && g_dbus_connection_is_closed(bus) == FALSE) {
        return bus;
    }
    // Drops a closed connection and leaves `bus` null, so the early return below keeps no stale
    // pointer and the next call tries again.
    g_clear_object(&bus);
    // A connection of its own rather than GIO's shared one: it follows the session's address
    // as it is now, and closing it never touches what other parts of the process hold.
    std::unique_ptr<gchar, decltype(&g_free)> address(
        g_dbus_address_get_for_bus_sync(G_BUS_TYPE_SESSION, nullptr, nullptr), g_free);
    if (!address) {
        return nullptr;
    }
    GError* error = nullptr;
    // The message bus flag makes GIO register with the daemon, which must happen before it routes
    // any call.
    bus = g_dbus_connection_new_for_address_sync(
        address.get(),
        static_cast<GDBusConnectionFlags>(G_DBUS_CONNECTION_FLAGS_AUTHENTICATION_CLIENT |
                                          G_DBUS_CONNECTION_FLAGS_MESSAGE_BUS_CONNECTION),
        nullptr, nullptr, &error);
    if (bus == nullptr) {
        log.Warning(std::string("No session bus for the file manager: ") + error->message);
        g_clear_error(&error);
    }
    return bus;
}

bool DesktopFileManager::FileManagerOnBus(GDBusConnection* connection) {
    // A failed question counts as "not running" and the second one is still asked, so a silent bus
    // can hold the caller for two timeouts, about 4 seconds.
    if (const auto owned =
            AskBus(connection, "NameHasOwner", g_variant_new("(s)", FileManagerName), "(b)")) {
        gboolean has = FALSE;
        g_variant_get(owned.get(), "(b)", &has);
        if (has != FALSE) {
            return true;
        }
    }
    // A service that is not running still counts if the bus can start it: the message sent later
    // does so.
    const auto names = AskBus(connection, "ListActivatableNames", nullptr, "(as)");
    if (!names) {
        return false;
    }
    GVariantIter* iter = nullptr;
    g_variant_get(names.get(), "(as)", &iter);
    bool found = false;
    // "&s" borrows each name from the reply, so stopping early leaves nothing to free but the
    // iterator.
    for (const gchar* name = nullptr; !found && g_variant_iter_next(iter, "&s", &name);) {
        found = g_strcmp0(name, FileManagerName) == 0;
    }
    g_variant_iter_free(iter);
    return found;
}

Engine::ShowFileResult DesktopFileManager::ShowInFolder(std::string_view pathText) {
    std::string why = FilePathRefusal(pathText);
    const std::string path(pathText);
    if (why.empty()) {
        std::error_code error;
        // A folder sets no error here, so it is refused as "no such file".
        if (!std::filesystem::is_regular_file(path, error)) {
            why = error ? error.message() : "no such file";
        }
    }
    if (!why.empty()) {
        log.Warning("Cannot show file " + Printable(path) + ": " + why);
        return Engine::ShowFileResult::Missing;
    }
    GDBusConnection* connection = SessionBus();
    if (connection == nullptr || !FileManagerOnBus(connection)) {
        return OpenFolder(path);
    }
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(path.c_str()));
    std::unique_ptr<gchar, decltype(&g_free)> uri(g_file_get_uri(file.get()), g_free);
    // "^as" below reads this array up to its null end.
    const gchar* uris[] = {uri.get(), nullptr};
    std::unique_ptr<GDBusMessage, GObjectUnref> call(g_dbus_message_new_method_call(
        FileManagerName, "/org/freedesktop/FileManager1", FileManagerName, "ShowItems"));
    g_dbus_message_set_body(call.get(), g_variant_new("(^ass)", uris, ""));
    // Nobody waits for an answer, so a slow file manager cannot block the app; Shown means the
    // message was queued, not that a window appeared.
    g_dbus_message_set_flags(call.get(), G_DBUS_MESSAGE_FLAGS_NO_REPLY_EXPECTED);
    GError* error = nullptr;
    if (g_dbus_connection_send_message(connection, call.get(), G_DBUS_SEND_MESSAGE_FLAGS_NONE,
                                       nullptr, &error) == FALSE) {
        log.Warning("Cannot ask the file manager to show " + Printable(path) + ": " +
                    error->message);
        g_clear_error(&error);
        return OpenFolder(path);
    }
    return Engine::ShowFileResult::Shown;
}

Engine::ShowFileResult DesktopFileManager::OpenFolder(const std::string& path) {
    const AppInfoPointer app = DefaultApplicationFor("inode/directory");
    if (!app) {
        log.Warning("No file manager shows " + Printable(path) + " (inode/directory)");
        return Engine::ShowFileResult::NoFileManager;
    }
    // For /a/b.zip this is /a: the folder opens without the file being pointed out.
    const std::string folder = std::filesystem::path(path).parent_path().string();
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(folder.c_str()));
    // A one-item list on the stack: the launch only reads it, and `file` keeps ownership.
    GList files{file.get(), nullptr, nullptr};
    GError* error = nullptr;
    if (g_app_info_launch(app.get(), &files, nullptr, &error) == FALSE) {
        log.Warning("Cannot show " + Printable(path) + " with " + g_app_info_get_name(app.get()) +
                    ": " + (error != nullptr ? error->message : "unknown error"));
        g_clear_error(&error);
        return Engine::ShowFileResult::Failed;
    }
    return Engine::ShowFileResult::Shown;
}

}  // namespace Larkspur::Platform::Desktop
