#pragma once

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/services/file_opener.h"

namespace Larkspur::Mods {

// The system could not hand the add-on to the game: the file opener refused the path or could
// not start the application registered for it. AddModFromApp raises it after the copy.
class GameLaunchError : public std::runtime_error {
public:
    GameLaunchError(Engine::OpenFileResult result, const std::string& path);
    [[nodiscard]] Engine::OpenFileResult Result() const { return result; }

private:
    Engine::OpenFileResult result;
};

// The universal message (a key of "Translations") that tells the user why an install from the
// app ended without reaching the game. A private copy that failed: "msg_copy_no_space",
// "msg_copy_no_permission", "msg_copy_missing" for those file faults (Engine::FileError),
// "msg_copy_failed" for any other failure. A game that could not be started with the copy
// (GameLaunchError): "msg_not_installed" when no application opens it, "msg_launch_refused"
// when the system refused the path, "msg_launch_failed" when the application did not start.
[[nodiscard]] std::string_view InstallFailureMessageKey(const std::exception& failure);

// The message for the plug-in's error report after a manual install, from the cause its text
// names (Engine::LastErrnoNamedIn): "msg_saving_no_space", "msg_saving_no_permission",
// "msg_saving_missing", "msg_saving_not_a_folder", "msg_saving_name_too_long", and
// "msg_saving_failed" for a report that names no cause of these.
[[nodiscard]] std::string_view SavingFailureMessageKey(std::string_view pluginError);

}  // namespace Larkspur::Mods
