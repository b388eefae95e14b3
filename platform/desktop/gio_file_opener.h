#pragma once

#include <string_view>

#include "engine/core/log.h"
#include "engine/services/file_opener.h"

namespace Larkspur::Platform::Desktop {

// Opens a file with the application the desktop has for its type (DefaultApplicationFor),
// started by GIO with the file as an argument vector, never through a shell. The game's
// add-on files are known by their extension (AddonMimeType), so the copy reaches the game
// even where the desktop's MIME database lacks the app's package (a build tree, an unusual
// prefix); other files get the type GIO guesses from their name. Only absolute paths of
// existing files are opened; others are refused with a warning "Refused to open file ...:
// <why>" (Refused). No application for the type is a warning and NoApplication; one that
// cannot be started (a missing terminal for a Terminal=true entry, a program that fails to
// execute) a warning and StartFailed. The activity is not needed on the desktop. Main thread.
class GioFileOpener final : public Engine::FileOpener {
public:
    explicit GioFileOpener(Engine::Log& log) : log(log) {}

    Engine::OpenFileResult OpenFile(const Engine::JavaObject* activity,
                                    std::string_view path) override;

private:
    Engine::Log& log;
};

}  // namespace Larkspur::Platform::Desktop
