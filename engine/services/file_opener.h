#pragma once

#include <string_view>

namespace Engine {

class JavaObject;

// Opens a file with the app the system has registered for it (on a phone, the game for an
// add-on file). Main thread. `activity` is the current activity the phone's opener starts
// from; desktop and headless openers do not need it and accept null.
class FileOpener {
public:
    virtual ~FileOpener() = default;

    // `path` must be absolute. Returns false, with a warning in the log, when the path is
    // refused or the system could not be asked; true means the request was handed over, not
    // that an app accepted the file.
    virtual bool OpenFile(const JavaObject* activity, std::string_view path) = 0;
};

}  // namespace Engine
