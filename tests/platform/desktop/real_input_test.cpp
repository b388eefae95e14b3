#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <thread>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/toggle.h"
#include "platform/console/console.h"
#include "platform/console/console_target.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/window_overlays.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"
#include "tests/platform/desktop/x_server.h"
#include "tests/support/console_line.h"
#include "tests/support/scoped_environment.h"

// SDL's X11 video opens the session bus for its input method support, and libdbus keeps an
// allocation of its own to the end of the process; that is the library's, not a leak of ours.
// Read by LeakSanitizer when the tests are built with it, unused otherwise.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}

namespace Larkspur::Platform::Desktop {
namespace {

using Testing::RunProgram;
using Testing::ScreenPicture;
using Testing::ShellValue;

// The app's own scene in its window on a real X server, handled with real input: xdotool
// moves the pointer, turns the wheel, drags, clicks and types through the X server, which
// hands the events to the window as it would a user's. The results are read from the app's
// state (the console's words, the controls) and from the pixels the X server shows.
class RealInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::filesystem::path assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        ASSERT_TRUE(std::filesystem::exists(assets / "scene.json"))
            << "the packaged assets are not built";
        server = std::make_unique<Testing::XServer>(640, 960);
        environment.Set("DISPLAY", server->Display());
        environment.Set("SDL_VIDEODRIVER", "x11");
        AppOptions options;
        options.assetsDir = assets.string();
        options.adsInit = withAds;  // by default no ad over the app: the app's own window
        app = std::make_unique<DesktopApp>(options, DesktopApp::Mode::Script,
                                           DesktopWindowSettings{false, true});
        app->GetRuntime().GetLog().SetEchoToStderr(false);
        app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
        console = std::make_unique<Console::Console>(app->World(), out);

        // The window as other X clients see it: found by its title once it is mapped.
        const auto found = RunProgram(
            {"xdotool", "search", "--sync", "--onlyvisible", "--name", "^Larkspur Mods$"});
        ASSERT_EQ(found.status, 0) << "xdotool cannot find the window (is xdotool installed?)";
        windowId = found.out.substr(0, found.out.find('\n'));
        const auto geometry = RunProgram({"xdotool", "getwindowgeometry", "--shell", windowId});
        ASSERT_EQ(geometry.status, 0);
        windowX = ShellValue(geometry.out, "X");
        windowY = ShellValue(geometry.out, "Y");
        Xdo({"windowfocus", "--sync", windowId});

        Run("wait 7.2");  // the loading screen hands over on its timer
        Run("expect active MainMenuView");
        Run("expect inactive LoadingScreenView");
    }
    void TearDown() override {
        console.reset();
        app.reset();  // leaves the X server before it goes
        server.reset();
    }

    void Xdo(std::vector<std::string> args) {
        args.insert(args.begin(), "xdotool");
        const auto result = RunProgram(args);
        ASSERT_EQ(result.status, 0) << args[1];
    }

    void Run(const std::string& line) {
        ASSERT_EQ(Console::Testing::RunLine(*console, line), "") << line;
    }

    Engine::SceneObject& ObjectOf(const std::string& word) {
        std::string error;
        const auto target = Console::ParseTarget(word, error);
        EXPECT_TRUE(target) << error;
        const auto found =
            Console::ResolveTarget(app->GetRuntime().Root(), *target, error, &app->GetRuntime());
        EXPECT_TRUE(found) << error;
        return *found->object;
    }
    static Engine::Rect RectOf(Engine::SceneObject& object) {
        return object.GetComponent<Engine::RectTransform>()->WorldRect();
    }

