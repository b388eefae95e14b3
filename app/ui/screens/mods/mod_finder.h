#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/mods/mod_list_index_builder.h"
#include "app/mods/mod_list_query.h"
#include "engine/core/listener_list.h"
#include "engine/scene/component.h"

namespace Engine {
class Button;
class Localization;
class LocalizedText;
class Preferences;
class SceneObject;
class TextCollation;
class TextField;
class TextFolding;
class Toggle;
}  // namespace Engine

namespace Larkspur {
class SoundsManager;
namespace Core {
class AppCore;
}
namespace Mods {
class Favourites;
}
}  // namespace Larkspur

namespace Larkspur::UI::Items {
class ModListController;
}  // namespace Larkspur::UI::Items

namespace Larkspur::UI::ModsScreen {

// Finding a mod on the mod list: the search field, the Favourites filter and the sort button
// above the list decide which mods it shows, in which order (Mods::ModListQuery).
// Each keystroke updates the list in the frame it was typed in. "No mods match" shows when
// nothing does. The sort (catalogue order, by name, newest first) is kept in the preferences
// ("mod_list_sort"), so the list comes back as the user left it; the search starts empty
// each run. The mod names come from the catalogue's title keys, in the current language and
// in English, first looked up in the frame after the first (or sooner, by whatever reads them),
// and are folded again when the language changes: on a worker, since that takes
// far longer than a frame at thousands of mods. The list never shows an order or a match of
// the language left: while the screen is up the list takes the new names before the frame
// goes on (waiting for the worker); while it is hidden, the names are ready long before it
// shows, and whatever reads them sooner (a keystroke, the screen showing) waits for them.
// Main thread only.
class ModFinder : public Engine::Component {
public:
    static constexpr std::string_view SortKey = "mod_list_sort";

    ModFinder();
    ~ModFinder() override;

    [[nodiscard]] const std::vector<int>& Shown() const { return shown; }
    [[nodiscard]] Mods::ModSort Sort() const { return sort; }

    void OnSortButtonClick();

    void Reflect(Engine::Reflector& reflector) override;
    void Inject(Engine::Container& container) override;

    Engine::TextField* searchField = nullptr;
    Engine::Toggle* favouritesToggle = nullptr;
    Engine::Button* sortButton = nullptr;
    Engine::LocalizedText* sortLabel = nullptr;
    Engine::SceneObject* noMatch = nullptr;
    Items::ModListController* list = nullptr;

protected:
    void Awake() override;
    void Start() override;
    // Mods appended to the catalogue while the app runs (the online catalogue's) join the
    // names searched and sorted, in the frame after they arrive.
    void Update() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    // Looks the names up and hands them to the index builder, then shows them if the screen
    // is up.
    void LoadNames();
    void MakeIndex();
    void Refresh(bool toTop);
    void ShowSortLabel();

    Core::AppCore* appCore = nullptr;
    Mods::Favourites* favourites = nullptr;
    SoundsManager* soundsManager = nullptr;
    Engine::Localization* localization = nullptr;
    Engine::Preferences* preferences = nullptr;
    const Engine::TextFolding* folding = nullptr;
    const Engine::TextCollation* collation = nullptr;
    // The engine's own rules when the program binds none (tests without the platform).
    std::unique_ptr<Engine::TextFolding> ownFolding;
    std::unique_ptr<Engine::TextCollation> ownCollation;
    std::unique_ptr<Mods::ModListQuery> query;
    std::unique_ptr<Mods::ModListIndexBuilder> indexBuilder;  // after the rules it uses
    bool refreshWhenShown = false;  // names changed while the screen was hidden
    bool namesNextFrame = false;    // started in this frame: the names wait for the next one
    Mods::ModSort sort = Mods::ModSort::Catalogue;
    std::vector<int> shown;
    int loadedCount = -1;  // the catalogue's mods when the names were last loaded; -1: never
    Engine::ListenerId searchListener = 0;
    Engine::ListenerId filterListener = 0;
    Engine::ListenerId sortListener = 0;
    Engine::ListenerId favouritesListener = 0;
    Engine::ListenerId localeListener = 0;
};

}  // namespace Larkspur::UI::ModsScreen
