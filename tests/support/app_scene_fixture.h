/*
 * Builds a small but complete app scene for tests and gives them handles to drive it and look at
 * the outcome. The services come first, then the runtime, and the fixture's constructor binds the
 * services, creates the components and pages and wires them to the window manager's view. Nothing
 * runs until Start, so a test can still change the scene before that; InitializeAds comes after it
 * when ads matter. Results are read from three places: the shared list of screen calls, the
 * requests recorded by the fake ad SDK, and whether a page is active.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/game_installer.h"
#include "app/mods/minecraft_plugin.h"
#include "app/mods/mod_descriptions_so.h"
#include "app/ui/base_screen_controller.h"
#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/base_screen_view.h"
#include "app/ui/screen_roles.h"
#include "app/ui/ui_page.h"
#include "app/ui/ui_page_controller.h"
#include "app/ui/windows_manager.h"
#include "app/ui/windows_manager_view.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/localization/localization.h"
#include "engine/prefs/preferences.h"
#include "engine/services/app_environment.h"
#include "engine/services/file_opener.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/fake_http_client.h"
#include "tests/support/fake_java_bridge.h"
#include "tests/support/fixed_instances.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Testing {

// Stand-ins for the five screens the window manager asks more of than the base operations:
// each records what it was asked, in order, into one shared list.
struct ScreenCalls {
    // One list for all the recording screens keeps the order between them visible, for example
    // "Initialize 2" followed by "install ShowThis". The texts differ from screen to screen, so an
    // entry also tells which one was asked.
    std::vector<std::string> calls;
};

class RecordingInstallScreen final : public UI::BaseScreenController,
                                     public UI::InstallModScreenRole {
public:
    // Only writes the id down and leaves the page as it is. Showing is a separate entry, so a test
    // can check that the id arrived before the screen was shown.
    void Initialize(int id) override {
        record->calls.push_back("Initialize " + std::to_string(id));
    }
    // Records first and then calls the base, so the page really opens and tests can check its
    // state as well as the call.
    void ShowThis(bool withoutHide) override {
        record->calls.push_back("install ShowThis");
        BaseScreenController::ShowThis(withoutHide);
    }
    // Has to point at a list before the first call, since the methods use it without a null test.
    // The fixture sets it right after creating the screen; the other recording screens work the
    // same way.
    ScreenCalls* record = nullptr;
};

class RecordingVersionsPopup final : public UI::BaseScreenController, public UI::VersionsPopupRole {
public:
    void Show(int id) override {
        record->calls.push_back("versions Show " + std::to_string(id));
        ShowThis(false);
    }
    ScreenCalls* record = nullptr;
};

class RecordingWatchAdPopup final : public UI::BaseScreenController, public UI::WatchAdPopupRole {
public:
    // Keeps both callbacks instead of calling them, so the test decides when the ad counts as
    // shown or closed by invoking the stored members. Another Show replaces the pair from the one
    // before.
    void Show(Engine::Callback<> shown, Engine::Callback<> closed) override {
        record->calls.push_back("watchad Show");
        shownCallback = std::move(shown);
        closedCallback = std::move(closed);
        ShowThis(false);
    }
    ScreenCalls* record = nullptr;
    Engine::Callback<> shownCallback;
    Engine::Callback<> closedCallback;
};

class RecordingMessagePopup final : public UI::BaseScreenController,
                                    public UI::UniversalMessageRole {
public:
    // Stores the text and does not open the page. The member message holds the latest text only,
    // while earlier ones remain in the shared list.
    void SetMessage(const std::string& text) override {
        record->calls.push_back("SetMessage " + text);
        message = text;
    }
    ScreenCalls* record = nullptr;
    std::string message;
};

class RecordingLanguagePopup final : public UI::BaseScreenControllerWithClose,
                                     public UI::LanguagePopupRole {
public:
    // Only the refresh is recorded. Showing and hiding go through the base class and leave no
    // entry in the list.
    void UpdatePopup() override { record->calls.push_back("UpdatePopup"); }
    ScreenCalls* record = nullptr;
};

// The outside services outlive the runtime, whose scene holds Java handles until it goes.
struct AppServices {
    // Preferences, environment and localization take the folder, the log and the file writer in
    // this initializer list, so those members must stay declared before them: members are built in
    // the order of declaration, not in the order written here.
    AppServices()
        : preferences(temp / "prefs.json", servicesLog, durableFiles),
          environment{"com.example.larkspur", (temp / "data").string(), (temp / "assets").string()},
          localization(servicesLog) {
        servicesLog.SetEchoToStderr(false);
        java.classes.insert(std::string(Mods::MinecraftPlugin::PluginClassName));
        java.boolResults["IsMcpeInstalled"] = true;
        // Every key has its own English text, so a recorded message shows which key was used:
        // "SetMessage Save: full" can only come from msg_saving_no_space. A new text must not
        // contain a bare comma, which would start another column.
        localization.AddTable("Translations",
                              Engine::StringTable::FromCsv("test.csv",
                                                           "key,en,ru\n"
                                                           "file_saved,File saved,Сохранено\n"
                                                           "msg_not_installed,No game,Нет игры\n"
                                                           "msg_saving_failed,Not saved,Ошибка\n"
                                                           "msg_saving_no_space,Save: full,-\n"
                                                           "msg_saving_no_permission,Save: "
                                                           "refused,-\n"
                                                           "msg_saving_missing,Save: missing,-\n"
                                                           "msg_saving_not_a_folder,Save: not "
                                                           "a folder,-\n"
                                                           "msg_saving_name_too_long,Save: too "
                                                           "long,-\n"
                                                           "msg_settings_no_space,Settings: "
                                                           "full,-\n"
                                                           "msg_settings_no_permission,"
                                                           "Settings: refused,-\n"
                                                           "msg_settings_failed,Settings: not "
                                                           "saved,-\n"));
    }

    class NullOpener final : public Engine::FileOpener {
    public:
        // Reports success for whatever path it is given and opens nothing, so the flow after
        // opening a file runs without a real viewer.
        Engine::OpenFileResult OpenFile(const Engine::JavaObject*, std::string_view) override {
            return Engine::OpenFileResult::Opened;
        }
    };

    Engine::Testing::TempFolder temp;
    Engine::Log servicesLog;
    Engine::Testing::FixedInstances descriptionPages;  // the window manager's
    Engine::Testing::FakeJavaBridge java;
    Engine::Testing::FakeHttpClient http;
    NullOpener opener;
    Engine::Testing::PlainDurableFiles durableFiles;
    Engine::Preferences preferences;
    Engine::AppEnvironment environment;
    Engine::Localization localization;
};

// A tiny app scene on the virtual clock with the real core components, the real ads manager
// on a fake SDK, and one page per screen the window manager drives. Every page is active at
// load and hides itself 0.03 s after start (frame 3); the main menu page is ActiveNow from
// frame 1. Build the scene, adjust it, then call Start().
class AppSceneFixture : protected AppServices, public Engine::Testing::RuntimeFixture {
protected:
    // The same number as the mods in the catalogue's first list (m_zero, m_one, m_two), which
    // gives each of them a page at its own index. Change the two together.
    static constexpr int DescriptionScreenCount = 3;

    // AppServices is the first base, so its members exist before the runtime and are destroyed
    // after it. Swapping the two bases would break that order.
    AppSceneFixture()
        : audio(runtime.GetTime()), clickClip("sounds/click.wav", "/dev/null", 0.1, 1, 44100) {
        auto& services = runtime.Services();
        services.BindInstance<Engine::AdSdk>(sdk);
        services.BindInstance<Engine::JavaBridge>(java);
        services.BindInstance<Engine::HttpClient>(http);
        services.BindInstance<Engine::FileOpener>(opener);
        services.BindInstance<Engine::Preferences>(preferences);
        services.BindInstance<Engine::AppEnvironment>(environment);
        services.BindInstance<Engine::Localization>(localization);
        // The same object is bound under a second interface, so code that asks for either one sees
        // the same language state.
        services.BindInstance<Engine::TextLanguage>(localization);
        services.BindInstance<Engine::AudioDevice>(audio);

        // The fixture owns the catalogue, and AppCore below receives only a plain pointer to it.
        catalogue = std::make_unique<Mods::ModDescriptionsSO>(
            std::vector<Mods::ModDescription>{Mods::ModDescription("m_zero.mcaddon"),
                                              Mods::ModDescription("m_one.mcaddon"),
                                              Mods::ModDescription("m_two.mcaddon")},
            std::vector<Mods::ModDescription>{Mods::ModDescription("s_sub.mcpack")});

        Engine::SceneObject& core = Root().CreateChild("Core");
        appCore = &core.AddComponent<Core::AppCore>();
        appCore->modDescriptions = catalogue.get();
        windows = &core.AddComponent<WindowsManager>();
        view = &core.AddComponent<UI::WindowsManagerView>();
        sounds = &core.AddComponent<SoundsManager>();
        sounds->clickClip = &clickClip;
        source = &core.AddComponent<Engine::AudioSource>();

        Engine::SceneObject& ads = Root().CreateChild("Ads");
        adsManager = &ads.AddComponent<AdsManager>();
        adsManager->bannerAdKey = "banner-unit";
        adsManager->interstitialAdKey = "inter-unit";
        adsManager->rewardedAdKey = "rewarded-unit";
        adsManager->appOpenAdKey = "appopen-unit";

        auto& installer = Root().CreateChild("Installer").AddComponent<Installers::GameInstaller>();
        // The installer takes the scene objects that carry the components, not the components
        // themselves.
        installer.appCore = &core;
        installer.adsManager = &ads;

        Engine::SceneObject& canvas = Root().CreateChild("Canvas");
        menu = &Screen<UI::BaseScreenController>(canvas, "MainMenu");
        view->menuScreenController = menu;
        // Description pages are not assigned to the view one by one. The view reads them through
        // descriptionPages, which the loop below fills with the root object of each page.
        view->appDescriptionScreens.instances = &descriptionPages;
        privacy = &Screen<UI::BaseScreenControllerWithHeader, UI::BaseScreenViewWithHeader>(
            canvas, "Privacy");
        policyScroll = &privacy->Object().CreateChild("Scroll").AddComponent<Engine::ScrollRect>();
        view->privacyPolicyScreenController = privacy;
        mods = &Screen<UI::BaseScreenController>(canvas, "Mods");
        view->modSelectionScreemController = mods;
        for (int i = 0; i < DescriptionScreenCount; ++i) {
            auto& screen = Screen<UI::BaseScreenControllerWithHeader, UI::BaseScreenViewWithHeader>(
                canvas, "Description" + std::to_string(i));
            // The order of insertion is the index: "Description0" is found at 0 and "Description2"
            // at 2.
            descriptionPages.roots.push_back(&screen.Object());
        }
        watchAd = &Screen<RecordingWatchAdPopup>(canvas, "WatchAd");
        watchAd->record = &screenCalls;
        view->watchAdScreenController = watchAd;
        versions = &Screen<RecordingVersionsPopup>(canvas, "Versions");
        versions->record = &screenCalls;
        view->versionsPopupController = versions;
        help =
            &Screen<UI::BaseScreenControllerWithClose, UI::BaseScreenViewWithClose>(canvas, "Help");
        view->helpScreenController = help;
        saving = &Screen<UI::BaseScreenController>(canvas, "Saving");
        view->savingScreenController = saving;
        install = &Screen<RecordingInstallScreen>(canvas, "Install");
        install->record = &screenCalls;
        view->installModScreenController = install;
        result = &Screen<UI::BaseScreenController>(canvas, "Result");
        view->installModResultScreenController = result;
        message = &Screen<RecordingMessagePopup>(canvas, "Message");
        message->record = &screenCalls;
        view->universalMessageController = message;
        // The controller derives from the variant with a close button, so the page gets the
        // matching view instead of the template's default.
        language = &Screen<RecordingLanguagePopup, UI::BaseScreenViewWithClose>(canvas, "Language");
        language->record = &screenCalls;
        view->languagePopupController = language;
    }

    // A page object with a view and a controller.
    template <class Controller, class View = UI::BaseScreenView>
    Controller& Screen(Engine::SceneObject& parent, const std::string& name) {
        // The page and the view are added before the controller, so both are already on the object
        // when the controller is created.
        Engine::SceneObject& object = parent.CreateChild(name);
        auto& page = object.AddComponent<UI::UIPage>();
        page.SetDeactivateIsStart(true);
        // The default of three frames in Start depends on this delay. With a longer one the pages
        // would still be active when Start returns.
        page.SetDeactivateDelay(0.03f);
        object.AddComponent<View>();
        return object.AddComponent<Controller>();
    }

    // Starts the scene and runs until every page has hidden itself.
    void Start(int frames = 3) {
        // Pass a smaller number of frames to look at the pages before they hide themselves.
        runtime.StartScene();
        Frames(frames);
    }
    // Lets the ads manager start the SDK and reports it initialized, which creates the
    // controllers; the interstitial is then ready to show.
    void InitializeAds() {
        // The frames are counted from the present one, so after a default Start this ends at frame
        // 10, past frame 7 in which the SDK is asked to initialize.
        Frames(7);
        sdk.RaiseInitialized();
        // Sets the flag before the next two frames run, so the interstitial already answers as
        // ready when the controllers start asking. No loaded event is raised here.
        sdk.SetReady(Engine::AdFormat::Interstitial, true);
        Frames(2);
    }

    // The banner requests that reached the SDK, in order ("show", "hide"); the banner
    // controller passes on changes only.
    [[nodiscard]] std::vector<std::string> BannerCalls() const {
        // A recorded call begins with its frame number, so the request is searched for inside the
        // line: "12 show banner banner-unit" becomes "show". Other banner requests, such as
        // creating it or setting its colour, are left out.
        std::vector<std::string> out;
        for (const std::string& call : sdk.Calls()) {
            if (call.find("show banner") != std::string::npos) {
                out.emplace_back("show");
            } else if (call.find("hide banner") != std::string::npos) {
                out.emplace_back("hide");
            }
        }
        return out;
    }
    // What the banner was last asked for, as the console's `expect banner` reads it.
    [[nodiscard]] std::string LastBanner() const {
        const auto calls = BannerCalls();
        // Gives "none" as long as no show or hide has been recorded, which is also the case again
        // after sdk.ClearCalls().
        return calls.empty() ? "none" : calls.back();
    }

    // Looks at the whole chain of parents, so a page under an inactive object counts as hidden
    // even if it is active itself.
    [[nodiscard]] static bool Shown(const Engine::Component& c) {
        return c.Object().ActiveInHierarchy();
    }
    [[nodiscard]] UI::UIPage* PageOf(UI::BaseScreenController& c) { return c.GetPage(); }
    [[nodiscard]] UI::UIPageController& Record() {
        return runtime.Services().Resolve<UI::UIPageController>();
    }
    [[nodiscard]] UI::BaseScreenControllerWithHeader& Description(int i) {
        // The index must lie between 0 and DescriptionScreenCount - 1, as the result is
        // dereferenced straight away.
        return *view->appDescriptionScreens.At(static_cast<std::size_t>(i));
    }

    // Needs the runtime's clock to stamp its calls with frames, so it is a member here and not in
    // AppServices, which is built before the runtime.
    FakeAdSdk sdk{runtime.GetTime()};
    Engine::RecordingAudioDevice audio;
    Engine::AudioClip clickClip;
    std::unique_ptr<Mods::ModDescriptionsSO> catalogue;
    ScreenCalls screenCalls;

    // These pointers and the page pointers below are set in the constructor and own nothing. The
    // components belong to the scene, so the pointers are good only while their objects exist.
    Core::AppCore* appCore = nullptr;
    WindowsManager* windows = nullptr;
    UI::WindowsManagerView* view = nullptr;
    SoundsManager* sounds = nullptr;
    Engine::AudioSource* source = nullptr;
    AdsManager* adsManager = nullptr;

    UI::BaseScreenController* menu = nullptr;
    UI::BaseScreenControllerWithHeader* privacy = nullptr;
    Engine::ScrollRect* policyScroll = nullptr;
    UI::BaseScreenController* mods = nullptr;
    // Kept as the recording type, so a test can reach the stored callbacks directly.
    RecordingWatchAdPopup* watchAd = nullptr;
    RecordingVersionsPopup* versions = nullptr;
    UI::BaseScreenControllerWithClose* help = nullptr;
    UI::BaseScreenController* saving = nullptr;
    RecordingInstallScreen* install = nullptr;
    UI::BaseScreenController* result = nullptr;
    RecordingMessagePopup* message = nullptr;
    RecordingLanguagePopup* language = nullptr;
};

}  // namespace Larkspur::Testing