    // Runs frames, as the window would, until `done` holds; false after five seconds of real
    // time (the X server and the window need real time to pass events on).
    bool RunUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            app->GetRuntime().RunFrame();
            if (done()) {
                return true;
            }
        }
        return false;
    }

    // A screen point (pixels, y up) in the window's coordinates (y down), and on the X screen.
    struct Point {
        int x;
        int y;
    };
    Point InWindow(Engine::Vector2 p) const {
        const PhoneViewport& viewport = app->Window().Viewport();
        return {
            viewport.x + static_cast<int>(std::floor(p.x)),
            viewport.y + static_cast<int>(std::floor(static_cast<float>(viewport.height) - p.y))};
    }
    Point OnScreen(Engine::Vector2 p) const {
        const Point w = InWindow(p);
        return {windowX + w.x, windowY + w.y};
    }
    void PointerTo(Engine::Vector2 p) {
        const Point w = InWindow(p);
        Xdo({"mousemove", "--window", windowId, "--sync", std::to_string(w.x),
             std::to_string(w.y)});
    }
    // The pointer leaves the app, so that its picture hides nothing that is looked at.
    void PointerAway() { Xdo({"mousemove", "--sync", "0", "0"}); }
    static Engine::Vector2 Centre(const Engine::Rect& r) {
        return {r.x + r.width / 2, r.y + r.height / 2};
    }
    ScreenPicture::Pixel PixelAt(const ScreenPicture& picture, Engine::Vector2 p) const {
        const Point s = OnScreen(p);
        return picture.At(s.x, s.y);
    }

    Engine::Testing::ScopedEnvironment environment;
    std::unique_ptr<Testing::XServer> server;
    std::unique_ptr<DesktopApp> app;
    std::ostringstream out;
    std::unique_ptr<Console::Console> console;
    std::string windowId;
    int windowX = 0;
    int windowY = 0;
    bool withAds = false;
};

bool Near(ScreenPicture::Pixel p, int r, int g, int b, int tolerance = 14) {
    return std::abs(p.r - r) <= tolerance && std::abs(p.g - g) <= tolerance &&
           std::abs(p.b - b) <= tolerance;
}
bool Light(ScreenPicture::Pixel p) {
    return p.r > 200 && p.g > 200 && p.b > 200;
}

TEST_F(RealInputTest, TheWheelScrollsTheModListTowardItsEndWhenTurnedDownAndADragCarriesIt) {
    PointerTo(Centre(RectOf(ObjectOf("MainMenuView.modsButton"))));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("/Canvas/Screens/Mods").ActiveInHierarchy(); }));
    Run("wait 0.5");
    auto* list = ObjectOf("/Canvas/Screens/Mods/List").GetComponent<Engine::ScrollRect>();
    ASSERT_NE(list, nullptr);
    Engine::RectTransform& content = *list->Content();
    const float top = content.AnchoredPosition().y;
    const Engine::Rect view = RectOf(list->Viewport()->Object());
    const float scale = content.ScaleFactor();

    // Down the left margin of the first card, inside it and clear of its picture: where the
    // card ends. The card moves with the list, so this edge shows which way it went.
    const Engine::Rect card = RectOf(ObjectOf("ModSelectScrollViewItem[0].descriptionButton"));
    const auto cardEnd = [&] {
        const ScreenPicture picture = server->Picture();
        bool inCard = false;
        for (float y = view.YMax() - 1; y > view.y; y -= 1) {
            const bool light = Light(PixelAt(picture, {card.x + 4, y}));
            if (inCard && !light) {
                return y;
            }
            inCard = inCard || light;
        }
        return -1.0f;
    };
    const float endBefore = cardEnd();
    ASSERT_GT(endBefore, 0);

    PointerTo(Centre(view));
    Xdo({"click", "5"});  // one notch down
    ASSERT_TRUE(RunUntil([&] { return content.AnchoredPosition().y != top; }));
    const float moved = content.AnchoredPosition().y - top;
    EXPECT_GT(moved, 0) << "wheel down shows what comes later in the list";
    EXPECT_NEAR(moved, 104, 1) << "a notch is a third of an item";
    EXPECT_NEAR(cardEnd() - endBefore, moved * scale, 2) << "the card went up on the screen";

    Xdo({"click", "4"});  // one notch up: back to the top
    ASSERT_TRUE(RunUntil([&] { return content.AnchoredPosition().y == top; }));
    EXPECT_NEAR(cardEnd(), endBefore, 1);

    // The arrow keys scroll it as the wheel does.
    Xdo({"key", "Down"});
    ASSERT_TRUE(RunUntil([&] { return content.AnchoredPosition().y == top + moved; }));
    Xdo({"key", "Up"});
    ASSERT_TRUE(RunUntil([&] { return content.AnchoredPosition().y == top; }));

    // A drag upwards pulls the list along toward its end.
    const Point from = InWindow(Centre(view));
    Xdo({"mousedown", "1"});
    for (int step = 1; step <= 4; ++step) {
        Xdo({"mousemove", "--window", windowId, "--sync", std::to_string(from.x),
             std::to_string(from.y - 50 * step)});
    }
    Xdo({"mouseup", "1"});
    ASSERT_TRUE(RunUntil([&] {
        return !list->IsDragging() && list->Velocity().y == 0 && content.AnchoredPosition().y > top;
    }));
    EXPECT_GE(content.AnchoredPosition().y - top, 150 / scale);
    Run("expect active /Canvas/Screens/Mods");  // a drag is not a click on a card
}

