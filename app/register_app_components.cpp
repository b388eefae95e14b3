/*
 * Ties the app's C++ types to the names that data uses for them: component classes in the
 * component registry, and the mod catalogue's asset kind, with its loader, in the asset store. The
 * component half is a plain table with no logic of its own. The asset half installs a loader that
 * reads the catalogue's JSON while a second thread lists the add-on folder, then hands both
 * results to ModDescriptionsSO::FromJson.
 */
#include "app/register_app_components.h"

#include <future>
#include <memory>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/game_installer.h"
#include "app/mods/mod_descriptions_so.h"
#include "app/mods/online/online_catalogue.h"
#include "app/mods/packaged_addons.h"
#include "app/ui/base_screen.h"
#include "app/ui/base_screen_controller.h"
#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/base_screen_view.h"
#include "app/ui/items/favourite_star.h"
#include "app/ui/items/installed_mark.h"
#include "app/ui/items/mod_list_controller.h"
#include "app/ui/items/mod_picture.h"
#include "app/ui/items/mod_select_scroll_view_item.h"
#include "app/ui/screens/description/app_description_screen_controller.h"
#include "app/ui/screens/description/app_description_screen_view.h"
#include "app/ui/screens/description/versions_popup_controller.h"
#include "app/ui/screens/description/versions_popup_view.h"
#include "app/ui/screens/help/help_screen_controller.h"
#include "app/ui/screens/help/help_screen_view.h"
#include "app/ui/screens/install/install_result_screen_view.h"
#include "app/ui/screens/install/install_screen_controller.h"
#include "app/ui/screens/install/install_screen_result_controller.h"
#include "app/ui/screens/install/install_screen_view.h"
#include "app/ui/screens/language/settings_page_controller.h"
#include "app/ui/screens/language/settings_page_view.h"
#include "app/ui/screens/loading/loading_screen_controller.h"
#include "app/ui/screens/loading/loading_screen_view.h"
#include "app/ui/screens/mainmenu/main_menu_controller.h"
#include "app/ui/screens/mainmenu/main_menu_view.h"
#include "app/ui/screens/message/universal_message_controller.h"
#include "app/ui/screens/message/universal_message_view.h"
#include "app/ui/screens/mods/mod_finder.h"
#include "app/ui/screens/privacy/privacy_screen_controller.h"
#include "app/ui/screens/privacy/privacy_screen_view.h"
#include "app/ui/screens/watchad/watch_ad_screen_controller.h"
#include "app/ui/screens/watchad/watch_ad_screen_view.h"
#include "app/ui/ui_page.h"
#include "app/ui/utils/event_toggle_group.h"
#include "app/ui/utils/image_auto_fit.h"
#include "app/ui/utils/link_in_text.h"
#include "app/ui/utils/pagin_item.h"
#include "app/ui/utils/safe_zone_fitter.h"
#include "app/ui/windows_manager.h"
#include "app/ui/windows_manager_view.h"
#include "engine/assets/asset_store.h"
#include "engine/scene/component_registry.h"

