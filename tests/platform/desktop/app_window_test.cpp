/*
 * Drives the desktop app through real SDL events and checks what reaches the UI and what the
 * window shows. The fixture builds a red backdrop with a blue button on it and a Witness that
 * notes pauses and keys; each test starts the scene, pushes events, runs frames and then looks at
 * clicks, pixels or the Witness. Extra boxes and components are added before Start. Several tests
 * cover the overlays for ads and reviews, which lie above the canvas and take presses meant for
 * it. Events have no effect until a frame runs or the events are pumped.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "platform/desktop/window_overlays.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"
#include "tests/platform/desktop/desktop_fixture.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Records what the app is told and what keys it sees, frame by frame.
class Witness final : public Engine::Component {
public:
    std::vector<bool> pauses;
    int escapes = 0;
    // Grows over all frames, so a test that wants one key at a time has to clear it first.
    std::vector<Engine::Key> navigation;  // the navigation keys seen, in frame order

protected:
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
    void Update() override {
        const Engine::Input& input = GetRuntime().GetInput();
        // GetKeyDown holds only in the frame of the press, so a key that stays down does not raise
        // the count in later frames.
        if (input.GetKeyDown(Engine::Key::Escape)) {
            ++escapes;
        }
        for (const Engine::Key key :
             {Engine::Key::Tab, Engine::Key::ShiftTab, Engine::Key::Return, Engine::Key::Space,
              Engine::Key::Left, Engine::Key::Right, Engine::Key::Up, Engine::Key::Down}) {
            if (input.GetKeyDown(key)) {
                navigation.push_back(key);
            }
        }
    }
};

// Counts the wheel events the UI hands to what lies under the pointer.
class WheelWitness final : public Engine::Component, public Engine::ScrollHandler {
public:
    std::vector<Engine::Vector2> scrolls;
    void OnScroll(const Engine::PointerEventData& data) override {
        scrolls.push_back(data.scrollDelta);
    }
};

class AppWindowTest : public Testing::DesktopFixture {
protected:
    AppWindowTest() {
        AddBackdrop({1, 0, 0, 1});
        // Its centre in canvas units is (540, 960), which on a window 450 wide is the point (225,
        // 400). The point (10, 10) used below lies well outside it, on the backdrop.
        button = &AddBox(*canvasObject, "Button", {340, 860, 400, 200}, {0, 0, 1, 1})
                      .Object()
                      .AddComponent<Engine::Button>();
        button->OnClick().AddListener([this] { ++clicks; });
        witness = &Root().CreateChild("Witness").AddComponent<Witness>();
    }
    // Kept out of the constructor so that a test can still add to the scene or move the button
    // before it starts.
    void Start() { app->GetRuntime().StartScene(); }

    Engine::Button* button = nullptr;
    Witness* witness = nullptr;
    int clicks = 0;
};

TEST_F(AppWindowTest, TheWindowShowsTheCanvasScaledToItsPortraitScreen) {
    Start();
    EXPECT_EQ(app->GetScreen().Width(), 450);
    EXPECT_EQ(app->GetScreen().Height(), 800);
    const Engine::Rect r = button->Object().GetComponent<Engine::RectTransform>()->WorldRect();
    // The canvas is 1080 units wide and the window 450, so 400 units come to about 166.7 pixels.
    EXPECT_NEAR(r.width, 400 * 450.0f / 1080.0f, 0.5f);
    EXPECT_TRUE(Testing::Near(PixelAt(Centre(button->Object())), 0, 0, 255));
    EXPECT_TRUE(Testing::Near(PixelAt({10, 10}), 255, 0, 0));
}

TEST_F(AppWindowTest, AClickAtTheButtonsCentreReachesItAndOneBesideItDoesNot) {
    Start();
    ClickAt(Centre(button->Object()));
    EXPECT_EQ(clicks, 1);
    ClickAt({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppWindowTest, APressedControlAndADisabledOneLookDifferentFromAnIdleOne) {
    Start();
    const Engine::Vector2 centre = Centre(button->Object());
    const SDL_Color idle = PixelAt(centre);
    // Down and up are pushed in separate frames so that the pressed look can be read between them.
    PushButton(SDL_MOUSEBUTTONDOWN, centre);
    Frames(1);
    ASSERT_TRUE(button->IsPressed());
    const SDL_Color pressed = PixelAt(centre);
    PushButton(SDL_MOUSEBUTTONUP, centre);
    Frames(1);
    button->SetInteractable(false);
    const SDL_Color disabled = PixelAt(centre);
    // The idle button is pure blue, so pressing must visibly darken it: from 255 to below 235.
    EXPECT_LT(pressed.b, idle.b - 20);
    EXPECT_FALSE(Testing::Near(disabled, idle.r, idle.g, idle.b, 20));
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppWindowTest, AFullScreenAdCoversTheScreenAndItsCloseButtonClosesIt) {
    Start();
    ShowInterstitial();
    ASSERT_EQ(app->Ads().AdUp(), Engine::AdFormat::Interstitial);
    const Engine::Vector2 centre = Centre(button->Object());
    // The wide tolerance of 40 asks for a clear change at both points, so a faint tint over the
    // app would not pass as a cover.
    EXPECT_FALSE(Testing::Near(PixelAt(centre), 0, 0, 255, 40));
    EXPECT_FALSE(Testing::Near(PixelAt({10, 10}), 255, 0, 0, 40));
    ClickAt(centre);
    EXPECT_EQ(clicks, 0) << "the overlay blocks what lies beneath";

    const auto layout = WindowOverlays::LayOut(app->GetScreen());
    ClickAt({layout.adClose.x + layout.adClose.width / 2,
             layout.adClose.y + layout.adClose.height / 2});
    EXPECT_EQ(app->Ads().AdUp(), std::nullopt);
    // The same click that was swallowed before now counts, which shows that the ad alone was
    // blocking the button.
    ClickAt(centre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AppWindowTest, APressBegunBeforeAnAdCameUpCannotClickBeneathIt) {
    Start();
    const Engine::Vector2 centre = Centre(button->Object());
    PushButton(SDL_MOUSEBUTTONDOWN, centre);
    Frames(1);
    ShowInterstitial();
    // The release comes over the ad at the very point of the press. It must not count as a click,
    // and the button must not stay pressed either.
    PushButton(SDL_MOUSEBUTTONUP, centre);
    Frames(1);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->IsPressed());
}

TEST_F(AppWindowTest, TheReviewDialogBlocksTheAppUntilNotNowDismissesIt) {
    Start();
    auto manager = app->Review().CreateManager();
    // The callback fills this by reference during a later frame, so it has to live until then; the
    // launch needs the info it receives.
    std::optional<Engine::ReviewInfo> info;
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode, std::optional<Engine::ReviewInfo> got) { info = got; });
    Frames(1);
    ASSERT_TRUE(info.has_value());
    manager->LaunchReviewFlow(*info, [](Engine::ReviewErrorCode, Engine::ReviewResult) {});
    Frames(1);
    ASSERT_TRUE(app->Review().DialogShown());

    ClickAt(Centre(button->Object()));
    EXPECT_EQ(clicks, 0);
    const auto layout = WindowOverlays::LayOut(app->GetScreen());
    ClickAt({layout.reviewLater.x + 10, layout.reviewLater.y + 10});
    EXPECT_FALSE(app->Review().DialogShown());
}

TEST_F(AppWindowTest, TheBannerIsAStripAtTheBottomThatTakesItsOwnPresses) {
    // Moves the button to the bottom edge over the full width, 300 units or 125 pixels high, so
    // that the banner covers only part of it. Presses on the strip and just above it can then be
    // told apart on the same button.
    Place(button->Object(), {0, 0, 1080, 300});
    Start();
    SimAdNetwork& ads = app->Ads();
    ads.SetSdkKey("test-key");
    ads.InitializeSdk({});
    // The simulated network has a delay before it is initialised and another before a load
    // arrives, so frames run after each request.
    Frames(61);
    ads.CreateBanner("banner", Engine::BannerPosition::BottomCenter);
    ads.ShowBanner("banner");
    Frames(61);
    const auto layout = WindowOverlays::LayOut(app->GetScreen());
    ClickAt({200, layout.banner.y + layout.banner.height / 2});
    EXPECT_EQ(clicks, 0);
    // Ten pixels above the strip the button is uncovered, so it takes the click and shows its
    // blue.
    ClickAt({200, layout.banner.YMax() + 10});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(Testing::Near(PixelAt({200, layout.banner.YMax() + 10}), 0, 0, 255));
    EXPECT_FALSE(Testing::Near(PixelAt({5, layout.banner.y + 5}), 0, 0, 255, 40));
}

TEST_F(AppWindowTest, MinimizingAndRestoringAreThePauseAndResumeAndFocusIsNeither) {
    Start();
    // The expected lists hold everything recorded so far, not just the step's own share: the
    // second minimise leaves {true} as it is, and restoring adds false. The focus events add
    // nothing at either end.
    const struct {
        Uint8 event;
        std::vector<bool> expected;
    } steps[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, {}},          {SDL_WINDOWEVENT_MINIMIZED, {true}},
        {SDL_WINDOWEVENT_MINIMIZED, {true}},  // once
        {SDL_WINDOWEVENT_RESTORED, {true, false}}, {SDL_WINDOWEVENT_FOCUS_GAINED, {true, false}},
    };
    for (const auto& step : steps) {
        PushWindowEvent(step.event);
        Frames(1);
        EXPECT_EQ(witness->pauses, step.expected) << int(step.event);
    }
}

TEST_F(AppWindowTest, AnExposedOrRestoredWindowIsDrawnAgainThoughNothingChanged) {
    Start();
    AppWindow& window = app->Window();
    (void)window.Present(Root(), true);
    EXPECT_FALSE(window.Present(Root(), false)) << "an unchanged picture is not presented";
    for (const Uint8 event : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_RESTORED}) {
        PushWindowEvent(event);
        // Only takes in the events without running a frame, so the redraw is owed to the event and
        // not to a change in the scene.
        app->PumpEvents();
        EXPECT_TRUE(window.Present(Root(), false)) << int(event);
        EXPECT_FALSE(window.Present(Root(), false)) << "once, then idle again";
    }
}

TEST_F(AppWindowTest, EscapeIsTheBackKeyAndTheCloseButtonQuits) {
    Start();
    PushKey(SDLK_ESCAPE);
    // Two frames for one press: a key still reported as down in the second would make the count 2.
    Frames(2);
    EXPECT_EQ(witness->escapes, 1);
    // Escape goes to the app as a key and must not end it; only the close event asks to quit.
    EXPECT_FALSE(app->Window().QuitRequested());
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    app->PumpEvents();
    EXPECT_TRUE(app->Window().QuitRequested());
}

TEST_F(AppWindowTest, AMaskClipsWhatItsSubtreeDrawsOutsideIt) {
    Engine::Image& viewport = AddBox(*canvasObject, "Viewport", {0, 0, 500, 500}, {0, 1, 0, 1});
    viewport.Object().AddComponent<Engine::RectMask2D>();
    AddBox(viewport.Object(), "Item", {300, 300, 400, 400}, {1, 1, 1, 1});
    Start();
    // The item spans 300 to 700 on both axes and the mask ends at 500. So (400, 400) shows the
    // white item, while (600, 600) is still within the item but beyond the mask and shows the red
    // backdrop.
    const float s = 450.0f / 1080.0f;
    EXPECT_TRUE(Testing::Near(PixelAt({400 * s, 400 * s}), 255, 255, 255));  // inside the mask
    EXPECT_TRUE(Testing::Near(PixelAt({600 * s, 600 * s}), 255, 0, 0));      // clipped away
}

TEST_F(AppWindowTest, NavigationKeysReachTheUiWhileNoAdCoversTheApp) {
    using Engine::Key;
    Start();
    // The third column is SDL's mark for a key being held. Tab and the arrows pass it on as
    // further steps, but Return ignores it, so holding Enter cannot press a control again and
    // again. With Alt or Ctrl down, Tab gives no key at all.
    const struct {
        SDL_Keycode sym;
        Uint16 mod;
        Uint8 repeat;
        std::vector<Key> seen;
    } cases[] = {
        {SDLK_TAB, KMOD_NONE, 0, {Key::Tab}},
        {SDLK_TAB, KMOD_LSHIFT, 0, {Key::ShiftTab}},
        {SDLK_TAB, KMOD_NONE, 1, {Key::Tab}},  // held, Tab walks on
        {SDLK_RETURN, KMOD_NONE, 0, {Key::Return}},
        {SDLK_KP_ENTER, KMOD_NONE, 0, {Key::Return}},
        {SDLK_RETURN, KMOD_NONE, 1, {}},  // held, Enter presses once
        {SDLK_SPACE, KMOD_NONE, 0, {Key::Space}},
        {SDLK_LEFT, KMOD_NONE, 0, {Key::Left}},
        {SDLK_RIGHT, KMOD_NONE, 1, {Key::Right}},
        {SDLK_DOWN, KMOD_NONE, 1, {Key::Down}},
        {SDLK_UP, KMOD_NONE, 0, {Key::Up}},
        {SDLK_TAB, KMOD_LALT, 0, {}},  // the desktop's
        {SDLK_TAB, KMOD_LCTRL, 0, {}},
    };
    for (const auto& c : cases) {
        witness->navigation.clear();
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(app->Window().Window());
        event.key.keysym.sym = c.sym;
        event.key.keysym.mod = c.mod;
        event.key.repeat = c.repeat;
        // SDL copies the event into its queue, so this local may go out of scope before the frame
        // reads it.
        SDL_PushEvent(&event);
        Frames(1);
        EXPECT_EQ(witness->navigation, c.seen) << SDL_GetKeyName(c.sym) << " " << c.mod;
    }
    ShowInterstitial();
    witness->navigation.clear();
    PushKey(SDLK_TAB);
    PushKey(SDLK_RETURN);
    Frames(1);
    EXPECT_TRUE(witness->navigation.empty()) << "an ad over the app takes no keys for it";
}

TEST_F(AppWindowTest, TheWheelTurnedDownIsANotchTowardTheEnd) {
    Start();
    const struct {
        float preciseX;
        float preciseY;
        Engine::Vector2 notches;
    } cases[] = {
        {0, -1, {0, 1}},          // down: toward the end
        {0, 1, {0, -1}},          // up: toward the start
        {0, -0.25f, {0, 0.25f}},  // a precise wheel's part of a notch
        {1, 0, {1, 0}},           // tilted right: toward the right end
    };
    for (const auto& c : cases) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(app->Window().Window());
        event.wheel.preciseX = c.preciseX;
        event.wheel.preciseY = c.preciseY;
        // The whole-number field cuts -0.25 down to 0, so only the precise field carries a part of
        // a notch. The sign turns over on the vertical axis, where SDL's -1 becomes 1, but not on
        // the horizontal.
        event.wheel.y = static_cast<Sint32>(c.preciseY);
        event.wheel.x = static_cast<Sint32>(c.preciseX);
        SDL_PushEvent(&event);
        Frames(1);
        const auto& pointer = app->GetRuntime().GetInput().PointerEvents();
        // Stops the test when there is no event, since the next lines read the first one.
        ASSERT_EQ(pointer.size(), 1u);
        EXPECT_EQ(pointer[0].kind, Engine::PointerEvent::Kind::Wheel);
        EXPECT_EQ(pointer[0].scroll, c.notches) << c.preciseX << "," << c.preciseY;
    }
}

TEST_F(AppWindowTest, WheelNotchesThatArriveInOneFrameReachTheUiOnceWithTheirSum) {
    // Sits on the backdrop, which lies under the pointer at (5, 5), and has to be there before the
    // scene starts.
    auto& wheel = Root().Find("Canvas/Backdrop")->AddComponent<WheelWitness>();
    Start();
    const auto pushWheel = [&](float preciseY) {
        SDL_Event event{};
        event.type = SDL_MOUSEWHEEL;
        event.wheel.windowID = SDL_GetWindowID(app->Window().Window());
        event.wheel.preciseY = preciseY;
        event.wheel.y = static_cast<Sint32>(preciseY);
        SDL_PushEvent(&event);
    };
    // A fast turn of ten notches, a click, two notches more: the click stays between them.
    for (int i = 0; i < 10; ++i) {
        pushWheel(-1);
    }
    PushButton(SDL_MOUSEBUTTONDOWN, {5, 5});
    PushButton(SDL_MOUSEBUTTONUP, {5, 5});
    pushWheel(-1);
    pushWheel(-1);
    Frames(1);
    using Kind = Engine::PointerEvent::Kind;
    std::vector<Kind> kinds;
    for (const auto& event : app->GetRuntime().GetInput().PointerEvents()) {
        kinds.push_back(event.kind);
    }
    // The fourteen pushed events become four. Only notches that follow each other directly are
    // summed, ten into one and two into another; merging across the click would change which came
    // first.
    EXPECT_EQ(kinds, (std::vector<Kind>{Kind::Wheel, Kind::Down, Kind::Up, Kind::Wheel}));
    EXPECT_EQ(wheel.scrolls, (std::vector<Engine::Vector2>{{0, 10}, {0, 2}}));

    // An empty frame in between; the single notch after it arrives as -1, with nothing left over
    // from the earlier sums.
    Frames(1);
    pushWheel(1);
    Frames(1);
    EXPECT_EQ(wheel.scrolls.back(), (Engine::Vector2{0, -1})) << "a later frame starts anew";
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