TEST_F(RealInputTest, TheSwitchShowsItsStateByItsKnobAndTheKeyboardWalksAndPressesControls) {
    auto& sound = *ObjectOf("MainMenuView.soundButton").GetComponent<Engine::Toggle>();
    const Engine::Rect track = RectOf(sound.Object());
    const Engine::Vector2 centre = Centre(track);
    // The knob's two places: a quarter of the track's width either side of its centre.
    const Engine::Vector2 left{centre.x - track.width / 4, centre.y};
    const Engine::Vector2 right{centre.x + track.width / 4, centre.y};
    ASSERT_TRUE(sound.IsOn());
    PointerAway();
    Run("frames 2");
    ScreenPicture picture = server->Picture();
    EXPECT_TRUE(Near(PixelAt(picture, right), 255, 255, 255)) << "on: a white knob at the right";
    EXPECT_TRUE(Near(PixelAt(picture, left), 0x7A, 0x5C, 0xFA)) << "on: the accent fill";

    PointerTo(centre);
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return !sound.IsOn(); }));
    PointerAway();
    Run("wait 0.5");
    picture = server->Picture();
    EXPECT_TRUE(Near(PixelAt(picture, left), 0x5A, 0x57, 0x80)) << "off: a dark knob at the left";
    EXPECT_TRUE(Near(PixelAt(picture, right), 0xE3, 0xDF, 0xF5)) << "off: the light track";

    // The click left the focus on the switch: the first Tab shows the ring there, the next
    // ones walk on, around to the first control.
    const Engine::FocusNavigator& focus =
        app->GetRuntime().Services().Resolve<Engine::FocusNavigator>();
    Xdo({"key", "Tab"});
    ASSERT_TRUE(RunUntil([&] { return focus.RingVisible(); }));
    EXPECT_EQ(focus.Focused(), &sound);
    Run("frames 1");
    picture = server->Picture();
    EXPECT_TRUE(Near(PixelAt(picture, {centre.x, track.YMax() + 1.5f}), 0xFA, 0xB0, 0x34))
        << "the amber ring around the switch";
    auto* mods = ObjectOf("MainMenuView.modsButton").GetComponent<Engine::Selectable>();
    Xdo({"key", "Tab"});
    ASSERT_TRUE(RunUntil([&] { return focus.Focused() == mods; }));
    Xdo({"key", "shift+Tab"});
    ASSERT_TRUE(RunUntil([&] { return focus.Focused() == &sound; }));
    Xdo({"key", "space"});
    ASSERT_TRUE(RunUntil([&] { return sound.IsOn(); }));

    // Enter on the language button opens the strip of languages; the arrows and a sideways
    // wheel page it.
    auto* language = ObjectOf("MainMenuView.settingsButton").GetComponent<Engine::Selectable>();
    Xdo({"key", "shift+Tab"});
    ASSERT_TRUE(RunUntil([&] { return focus.Focused() == language; }));
    Xdo({"key", "Return"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("SettingsPageView").ActiveInHierarchy(); }));
    Run("wait 1");
    auto& strip = *ObjectOf("SettingsPageView.scrollSnap").GetComponent<Engine::ScrollSnap>();
    const int first = strip.CenteredPanel();
    Xdo({"key", "Right"});
    ASSERT_TRUE(RunUntil([&] { return !strip.IsMoving() && strip.CenteredPanel() == first + 1; }));
    Xdo({"key", "Left"});
    ASSERT_TRUE(RunUntil([&] { return !strip.IsMoving() && strip.CenteredPanel() == first; }));
    PointerTo(Centre(RectOf(strip.Object())));
    Xdo({"click", "7"});  // the wheel tilted right
    ASSERT_TRUE(RunUntil([&] { return !strip.IsMoving() && strip.CenteredPanel() == first + 1; }));

    // Escape is still the back key, and the menu gets back the control the keyboard left.
    Xdo({"key", "Escape"});
    ASSERT_TRUE(RunUntil([&] { return !ObjectOf("SettingsPageView").ActiveInHierarchy(); }));
    Run("frames 1");
    Run("expect active MainMenuView");
    EXPECT_TRUE(focus.RingVisible());
    EXPECT_EQ(focus.Focused(), language);
}

