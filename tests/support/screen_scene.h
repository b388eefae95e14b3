/*
 * Builds a scene of real controllers and views in code and puts fakes or recorders at its borders:
 * Java calls, HTTP, ads, audio, file opening and reviews. The ScreenScene constructor binds the
 * services, adds the core components, then the pages, and last hands the finished controllers to
 * the window manager's view. A test then calls StartScene or StartSceneWithAds once, drives the
 * screens with Click, which runs a frame each time, and reads the outcome from the recorders, the
 * scene and the page record. Services that need no runtime sit in a base class listed before the
 * runtime's, so they are built before it and destroyed after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/ads/ads_manager.h"
#include "app/core/app_core.h"
#include "app/core/sounds_manager.h"
#include "app/mods/favourites.h"
#include "app/mods/installed_marks.h"
#include "app/mods/minecraft_plugin.h"
#include "app/mods/mod_descriptions_so.h"
#include "app/ui/base_screen_controller.h"
#include "app/ui/base_screen_view.h"
#include "app/ui/screen_roles.h"
#include "app/ui/screens/description/app_description_screen_controller.h"
#include "app/ui/screens/description/app_description_screen_view.h"
#include "app/ui/screens/description/versions_popup_controller.h"
#include "app/ui/screens/description/versions_popup_view.h"
#include "app/ui/screens/install/install_result_screen_view.h"
#include "app/ui/screens/install/install_screen_controller.h"
#include "app/ui/screens/install/install_screen_result_controller.h"
#include "app/ui/screens/install/install_screen_view.h"
#include "app/ui/screens/watchad/watch_ad_screen_controller.h"
#include "app/ui/screens/watchad/watch_ad_screen_view.h"
#include "app/ui/ui_page.h"
#include "app/ui/ui_page_controller.h"
#include "app/ui/windows_manager.h"
#include "app/ui/windows_manager_view.h"
#include "engine/assets/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/recording_audio_device.h"
#include "engine/localization/localization.h"
#include "engine/localization/string_table.h"
#include "engine/prefs/preferences.h"
#include "engine/scene/reflect.h"
#include "engine/services/app_environment.h"
#include "engine/services/file_manager.h"
#include "engine/services/file_opener.h"
#include "engine/services/review_service.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "tests/support/fake_ad_sdk.h"
#include "tests/support/fake_http_client.h"
#include "tests/support/fake_java_bridge.h"
#include "tests/support/fixed_instances.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/recording_review_service.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Testing {

// Opens nothing: it notes each path and returns the prepared answer. The Java object passed along
// is ignored, so a test cannot check it here.
class RecordingFileOpener final : public Engine::FileOpener {
public:
    Engine::OpenFileResult OpenFile(const Engine::JavaObject*, std::string_view path) override {
        // The view is copied into a string, so the record stays valid after the caller's text is
        // gone.
        opened.emplace_back(path);
        return answer;
    }
    // Success by default. A test of a failure sets this before the click that leads to the call,
    // and the value then holds for every later call until it is changed again.
    Engine::OpenFileResult answer = Engine::OpenFileResult::Opened;
    std::vector<std::string> opened;
};

// The same pattern for showing a file in its folder: a call is recorded whatever the answer, so a
// refused attempt is in the list too.
class RecordingFileManager final : public Engine::FileManager {
public:
    Engine::ShowFileResult ShowInFolder(std::string_view path) override {
        shown.emplace_back(path);
        return answer;
    }
    Engine::ShowFileResult answer = Engine::ShowFileResult::Shown;
    std::vector<std::string> shown;
};

// The universal message popup, as far as the window manager needs it: it keeps the text.
class MessageController final : public UI::BaseScreenController, public UI::UniversalMessageRole {
public:
    // Only appends, so the messages stand oldest first and a text set twice is there twice. An
    // empty list means that no message was ever set.
    void SetMessage(const std::string& text) override { messages.push_back(text); }
    std::vector<std::string> messages;
};

// Sets one authored int or bool field by name, as the scene loader would.
class AuthoredField final : public Engine::NullReflector {
public:
    using Engine::NullReflector::Field;

    // The component's own Reflect does the walking: it offers its fields to the setter, which
    // overwrites the one that matches. Nothing is reported when none matches, so a misspelt name
    // or a value of the wrong type leaves the component as it was.
    static void Set(Engine::Component& component, std::string_view name, int value) {
        AuthoredField setter(name);
        setter.intValue = value;
        component.Reflect(setter);
    }
    // The type of the argument picks the overload: true reaches a bool field, while 1 goes to the
    // int version and would leave a bool field of that name untouched.
    static void Set(Engine::Component& component, std::string_view name, bool value) {
        AuthoredField setter(name);
        setter.boolValue = value;
        component.Reflect(setter);
    }

    // This and the bool version below hide the base's other Field overloads, which the
    // using-declaration brings back so that fields of other types are still accepted and ignored.
    void Field(std::string_view n, int& value) override {
        if (n == name && intValue) {
            value = *intValue;
        }
    }
    void Field(std::string_view n, bool& value) override {
        if (n == name && boolValue) {
            value = *boolValue;
        }
    }

private:
    // Private, so a setter exists only inside Set, which fills in exactly one of the two values.
    explicit AuthoredField(std::string_view name) : name(name) {}
    std::string name;
    // Optional rather than a plain int, so that setting 0 differs from having no int to set:
    // Set(c, name, 0) writes 0, and with a bool setter the int fields are passed over. The same
    // holds for false below.
    std::optional<int> intValue;
    std::optional<bool> boolValue;
};

// Outside services that outlive the runtime.
struct ScreenServices {
    // Members are initialized in the order of their declaration, not of this list: temp, quietLog
    // and durableFiles must stay declared above preferences, and temp above environment, because
    // those constructors use them.
    ScreenServices()
        : preferences(temp / "prefs.json", quietLog, durableFiles),
          environment{"com.example.larkspur", temp / "data", temp / "assets"} {
        quietLog.SetEchoToStderr(false);
        java.classes.insert(std::string(Mods::MinecraftPlugin::PluginClassName));
        // The starting state is a device with the game installed. A test of a missing game changes
        // this entry.
        java.boolResults["IsMcpeInstalled"] = true;
    }

    Engine::Testing::TempFolder temp;
    // Separate from the runtime's log, which does not exist yet when preferences is built. What
    // preferences logs here therefore does not reach the fixture's log capture.
    Engine::Log quietLog;
    Engine::Testing::FixedInstances descriptionPages;  // the window manager's
    Engine::Testing::PlainDurableFiles durableFiles;
    Engine::Preferences preferences;
    Engine::AppEnvironment environment;
    Engine::Testing::FakeJavaBridge java;
    Engine::Testing::FakeHttpClient http;
    RecordingFileOpener opener;
    RecordingFileManager fileManager;
};

// The screens on the way from a mod to the game, with the real window manager, page record,
// ads manager (on a fake SDK), sounds manager and AppCore, in a tiny scene on the virtual
// clock:
//   /Core         AudioSource, SoundsManager, WindowsManager, WindowsManagerView, AppCore
//   /Ads          AdsManager
//   /Menu /Mods /Saving /Message        plain screens (the menu stays up at start)
//   /Description0 /Description1        description screens of mods 0 and 1
//   /WatchAd /Versions /Install /Result
// Every screen but the menu starts active and hides itself 0.03 s after its start (frame 3).
class ScreenScene : protected ScreenServices, public Engine::Testing::RuntimeFixture {
protected:
    // Only builds and wires: the scene is not started here, so a test can still change authored
    // fields, fake answers or stored preferences before it calls StartScene. The members set up in
    // this list take parts of the runtime, which is why they live here and not in ScreenServices.
    ScreenScene()
        : sdk(runtime.GetTime()),
          audio(runtime.GetTime()),
          localization(runtime.GetLog()),
          tweens(runtime),
          review(runtime.Dispatcher()),
          click("sounds/click.wav", {}, 0.001, 1, 44100),
          catalogue({{"ab_First.mcaddon"}, {"cd_Second.mcpack"}, {"NoUnderscore.mcaddon"}},
                    {{"s0_SubZero.mcaddon"}, {"s1_SubOne.mcaddon"}}) {
        // Each text is short and differs from the others, so the text on screen tells which key
        // was looked up. None contains a comma, which keeps every row at two columns. The
        // placeholders of file_saved_in stand in reverse order: arguments A and B give "B in A",
        // so a mix-up of the two shows.
        localization.AddTable("Translations",
                              Engine::StringTable::FromCsv("t.csv",
                                                           "key,en\n"
                                                           "versions_1,Fits 1.20\n"
                                                           "versions_2,Fits 1.19\n"
                                                           "msg_not_installed,No game\n"
                                                           "file_saved,Saved\n"
                                                           "msg_copy_no_space,Full\n"
                                                           "msg_copy_no_permission,Refused\n"
                                                           "msg_copy_missing,Missing\n"
                                                           "msg_copy_failed,Not copied\n"
                                                           "msg_launch_failed,Not started\n"
                                                           "msg_launch_refused,Path refused\n"
                                                           "file_saved_in,{1} in {0}\n"
                                                           "folder_file_gone,Gone\n"
                                                           "folder_no_manager,No manager\n"
                                                           "folder_show_failed,Not shown\n"));
        // All of these are bound before the first component is added below. BindInstance takes an
        // object that the fixture keeps, under the interface the app asks for.
        Engine::Container& services = runtime.Services();
        services.BindInstance<Engine::AdSdk>(sdk);
        services.BindInstance<Engine::AudioDevice>(audio);
        services.BindInstance<Engine::Preferences>(preferences);
        // The container takes ownership of these two. They refer to preferences, which lives in
        // the base built before the runtime and so is still there when the container goes.
        services.BindOwned(
            std::make_unique<Mods::InstalledMarks>(preferences, runtime.GetTime().GetClock()));
        services.BindOwned(std::make_unique<Mods::Favourites>(preferences));
        services.BindInstance<Engine::Localization>(localization);
        // The same object under a second type, so both lookups see one language and one set of
        // tables.
        services.BindInstance<Engine::TextLanguage>(localization);
        services.BindInstance<Engine::TweenManager>(tweens);
        services.BindInstance<Engine::ReviewService>(review);
        services.BindInstance<Engine::JavaBridge>(java);
        services.BindInstance<Engine::HttpClient>(http);
        services.BindInstance<Engine::FileOpener>(opener);
        services.BindInstance<Engine::FileManager>(fileManager);
        services.BindInstance<Engine::AppEnvironment>(environment);
        services.BindSingle<UI::UIPageController>();

        Engine::SceneObject& core = Root().CreateChild("Core");
        core.AddComponent<Engine::AudioSource>();
        sounds = &core.AddComponent<SoundsManager>();
        sounds->clickClip = &click;
        windows = &core.AddComponent<WindowsManager>();
        windowsView = &core.AddComponent<UI::WindowsManagerView>();
        appCore = &core.AddComponent<Core::AppCore>();
        appCore->modDescriptions = &catalogue;
        ads = &Root().CreateChild("Ads").AddComponent<AdsManager>();
        // The four keys differ, so a request seen by the fake SDK can be traced to its kind of ad.
        ads->interstitialAdKey = "inter";
        ads->rewardedAdKey = "rewarded";
        ads->bannerAdKey = "banner";
        ads->appOpenAdKey = "appopen";
        // These bindings have to wait until the components exist. The window manager is bound
        // twice, as itself and as the screens interface of the core, and both lead to one object.
        services.BindInstance<WindowsManager>(*windows);
        services.BindInstance<Core::CoreScreens>(*windows);
        services.BindInstance<SoundsManager>(*sounds);
        services.BindInstance<AdsManager>(*ads);
        services.BindInstance<Core::AppCore>(*appCore);

        // The flag says whether the page hides itself at start. Only the menu passes false, which
        // leaves it as the one screen up after StartScene.
        menu = &PlainScreen<UI::BaseScreenController>("Menu", false);
        mods = &PlainScreen<UI::BaseScreenController>("Mods", true);
        saving = &PlainScreen<UI::BaseScreenController>("Saving", true);
        message = &PlainScreen<MessageController>("Message", true);
        // Added in order of id, so descriptions[id] is the screen of mod id. The roots given to
        // the window manager below keep that order.
        for (int id = 0; id < 2; ++id) {
            descriptions.push_back(&AddDescription(id));
        }
        AddWatchAd();
        AddVersions();
        AddInstall();
        AddResult();

        // Comes last because the pointers are null until the builders above have run. A new screen
        // needs its builder call before this block and its assignment in it.
        windowsView->menuScreenController = menu;
        windowsView->modSelectionScreemController = mods;
        windowsView->savingScreenController = saving;
        windowsView->universalMessageController = message;
        // The window manager gets the screens' root objects here, not their controllers.
        descriptionPages.roots = {&descriptions[0]->Object(), &descriptions[1]->Object()};
        windowsView->appDescriptionScreens.instances = &descriptionPages;
        windowsView->watchAdScreenController = watchAd;
        windowsView->versionsPopupController = versions;
        windowsView->installModScreenController = install;
        windowsView->installModResultScreenController = result;
    }

    // Loads the scene and runs until every screen but the menu has hidden itself.
    void StartScene() {
        // Three frames are needed because the screens hide in frame 3: after two they would still
        // be active, and Shown would be true for all of them.
        runtime.StartScene();
        Frames(3);
    }

    // Starts the scene with the ad SDK initialized: full-screen ads need SetReady.
    void StartSceneWithAds() {
        // Nine frames have run when this returns: 3 from StartScene, 5 up to and past the SDK's
        // request, and 1 after its answer. Tests that count frames or virtual time start from
        // there.
        StartScene();
        Frames(5);  // the SDK is asked to initialize in frame 7
        // The answer must come after the request of frame 7, hence the five frames before it. The
        // frame that follows gives the app a chance to act on it.
        sdk.RaiseInitialized();
        Frames(1);
    }

    // A click as the console makes it: the control's press runs in the next frame's input
    // phase, which this runs.
    void Click(Engine::Button* button) {
        // On null this fails the test and returns from Click only; the test's own body goes on, so
        // code after it should not rely on the press. Nothing here checks that the button is
        // visible or interactable.
        ASSERT_NE(button, nullptr);
        runtime.GetInput().QueueAction([button] { button->Press(); });
        Frames(1);
    }

    // Counts every entry in the device's history without looking at which clip it was. The cast
    // lets tests compare with plain int literals.
    [[nodiscard]] int Clicks() const { return static_cast<int>(audio.History().size()); }
    // Looks at the whole chain of parents: an active screen under an inactive parent counts as
    // hidden.
    [[nodiscard]] static bool Shown(const Engine::Component& c) {
        return c.Object().ActiveInHierarchy();
    }
    // Asks the class, whereas Record() resolves the instance bound in this runtime's container.
    [[nodiscard]] static UI::UIPage* ActivePage() { return UI::UIPageController::ActiveNow(); }
    [[nodiscard]] UI::UIPageController& Record() {
        return runtime.Services().Resolve<UI::UIPageController>();
    }

    FakeAdSdk sdk;
    Engine::RecordingAudioDevice audio;
    Engine::Localization localization;
    Engine::TweenManager tweens;
    RecordingReviewService review;
    Engine::AudioClip click;
    // The first list has three names and the second two, while description screens exist for ids 0
    // and 1 only. NoUnderscore.mcaddon is the one name without a prefix and underscore, for tests
    // of that case.
    Mods::ModDescriptionsSO catalogue;

    // This and the pointers below are borrowed: the components belong to objects under Root(), and
    // a pointer is good only while its object stays in the scene.
    SoundsManager* sounds = nullptr;
    WindowsManager* windows = nullptr;
    UI::WindowsManagerView* windowsView = nullptr;
    Core::AppCore* appCore = nullptr;
    AdsManager* ads = nullptr;

    UI::BaseScreenController* menu = nullptr;
    UI::BaseScreenController* mods = nullptr;
    UI::BaseScreenController* saving = nullptr;
    MessageController* message = nullptr;
    std::vector<UI::DescriptionScreen::AppDescriptionScreenController*> descriptions;
    UI::WatchAdPopup::WatchAdScreenController* watchAd = nullptr;
    // Views are kept beside their controllers because the buttons a test clicks are fields of the
    // view, as in Click(watchAdView->yesButton).
    UI::WatchAdPopup::WatchAdScreenView* watchAdView = nullptr;
    UI::DescriptionScreen::VersionsPopupController* versions = nullptr;
    UI::DescriptionScreen::VersionsPopupView* versionsView = nullptr;
    UI::InstallScreen::InstallScreenController* install = nullptr;
    UI::InstallScreen::InstallScreenView* installView = nullptr;
    UI::InstallScreen::InstallScreenResultController* result = nullptr;
    UI::InstallScreen::InstallResultScreenView* resultView = nullptr;

private:
    // The common base of all screens: an object directly under the root with its UIPage. The
    // builders then add the view, fill in its fields and add the controller last, so page and view
    // are already on the object when the controller arrives. Keep that order in a new builder.
    Engine::SceneObject& Page(const char* name, bool hidesAtStart) {
        Engine::SceneObject& object = Root().CreateChild(name);
        UI::UIPage& page = object.AddComponent<UI::UIPage>();
        page.SetDeactivateIsStart(hidesAtStart);
        return object;
    }
    // For screens whose content does not matter to these tests: the view gets no buttons or texts.
    // The controller type is a parameter so that Message can use its recording one.
    template <class Controller>
    Controller& PlainScreen(const char* name, bool hidesAtStart) {
        Engine::SceneObject& object = Page(name, hidesAtStart);
        object.AddComponent<UI::BaseScreenView>();
        return object.AddComponent<Controller>();
    }
    // Has a transform and a button but no image or label, which is enough for Press().
    static Engine::Button* AddButton(Engine::SceneObject& parent, const char* name) {
        Engine::SceneObject& object = parent.CreateChild(name);
        object.AddComponent<Engine::RectTransform>();
        return &object.AddComponent<Engine::Button>();
    }

    UI::DescriptionScreen::AppDescriptionScreenController& AddDescription(int id) {
        // Covers the two ids in use. Any id other than 0 is named Description1, so a third screen
        // would need a name of its own here to keep object names apart.
        Engine::SceneObject& object = Page(id == 0 ? "Description0" : "Description1", true);
        auto& view = object.AddComponent<UI::DescriptionScreen::AppDescriptionScreenView>();
        view.modId = id;
        view.closeButton = AddButton(object, "Close");
        view.installButton = AddButton(object, "Install");
        view.versionsButton = AddButton(object, "Versions");
        Engine::SceneObject& scroll = object.CreateChild("Scroll");
        scroll.AddComponent<Engine::RectTransform>();
        view.contentScroll = &scroll.AddComponent<Engine::ScrollRect>();
        Engine::SceneObject& content = scroll.CreateChild("Content");
        // The scroll area needs the content's RectTransform, so that is created in the same step.
        // The size fitter goes on the same object, so the thing that is resized is the thing that
        // scrolls.
        view.contentScroll->SetContent(&content.AddComponent<Engine::RectTransform>());
        view.contentSizeFitter = &content.AddComponent<Engine::ContentSizeFitter>();
        return object.AddComponent<UI::DescriptionScreen::AppDescriptionScreenController>();
    }
    void AddWatchAd() {
        Engine::SceneObject& object = Page("WatchAd", true);
        watchAdView = &object.AddComponent<UI::WatchAdPopup::WatchAdScreenView>();
        watchAdView->yesButton = AddButton(object, "Yes");
        watchAdView->noButton = AddButton(object, "No");
        watchAd = &object.AddComponent<UI::WatchAdPopup::WatchAdScreenController>();
    }
    void AddVersions() {
        Engine::SceneObject& object = Page("Versions", true);
        versionsView = &object.AddComponent<UI::DescriptionScreen::VersionsPopupView>();
        versionsView->versionsText = &object.CreateChild("Text").AddComponent<Engine::RichText>();
        versionsView->instructionBtn = AddButton(object, "Ok");
        versions = &object.AddComponent<UI::DescriptionScreen::VersionsPopupController>();
    }
    void AddInstall() {
        Engine::SceneObject& object = Page("Install", true);
        installView = &object.AddComponent<UI::InstallScreen::InstallScreenView>();
        installView->rateUsButton = AddButton(object, "RateUs");
        installView->installModButton = AddButton(object, "InstallAuto");
        installView->installModManuallyButton = AddButton(object, "InstallManually");
        installView->backButton = AddButton(object, "Back");
        // Plain objects without a UIPage, so they are parts of this screen and not pages of their
        // own.
        installView->subPage = &object.CreateChild("SubPage");
        installView->waitPage = &object.CreateChild("WaitPage");
        // The order of this list is the order of loadingPoints. The points hang under WaitPage, so
        // they are active in the scene only while it is.
        for (const char* name : {"Point0", "Point1", "Point2", "Point3"}) {
            installView->loadingPoints.push_back(
                &installView->waitPage->CreateChild(name).AddComponent<Engine::Image>());
        }
        install = &object.AddComponent<UI::InstallScreen::InstallScreenController>();
    }
    void AddResult() {
        Engine::SceneObject& object = Page("Result", true);
        resultView = &object.AddComponent<UI::InstallScreen::InstallResultScreenView>();
        // A second RateUs button, separate from the one on the install screen: names are unique
        // within a screen only, so a test has to pick the button through the right view.
        resultView->rateUsButton = AddButton(object, "RateUs");
        resultView->backToModsButton = AddButton(object, "BackToMods");
        resultView->showInFolderButton = AddButton(object, "ShowInFolder");
        result = &object.AddComponent<UI::InstallScreen::InstallScreenResultController>();
    }
};

}  // namespace Larkspur::Testing