namespace Larkspur {

// A new component class needs its include above and a line here before scene data can name it. The
// string is the class name without its namespaces, so two classes with the same short name in
// different namespaces would ask for the same entry. The compiler checks the type but not the
// string: a misspelt name still builds, and scene data that uses the right one does not find it.
void RegisterAppComponents(Engine::ComponentRegistry& registry) {
    // Core and navigation.
    registry.Register<Installers::GameInstaller>("GameInstaller");
    registry.Register<Core::AppCore>("AppCore");
    registry.Register<UI::Items::FavouriteStar>("FavouriteStar");
    registry.Register<UI::Items::InstalledMark>("InstalledMark");
    registry.Register<UI::Items::ModPicture>("ModPicture");
    registry.Register<UI::ModsScreen::ModFinder>("ModFinder");
    // BaseScreenController::Inject resolves SoundsManager, WindowsManager and AdsManager from the
    // container by type; the names given here play no part in that lookup.
    registry.Register<SoundsManager>("SoundsManager");
    registry.Register<WindowsManager>("WindowsManager");
    registry.Register<UI::WindowsManagerView>("WindowsManagerView");
    registry.Register<UI::UIPage>("UIPage");
    // The screen bases: the catalogue screen and the saving popup use them as they are.
    registry.Register<UI::BaseScreenView>("BaseScreenView");
    registry.Register<UI::BaseScreenViewWithClose>("BaseScreenViewWithClose");
    registry.Register<UI::BaseScreenViewWithHeader>("BaseScreenViewWithHeader");
    // Awake in this class looks for a BaseScreenView on the same object, so scene data has to
    // place a view beside the controller. Without one, the first ShowThis, GoBack or GetPage
    // throws std::logic_error.
    registry.Register<UI::BaseScreenController>("BaseScreenController");
    registry.Register<UI::BaseScreenControllerWithClose>("BaseScreenControllerWithClose");
    // Adds no behaviour to BaseScreenControllerWithClose, but it is a type of its own and needs
    // its own entry for scene data to name it.
    registry.Register<UI::BaseScreenControllerWithHeader>("BaseScreenControllerWithHeader");
    // Not a base of the controllers above: it derives from Engine::Component directly and may sit
    // on the same object as they do.
    registry.Register<BaseScreen>("BaseScreen");
    // UI utilities.
    registry.Register<Layout::SafeZoneFitter>("SafeZoneFitter");
    registry.Register<Layout::ImageAutoFit>("ImageAutoFit");
    registry.Register<UI::Utils::LinkInText>("LinkInText");
    registry.Register<UI::Utils::EventToggleGroup>("EventToggleGroup");
    registry.Register<UI::Utils::PaginItem>("PaginItem");
    // Advertising.
    registry.Register<AdsManager>("AdsManager");
    registry.Register<Mods::Online::OnlineCatalogue>("OnlineCatalogue");
    // Screens, list items and the game bridge register below as they are added.
    // Start, main menu, information and settings screens.
    registry.Register<UI::LoadingScreen::LoadingScreenView>("LoadingScreenView");
    registry.Register<UI::LoadingScreen::LoadingScreenController>("LoadingScreenController");
    registry.Register<UI::MainMenu::MainMenuView>("MainMenuView");
    registry.Register<UI::MainMenu::MainMenuController>("MainMenuController");
    registry.Register<UI::PrivacyScreen::PrivacyScreenView>("PrivacyScreenView");
    registry.Register<UI::PrivacyScreen::PrivacyScreenController>("PrivacyScreenController");
    registry.Register<UI::HelpScreen::HelpScreenView>("HelpScreenView");
    registry.Register<UI::HelpScreen::HelpScreenController>("HelpScreenController");
    // The name follows the class, SettingsPageView, and not its namespace, LanguagePopup.
    registry.Register<UI::LanguagePopup::SettingsPageView>("SettingsPageView");
    registry.Register<UI::LanguagePopup::SettingsPageController>("SettingsPageController");
    registry.Register<UI::UniversalMessage::UniversalMessageView>("UniversalMessageView");
    registry.Register<UI::UniversalMessage::UniversalMessageController>(
        "UniversalMessageController");
    // Install, install result, description, versions and watch-ad screens; mod list items.
    registry.Register<UI::InstallScreen::InstallScreenView>("InstallScreenView");
    registry.Register<UI::InstallScreen::InstallScreenController>("InstallScreenController");
    // The two halves of the result screen order their words differently, InstallResultScreenView
    // but InstallScreenResultController; both strings have to match the scene data as they are.
    registry.Register<UI::InstallScreen::InstallResultScreenView>("InstallResultScreenView");
    registry.Register<UI::InstallScreen::InstallScreenResultController>(
        "InstallScreenResultController");
    registry.Register<UI::DescriptionScreen::AppDescriptionScreenView>("AppDescriptionScreenView");
    registry.Register<UI::DescriptionScreen::AppDescriptionScreenController>(
        "AppDescriptionScreenController");
    registry.Register<UI::DescriptionScreen::VersionsPopupView>("VersionsPopupView");
    registry.Register<UI::DescriptionScreen::VersionsPopupController>("VersionsPopupController");
    registry.Register<UI::WatchAdPopup::WatchAdScreenView>("WatchAdScreenView");
    registry.Register<UI::WatchAdPopup::WatchAdScreenController>("WatchAdScreenController");
    registry.Register<UI::Items::ModSelectScrollViewItem>("ModSelectScrollViewItem");
    registry.Register<UI::Items::ModListController>("ModListController");
}

// Only hands the loader over. The lambda captures nothing, so it does not depend on this call's
// locals and can be kept by the store.
void RegisterAppAssetKinds(Engine::AssetStore& store) {
    store.RegisterKind<Mods::ModDescriptionsSO>(
        "ModDescriptionsSO", {".json"}, [](const Engine::AssetSource& source) {
            // At thousands of mods, listing the packaged add-ons takes a good part of the time
            // the catalogue takes to read: the two run side by side. The listing touches
            // nothing but its own folder; a reading that throws waits for it to end.
            std::future<Mods::PackagedAddons> listing =
                std::async(std::launch::async, [folder = source.AssetsFolder() / "addons"] {
                    // The path was built on the calling thread when the lambda was made, so this
                    // thread works on its own copy and does not touch source. Since "addons" is
                    // appended, the path is not empty and the check is on: a missing folder gives
                    // an empty list, and Has then refuses every name. Under std::launch::async
                    // this starts at once; a deferred launch would only run inside get(), after
                    // the JSON is read.
                    return Mods::PackagedAddons(folder);
                });
            // Runs on the calling thread while the listing is under way. root is a reference, so
            // the document behind it has to stay alive until FromJson returns.
            const Engine::Json::Value& root = source.ReadJson();
            // get() waits for the listing if it is still running, so the two steps cost about the
            // longer one: 80 ms of reading and 50 ms of listing take about 80, not 130. It also
            // rethrows an exception from the other thread, and may be called only once per future.
            // The list it returns is a temporary that lasts until this statement ends, so the
            // catalogue must not keep a reference to it.
            return std::make_unique<Mods::ModDescriptionsSO>(
                Mods::ModDescriptionsSO::FromJson(root, listing.get()));
        });
}

}  // namespace Larkspur