TEST_F(RealInputTest, TabReachesTheLinksOfATextAndEnterOpensTheFocusedOne) {
    PointerTo(Centre(RectOf(ObjectOf("MainMenuView.privacyButton"))));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("PrivacyScreenView").ActiveInHierarchy(); }));
    PointerAway();
    Run("wait 1");

    const Engine::FocusNavigator& focus =
        app->GetRuntime().Services().Resolve<Engine::FocusNavigator>();
    for (int presses = 0; presses < 12 && focus.FocusedLinkText() == nullptr; ++presses) {
        const auto revision = focus.Revision();
        const bool shown = focus.RingVisible();
        Xdo({"key", "Tab"});
        ASSERT_TRUE(RunUntil([&] { return focus.Revision() != revision || !shown; }));
        Run("frames 1");
    }
    Engine::RichText* text = focus.FocusedLinkText();
    ASSERT_NE(text, nullptr) << "no Tab stop on a link of the privacy text";
    const auto link = text->LinkArea(focus.FocusedLinkIndex());
    ASSERT_TRUE(link);
    const ScreenPicture picture = server->Picture();
    EXPECT_TRUE(
        Near(PixelAt(picture, {link->x + link->width / 2, link->YMax() + 1.5f}), 0xFA, 0xB0, 0x34))
        << "the amber ring around the link";

    const std::string address = text->Links()[focus.FocusedLinkIndex()].id;
    Xdo({"key", "Return"});
    ASSERT_TRUE(RunUntil([&] {
        return Console::Testing::RunLine(*console, "expect url " + address).empty();
    })) << "Enter did not open "
        << address;
}

TEST_F(RealInputTest, TypingASearchWithAccentsLeavesOnlyTheMatchingModInTheList) {
    PointerTo(Centre(RectOf(ObjectOf("MainMenuView.modsButton"))));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("/Canvas/Screens/Mods").ActiveInHierarchy(); }));
    Run("wait 0.5");
    const Engine::Rect secondCard =
        RectOf(ObjectOf("ModSelectScrollViewItem[1].descriptionButton"));
    PointerTo(Centre(RectOf(ObjectOf("ModFinder.searchField"))));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] {
        return Console::Testing::RunLine(*console, "expect focus ModFinder.searchField").empty();
    })) << "a click on the field gives it the keyboard";
    PointerAway();
    // Typed as a user types it: the accents are the keyboard's, the folding is the app's.
    // xdotool lends a key each accented letter for the moment it types it, so the window must
    // read the keys while xdotool runs: it types from a thread of its own meanwhile.
    int typed = -1;
    std::thread typist([&typed] {
        typed = RunProgram({"xdotool", "type", "--delay", "60", "nïght ský"}).status;
    });
    const bool arrived = RunUntil([&] {
        return Console::Testing::RunLine(*console, "expect text ModFinder.searchField nïght ský")
            .empty();
    });
    typist.join();
    ASSERT_EQ(typed, 0);
    ASSERT_TRUE(arrived) << Console::Testing::RunLine(
        *console, "expect text ModFinder.searchField nïght ský");
    Run("frames 2");
    Run("expect count ModListController 1");
    Run("expect active ModSelectScrollViewItem[5]");
    // Where the second card was, the list's background shows now; the first card is Night Sky.
    const Engine::Rect firstCard = RectOf(ObjectOf("ModSelectScrollViewItem[5].descriptionButton"));
    ScreenPicture picture = server->Picture();
    EXPECT_TRUE(Light(PixelAt(picture, {firstCard.x + 4, firstCard.y + firstCard.height / 2})));
    EXPECT_FALSE(Light(PixelAt(picture, {secondCard.x + 4, secondCard.y + secondCard.height / 2})));

    // Ctrl+A and Backspace empty it, and every mod is back.
    Xdo({"key", "ctrl+a", "BackSpace"});
    ASSERT_TRUE(RunUntil([&] {
        return Console::Testing::RunLine(*console, "expect count ModListController 8").empty();
    }));
    Run("frames 2");
    picture = server->Picture();
    EXPECT_TRUE(Light(PixelAt(picture, {secondCard.x + 4, secondCard.y + secondCard.height / 2})));
}

