#pragma once

#include <gio/gio.h>

#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/services/file_manager.h"

namespace Larkspur::Platform::Desktop {

// Shows a file in the desktop's file manager, the two freedesktop ways, best first:
// - org.freedesktop.FileManager1.ShowItems on the session bus (the file manager's own
//   interface, which GNOME Files, Dolphin, Nemo, Caja and Thunar offer, running or started
//   by D-Bus activation): the folder opens with the file selected;
// - else the application the desktop opens folders with ("inode/directory", through GIO),
//   started with the file's folder.
// The file manager is asked only whether it is on the bus (or can be started there) before
// the call is sent without waiting for a reply: a file manager that starts by activation
// may take seconds to answer, and the window never stops for it. Only absolute paths of
// existing files are shown; any other is a warning "Cannot show file ...: <why>" (Missing).
// Main thread.
class DesktopFileManager final : public Engine::FileManager {
public:
    explicit DesktopFileManager(Engine::Log& log) : log(log) {}
    ~DesktopFileManager() override;
    DesktopFileManager(const DesktopFileManager&) = delete;
    DesktopFileManager& operator=(const DesktopFileManager&) = delete;

    Engine::ShowFileResult ShowInFolder(std::string_view path) override;

private:
    // A connection of its own to the session bus, made when first needed and again after
    // the bus went away; null when there is no session bus.
    GDBusConnection* SessionBus();
    [[nodiscard]] bool FileManagerOnBus(GDBusConnection* bus);
    [[nodiscard]] Engine::ShowFileResult OpenFolder(const std::string& path);

    Engine::Log& log;
    GDBusConnection* bus = nullptr;
};

}  // namespace Larkspur::Platform::Desktop
