#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Larkspur::Platform::Desktop {

// The user's download folder by the XDG user-dirs convention: XDG_DOWNLOAD_DIR in
// $XDG_CONFIG_HOME/user-dirs.dirs ($HOME/.config when XDG_CONFIG_HOME is unset or not
// absolute), else $HOME/Downloads. Empty when HOME is unset or not absolute. The folder is not
// created here (the plug-in makes it when it saves). Reads the environment and the file on
// every call; the file as every user file is read (ReadUserFile: a FIFO, a device or a
// folder there is refused, never waited on or read without end). A file that is there but
// cannot be read gives $HOME/Downloads, with `problem` saying why (empty otherwise).
//
// Written here rather than taken from GLib's g_get_user_special_dir: GLib keeps its first
// answer for the life of the process and does not undo the backslash escapes that
// xdg-user-dirs-update writes into the file.
[[nodiscard]] std::filesystem::path UserDownloadFolder(std::string& problem);

// The value of XDG_<name>_DIR in the text of a user-dirs.dirs file, read as the
// convention's reference reader does: a line `XDG_<name>_DIR="$HOME/Path"` or
// `XDG_<name>_DIR="/Path"` (blanks allowed around '='), a backslash keeping the character after
// it, the value ending at the next unescaped quote; other lines and other value forms are
// skipped, and the last matching line counts. None when no line matches.
[[nodiscard]] std::optional<std::filesystem::path> FindUserDir(std::string_view fileText,
                                                               std::string_view name,
                                                               const std::filesystem::path& home);

}  // namespace Larkspur::Platform::Desktop
