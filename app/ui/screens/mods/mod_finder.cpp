/*
 * Turns the search text, the favourites switch and the sort mode into a list of mod ids and hands
 * that list to the list controller. Names travel from the catalogue through MakeIndex to the index
 * builder, and Refresh moves the finished index into the query before asking it for ids. User
 * input calls Refresh directly, while a new language or a changed mod count goes through
 * LoadNames, which defers the refresh if the screen is hidden. Inject must run before Awake, which
 * reads the preferences, and Awake before any Refresh, which needs the query and the builder.
 */
#include "app/ui/screens/mods/mod_finder.h"

#include <utility>

#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/mods/favourites.h"
#include "app/mods/mod_description.h"
#include "app/ui/items/mod_list_controller.h"
#include "engine/injection/container.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/localization/string_table.h"
#include "engine/prefs/preferences.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_collation.h"
#include "engine/text/text_folding.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"

namespace Larkspur::UI::ModsScreen {
namespace {

using Mods::ModSort;

// Indexed by the numeric ModSort value, so the entries must stay in that enum's order. Their
// number has to agree with the range check in Awake and the modulo in OnSortButtonClick.
constexpr std::string_view SortLabelKeys[] = {"mods_sort_catalogue", "mods_sort_name",
                                              "mods_sort_newest"};

// Falls back to "en" while no locale is selected.
std::string_view LocaleCode(const Engine::Localization& localization) {
    const Engine::Locale* locale = localization.SelectedLocale();
    return locale != nullptr ? std::string_view(locale->Code()) : std::string_view("en");
}

}  // namespace

ModFinder::ModFinder() = default;
ModFinder::~ModFinder() = default;

void ModFinder::Awake() {
    Component::Awake();
    Engine::Container& services = GetRuntime().Services();
    // Services bound by the program win; otherwise this object owns a fallback, and the raw
    // pointer refers to whichever was chosen. Both pointers must be set before the query and the
    // builder are constructed from them below.
    folding = services.TryResolve<Engine::TextFolding>();
    if (folding == nullptr) {
        ownFolding = std::make_unique<Engine::AsciiTextFolding>();
        folding = ownFolding.get();
    }
    collation = services.TryResolve<Engine::TextCollation>();
    if (collation == nullptr) {
        ownCollation = std::make_unique<Engine::CodePointCollation>();
        collation = ownCollation.get();
    }
    query = std::make_unique<Mods::ModListQuery>(*folding, *collation);
    indexBuilder = std::make_unique<Mods::ModListIndexBuilder>(*folding, *collation);
    // The stored number is checked before the cast because it later indexes SortLabelKeys: 2 is
    // kept, while 3 or -1 falls back to catalogue order.
    const int stored = preferences->GetInt(SortKey, 0);
    sort = stored >= 0 && stored <= 2 ? static_cast<ModSort>(stored) : ModSort::Catalogue;
}

void ModFinder::Start() {
    Component::Start();
    if (searchField != nullptr) {
        // A new search text gives a different list, so the view jumps back to the top.
        searchListener = searchField->OnValueChanged().AddListener(
            [this](const std::string&) { Refresh(true); });
    }
    if (favouritesToggle != nullptr) {
        filterListener = favouritesToggle->OnValueChanged().AddListener([this](bool) {
            soundsManager->PlayClick();
            Refresh(true);
        });
    }
    if (sortButton != nullptr) {
        sortListener = sortButton->OnClick().AddListener([this] { OnSortButtonClick(); });
    }
    // A star switched off while only favourites show takes its mod off the list.
    favouritesListener = favourites->OnChanged().AddListener([this](int) {
        // With the filter off, a changed star cannot alter which ids are shown, so no refresh is
        // needed. With it on, the scroll position is left alone so the user keeps their place.
        if (favouritesToggle != nullptr && favouritesToggle->IsOn()) {
            Refresh(false);
        }
    });
    if (localization != nullptr) {
        localeListener = localization->SelectedLocaleChanged().AddListener(
            [this](const Engine::Locale&) { LoadNames(); });
    }
    ShowSortLabel();
    // The names are looked up in the next frame's Update, not in this one, which shows the
    // loading screen: at thousands of mods they held up the window's first frame. Whatever
    // needs them sooner (a keystroke, the screen showing) loads them first.
    refreshWhenShown = true;
    namesNextFrame = true;
}

void ModFinder::Update() {
    Component::Update();
    if (std::exchange(namesNextFrame, false)) {
        return;  // the frame Start ran in
    }
    // loadedCount starts at -1, which differs from any real count, so this check also performs the
    // first load. If a Refresh has already loaded the names, the counts agree and nothing is
    // repeated.
    if (appCore->ModCount() != loadedCount) {
        LoadNames();
    }
}

void ModFinder::OnEnable() {
    Component::OnEnable();
    // The flag is still false if the object is enabled before Start has run, so that first
    // enabling does not force the names to load.
    if (refreshWhenShown) {
        Refresh(false);
    }
}

void ModFinder::OnDestroy() {
    Component::OnDestroy();
    if (searchField != nullptr) {
        searchField->OnValueChanged().RemoveListener(searchListener);
    }
    if (favouritesToggle != nullptr) {
        favouritesToggle->OnValueChanged().RemoveListener(filterListener);
    }
    if (sortButton != nullptr) {
        sortButton->OnClick().RemoveListener(sortListener);
    }
    favourites->OnChanged().RemoveListener(favouritesListener);
    if (localization != nullptr) {
        localization->SelectedLocaleChanged().RemoveListener(localeListener);
    }
}

// The index is begun even while the screen is hidden; only taking it is postponed, by leaving the
// flag for OnEnable.
void ModFinder::LoadNames() {
    MakeIndex();
    if (IsActiveAndEnabled()) {
        Refresh(false);
    } else {
        refreshWhenShown = true;
    }
}

void ModFinder::MakeIndex() {
    std::vector<Mods::ModListEntry> entries;
    loadedCount = appCore->ModCount();
    entries.reserve(static_cast<std::size_t>(loadedCount));
    // Entries are appended in id order without skipping any, so an entry's position in the vector
    // is its mod id. Leaving one out would shift the ids of all later mods.
    for (int id = 0; id < appCore->ModCount(); ++id) {
        const Mods::ModDescription& mod = appCore->GetModDescription(id);
        Mods::ModListEntry entry;
        entry.name =
            localization != nullptr ? localization->GetLocalizedString(mod.titleKey) : mod.titleKey;
        // A title with no English text reuses the name in the current language, so englishName is
        // still filled. Without localization both names are the raw title key.
        const auto english =
            localization != nullptr
                ? localization->FindText(Engine::Localization::DefaultTable, mod.titleKey, "en")
                : std::nullopt;
        entry.englishName = english ? std::string(*english) : entry.name;
        entry.date = mod.date;
        entries.push_back(std::move(entry));
    }
    indexBuilder->Make(std::move(entries),
                       std::string(localization != nullptr ? LocaleCode(*localization) : "en"));
}

// Recomputes the shown ids from the current controls. Pass toTop when the user changed the search,
// filter or sort, and false when the data changed underneath them.
void ModFinder::Refresh(bool toTop) {
    if (loadedCount < 0) {
        MakeIndex();
    }
    // The new index must be in the query before Shown is called, or the result would come from the
    // old names. SetIndex hands back the index it replaces, which goes to the builder to be
    // discarded.
    if (indexBuilder->Pending()) {
        indexBuilder->Discard(query->SetIndex(indexBuilder->Take()));
    }
    refreshWhenShown = false;
    const bool onlyFavourites = favouritesToggle != nullptr && favouritesToggle->IsOn();
    const std::string text = searchField != nullptr ? searchField->Text() : std::string();
    // Left empty when the filter is off, which passes the query no favourites condition.
    std::function<bool(int)> keep;
    if (onlyFavourites) {
        keep = [this](int id) { return favourites->IsFavourite(id); };
    }
    shown = query->Shown(text, sort, keep);
    if (list != nullptr) {
        list->SetShownMods(shown);
        // A vertical normalized position of 1 is the top of the scroll view.
        if (toTop && list->scrollRect != nullptr) {
            list->scrollRect->SetVerticalNormalizedPosition(1);
        }
    }
    // Compared first so that SetActive is called only when the message's state really changes.
    if (noMatch != nullptr && noMatch->ActiveSelf() != shown.empty()) {
        noMatch->SetActive(shown.empty());
    }
}

void ModFinder::OnSortButtonClick() {
    soundsManager->PlayClick();
    // Steps through the three modes and wraps: 0 becomes 1, 1 becomes 2, and 2 becomes (2 + 1) % 3
    // = 0.
    sort = static_cast<ModSort>((static_cast<int>(sort) + 1) % 3);
    (void)preferences->SetInt(SortKey, static_cast<int>(sort));
    ShowSortLabel();
    Refresh(true);
}

void ModFinder::ShowSortLabel() {
    if (sortLabel != nullptr) {
        // Sets a string key rather than finished text, leaving the translation to the label.
        sortLabel->SetKey(std::string(SortLabelKeys[static_cast<int>(sort)]));
    }
}

void ModFinder::Reflect(Engine::Reflector& reflector) {
    Component::Reflect(reflector);
    reflector.Field("searchField", searchField);
    reflector.Field("favouritesToggle", favouritesToggle);
    reflector.Field("sortButton", sortButton);
    reflector.Field("sortLabel", sortLabel);
    reflector.Field("noMatch", noMatch);
    reflector.Field("list", list);
    reflector.Op("OnSortButtonClick", [this] { OnSortButtonClick(); });
}

void ModFinder::Inject(Engine::Container& container) {
    Component::Inject(container);
    appCore = &container.Resolve<Core::AppCore>();
    favourites = &container.Resolve<Mods::Favourites>();
    soundsManager = &container.Resolve<SoundsManager>();
    preferences = &container.Resolve<Engine::Preferences>();
    // Localization is the one optional dependency here, hence the null checks wherever it is used.
    localization = container.TryResolve<Engine::Localization>();
}

}  // namespace Larkspur::UI::ModsScreen
