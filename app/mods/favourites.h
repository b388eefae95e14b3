#pragma once

#include <string>

#include "engine/core/listener_list.h"

namespace Engine {
class Preferences;
}  // namespace Engine

namespace Larkspur::Mods {

// The mods a user starred, kept in the preferences by mod id (the key
// "favourite_mod_<id>" holds 1 while the mod is a favourite), so they stay across restarts.
// Every change reaches the disk before the call returns and is announced through OnChanged
// with the mod id, for every star and list that shows it. Main thread only.
class Favourites {
public:
    explicit Favourites(Engine::Preferences& preferences);

    [[nodiscard]] bool IsFavourite(int modId) const;
    // No change (and no announcement) when the mod already is (is not) a favourite.
    void SetFavourite(int modId, bool favourite);
    [[nodiscard]] Engine::ListenerList<int>& OnChanged() { return changed; }

    [[nodiscard]] static std::string KeyFor(int modId);

private:
    Engine::Preferences& preferences;
    Engine::ListenerList<int> changed;
};

}  // namespace Larkspur::Mods
