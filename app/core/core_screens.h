#pragma once

#include <string>

namespace Larkspur::Core {

// The screens the app core shows: the end of a saving, and a message. The window manager
// shows them and is bound as this type too: the core stands below the UI and knows its
// screens by this interface alone.
class CoreScreens {
public:
    // The saving popup goes; the install result and the saved-file message come up: one that
    // names the folder and the file at `savedPath`, or "file_saved" when the plug-in did not
    // say where it saved (an empty path).
    virtual void HideSavingPopup(const std::string& savedPath) = 0;
    // The saving popup goes alone: the screen below it stays.
    virtual void HideSavingPopupAlone() = 0;
    // The universal message with this text key goes on top.
    virtual void ShowUniversalMessage(const std::string& localizedKey) = 0;

protected:
    CoreScreens() = default;
    ~CoreScreens() = default;
    CoreScreens(const CoreScreens&) = default;
    CoreScreens& operator=(const CoreScreens&) = default;
};

}  // namespace Larkspur::Core
