#pragma once

#include <optional>
#include <string>

#include "engine/core/listener_list.h"

namespace Engine {
class Clock;
class Preferences;
}  // namespace Engine

namespace Larkspur::Mods {

// How a mod reached the game.
enum class InstallWay { Automatic, Manual };

// Which mods the app installed, how and when, kept in the preferences by mod id: the key
// "installed_mod_<id>" holds the way and the local date and time, as "automatic
// 2027-01-05T14:03" or "manual 2027-01-05T14:03". The app knows only that it handed the mod
// to the game (automatic) or that the game's plug-in saved it (manual); it cannot see
// whether the game kept it, and the help screen says so. Announces each new mark through
// OnChanged with the mod id. Main thread only.
class InstalledMarks {
public:
    InstalledMarks(Engine::Preferences& preferences, const Engine::Clock& clock);

    [[nodiscard]] bool IsInstalled(int modId) const;
    // The stored "way date", or nullopt for a mod never installed.
    [[nodiscard]] std::optional<std::string> Mark(int modId) const;
    // Records an install now, replacing an earlier mark of the same mod.
    void Record(int modId, InstallWay way);

    // A manual install is complete only when the plug-in reports the file saved: the install
    // screen names the mod it hands over, and the saving's success records it.
    void ExpectManualSave(int modId) { pendingManual = modId; }
    void ManualSaveSucceeded();

    [[nodiscard]] Engine::ListenerList<int>& OnChanged() { return changed; }
    [[nodiscard]] static std::string KeyFor(int modId);

private:
    Engine::Preferences& preferences;
    const Engine::Clock& clock;
    std::optional<int> pendingManual;
    Engine::ListenerList<int> changed;
};

}  // namespace Larkspur::Mods
