#pragma once

#include <string>

#include "engine/core/callback.h"

namespace Larkspur::UI {

// What the window manager asks of five screens beyond the virtual operations of
// BaseScreenController. Each of those screens' controllers derives from its screen base and
// from its role here; the window manager's view refuses, at load, a reference to a controller
// that lacks the role, so a scene cannot wire the wrong screen into a slot.

// The install screen: prepares itself for a mod before it is shown (-1 keeps the mod).
class InstallModScreenRole {
public:
    virtual ~InstallModScreenRole() = default;
    virtual void Initialize(int id) = 0;
};

// The versions popup: shows the versions note of a mod.
class VersionsPopupRole {
public:
    virtual ~VersionsPopupRole() = default;
    virtual void Show(int id) = 0;
};

// The watch-ad popup: keeps both callbacks and shows itself.
class WatchAdPopupRole {
public:
    virtual ~WatchAdPopupRole() = default;
    virtual void Show(Engine::Callback<> shownCallback, Engine::Callback<> closedCallback) = 0;
};

// The universal message popup: replaces its text; does not show itself.
class UniversalMessageRole {
public:
    virtual ~UniversalMessageRole() = default;
    virtual void SetMessage(const std::string& text) = 0;
};

// The install result screen: says what happened, a hand-off to the game or a save to a
// folder the user opens it from; `savedPath` is where a save went (empty when not known).
class InstallResultRole {
public:
    virtual ~InstallResultRole() = default;
    virtual void SetSavedByHand(bool saved, const std::string& savedPath) = 0;
};

// The language popup: brings itself in line with the selected locale.
class LanguagePopupRole {
public:
    virtual ~LanguagePopupRole() = default;
    virtual void UpdatePopup() = 0;
};

}  // namespace Larkspur::UI