TEST_F(RealInputTest, TheSimulatedNotchMovesEveryScreenIntoTheSafeAreaAndBack) {
    PointerTo(Centre(RectOf(ObjectOf("MainMenuView.modsButton"))));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("/Canvas/Screens/Mods").ActiveInHierarchy(); }));
    PointerAway();
    Run("wait 0.5");
    Engine::SceneObject& header = ObjectOf("/Canvas/Screens/Mods/Header");
    Engine::SceneObject& back = ObjectOf("/Canvas/Screens/Mods/Header/Close");
    const Engine::Screen& screen = app->GetScreen();
    const Engine::Rect before = RectOf(header);
    EXPECT_FLOAT_EQ(before.YMax(), static_cast<float>(screen.Height()));

    // Beside the title, the header's own colour; the notch paints black.
    const auto headerShows = [&] {
        const Engine::Rect now = RectOf(header);
        return Near(PixelAt(server->Picture(), {now.XMax() - 10, now.y + now.height / 2}), 0x13,
                    0x12, 0x30);
    };
    EXPECT_TRUE(headerShows());
    Xdo({"key", "F2"});
    ASSERT_TRUE(RunUntil([&] { return app->Window().Notch(); }));
    Run("frames 2");
    const Engine::Rect safe = screen.SafeArea();
    ASSERT_LT(safe.YMax(), static_cast<float>(screen.Height()));
    EXPECT_LE(RectOf(header).YMax(), safe.YMax() + 0.5f) << "the header went under the notch";
    EXPECT_LE(RectOf(back).YMax(), safe.YMax() + 0.5f) << "the back arrow went under the notch";
    EXPECT_TRUE(headerShows());
    // The back arrow still takes a click where it is drawn now.
    PointerTo(Centre(RectOf(back)));
    Xdo({"click", "1"});
    ASSERT_TRUE(RunUntil([&] { return ObjectOf("MainMenuView").ActiveInHierarchy(); }));

    Xdo({"key", "F2"});
    ASSERT_TRUE(RunUntil([&] { return !app->Window().Notch(); }));
    Run("frames 2");
    EXPECT_EQ(RectOf(header), before) << "the whole screen is the app's again";
}

// The launch's app-open ad is up when the main menu takes over.
class RealInputWithAdsTest : public RealInputTest {
protected:
    RealInputWithAdsTest() { withAds = true; }
    bool RingAround(const Engine::Rect& control) {
        const ScreenPicture picture = server->Picture();
        return Near(PixelAt(picture, {control.x + control.width / 2, control.YMax() + 1.5f}), 0xFA,
                    0xB0, 0x34);
    }
};

TEST_F(RealInputWithAdsTest, TheKeyboardAloneReachesAndClosesAnAdAndTheRatingDialog) {
    PointerAway();
    ASSERT_EQ(app->Ads().AdUp(), Engine::AdFormat::AppOpen);
    const auto layout = WindowOverlays::LayOut(app->GetScreen());
    const Engine::FocusNavigator& focus =
        app->GetRuntime().Services().Resolve<Engine::FocusNavigator>();
    // The first Tab rings the ad's close button, and no key reaches the menu beneath.
    Xdo({"key", "Tab"});
    Xdo({"key", "Down"});
    ASSERT_TRUE(RunUntil([&] { return RingAround(layout.adClose); }));
    EXPECT_FALSE(focus.RingVisible()) << "the menu beneath saw the keys";
    Xdo({"key", "Return"});
    ASSERT_TRUE(RunUntil([&] { return !app->Ads().AdUp(); })) << "Enter did not close the ad";

    // The rating dialog, as the app's rate-us asks for it: Tab walks its five stars, Enter
    // rates, Shift+Tab from the first star reaches its submit button; Escape dismisses it.
    auto manager = app->Review().CreateManager();
    std::optional<Engine::ReviewInfo> info;
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode, std::optional<Engine::ReviewInfo> got) { info = got; });
    ASSERT_TRUE(RunUntil([&] { return info.has_value(); }));
    manager->LaunchReviewFlow(*info, [](Engine::ReviewErrorCode, Engine::ReviewResult) {});
    ASSERT_TRUE(RunUntil([&] { return app->Review().DialogShown(); }));
    for (int i = 0; i < 4; ++i) {
        Xdo({"key", "Tab"});  // the first shows the ring on the first star
    }
    const float cell = layout.reviewStars.width / 5;
    const Engine::Rect fourth{layout.reviewStars.x + 3 * cell, layout.reviewStars.y, cell,
                              layout.reviewStars.height};
    ASSERT_TRUE(RunUntil([&] { return RingAround(fourth); }));
    Xdo({"key", "space"});
    Xdo({"key", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab"});
    ASSERT_TRUE(RunUntil([&] { return RingAround(layout.reviewSubmit); }));
    EXPECT_TRUE(app->Review().DialogShown());
    Xdo({"key", "Escape"});
    ASSERT_TRUE(RunUntil([&] { return !app->Review().DialogShown(); }));
    Run("frames 1");
    Run("expect active MainMenuView");
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
