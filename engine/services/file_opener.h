#pragma once

#include <string_view>

namespace Engine {

class JavaObject;

// What became of a request to open a file. Refused: the path was not acceptable (not
// absolute, not an existing file, or one the system cannot pass on, such as a name with a
// line break). NoApplication: nothing is registered to open its type. StartFailed: the
// registered application could not be started with it.
enum class OpenFileResult { Opened, Refused, NoApplication, StartFailed };

// Opens a file with the app the system has registered for it (on a phone, the game for an
// add-on file). Main thread. `activity` is the current activity the phone's opener starts
// from; desktop and headless openers do not need it and accept null.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    // `path` must be absolute. Anything but Opened comes with a warning in the log; Opened
    // means the application was started with the file, not that it accepted the file.
    virtual OpenFileResult OpenFile(const JavaObject* activity, std::string_view path) = 0;
};

}  // namespace Engine
