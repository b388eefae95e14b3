#pragma once

#include <string_view>

namespace Engine {

// What became of a request to show a file in its folder. Missing: the path is not an
// absolute path of an existing file (moved or deleted since it was saved). NoFileManager: the
// system has nothing that shows folders. Failed: the file manager could not be started.
enum class ShowFileResult { Shown, Missing, NoFileManager, Failed };

// The system's file manager, asked to show a file the app saved: its folder opened, with the
// file selected where the file manager can. Main thread.
class FileManager {
public:
    virtual ~FileManager() = default;

    // Anything but Shown comes with a warning in the log; Shown means the request was handed
    // to the file manager, not that a window appeared.
    virtual ShowFileResult ShowInFolder(std::string_view path) = 0;
};

}  // namespace Engine
