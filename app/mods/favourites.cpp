#include "app/mods/favourites.h"

#include "engine/prefs/preferences.h"

namespace Larkspur::Mods {

Favourites::Favourites(Engine::Preferences& store) : preferences(store) {}

std::string Favourites::KeyFor(int modId) {
    return "favourite_mod_" + std::to_string(modId);
}

bool Favourites::IsFavourite(int modId) const {
    return preferences.GetInt(KeyFor(modId), 0) == 1;
}

void Favourites::SetFavourite(int modId, bool favourite) {
    if (favourite == IsFavourite(modId)) {
        return;
    }
    // A failed write is the store's to report; the star still shows the choice for this run.
    if (favourite) {
        (void)preferences.SetInt(KeyFor(modId), 1);
    } else {
        (void)preferences.DeleteKey(KeyFor(modId));
    }
    changed.Invoke(modId);
}

}  // namespace Larkspur::Mods
