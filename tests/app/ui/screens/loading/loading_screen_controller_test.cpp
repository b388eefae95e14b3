/*
 * Checks the loading screen frame by frame, from the preloader through the progress bar to the
 * hand-over to the menu. One timer job runs the phases in order, and its total time is twice the
 * ads manager's popup delay, so tests change that delay before the start to reach the edge cases.
 * An app-open ad that loads early is shown beside the job without holding it up. The frame
 * constants below tie the expectations to 60 frames per second.
 */
#include "app/ui/screens/loading/loading_screen_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/screens/loading/loading_screen_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "tests/support/param_names.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::LoadingScreen {
namespace {

using Controller = LoadingScreenController;

// With the default popup delay the timer job takes its first step in frame 2, the preloader
// ends 1 s later (frame 62), the bar fills over 6 s (360 progress frames, 62 to 421) and the
// hand-over comes in the frame after: 422.
constexpr std::int64_t PreloaderEndFrame = 62;
constexpr int ProgressFrames = 360;
// The preloader's last frame is also the first progress frame, so the bar is full in frame 62 +
// 360 - 1 = 421 and this sum, 422, is the frame after it.
constexpr std::int64_t HandOverFrame = PreloaderEndFrame + ProgressFrames;

class LoadingScreenTest : public Testing::ScreenFixture {
protected:
    // The scene starts in a state the screen has to change: the overlay is off, the label reads
    // "Loading" and the bar has its starting width. A test can thus tell a value that was written
    // from one left alone.
    LoadingScreenTest() {
        Engine::SceneObject& object = Canvas().CreateChild("Loading");
        object.AddComponent<UIPage>().SetDeactivateIsStart(false);
        loadingView = &object.AddComponent<LoadingScreenView>();
        loading = &object.AddComponent<Controller>();
        overlay = &object.CreateChild("Preloader");
        overlay->SetActive(false);
        loadingView->preloaderOverlay = overlay;
        bar = &object.CreateChild("Bar").AddComponent<Engine::RectTransform>();
        bar->SetSizeDelta({Controller::defaultWidth, 40});
        loadingView->progressImage = bar;
        label = &object.CreateChild("Percent").AddComponent<Engine::RichText>();
        label->SetText("Loading");
        loadingView->progressText = label;
    }

    // Runs up to and including frame n.
    void RunToFrame(std::int64_t n) { Frames(static_cast<int>(n - Frame())); }
    [[nodiscard]] bool LoadingUp() const { return loading->Object().ActiveInHierarchy(); }
    [[nodiscard]] int OpenAdWarnings() const { return capture.Count("OPEN APP AD LOADED"); }
    void AppOpenLoads() {
        // Ready is set before the event because the screen may show the ad from within the loaded
        // callback.
        sdk.SetReady(Engine::AdFormat::AppOpen, true);
        sdk.RaiseLoaded(Engine::AdFormat::AppOpen, "appopen-unit");
    }

    LoadingScreenView* loadingView = nullptr;
    Controller* loading = nullptr;
    Engine::SceneObject* overlay = nullptr;
    Engine::RectTransform* bar = nullptr;
    Engine::RichText* label = nullptr;
};

TEST_F(LoadingScreenTest, ThePreloaderShowsForOneSecondThenTheFirstProgressFrameReadsZero) {
    runtime.StartScene();
    Frames(1);
    EXPECT_TRUE(overlay->ActiveSelf()) << "activated at start";
    EXPECT_FLOAT_EQ(loading->TargetTime(), 6.0f) << "twice the popup delay";
    RunToFrame(PreloaderEndFrame - 1);
    EXPECT_TRUE(overlay->ActiveSelf());
    EXPECT_EQ(label->Text(), "Loading") << "no progress frame yet";
    RunToFrame(PreloaderEndFrame);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_EQ(label->Text(), "00%");
    // The full way is 669.78 - 56.2 = 613.58 units. One 360th of it is 1.704, which added to 56.2
    // gives 57.904.
    EXPECT_NEAR(bar->SizeDelta().x, 57.904, 1e-3) << "one 360th of the way to 669.78";
    EXPECT_FLOAT_EQ(bar->SizeDelta().y, 40) << "the height is kept";
}

// For n progress frames the label is the floor of 100n / 360 and the width is 56.2 + 613.58n /
// 360. With n = 26 that is 7.22, so "07%", and 100.514 units.
struct ProgressCase {
    int progressFrames;  // progress frames run so far, the one of the check included
    std::string label;
    double width;  // the bar grows from 56.2 to 669.78 units
};

class LoadingProgress : public LoadingScreenTest,
                        public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(LoadingProgress, TheLabelIsTheFloorOfThePercentageWithAtLeastTwoDigits) {
    Start();
    // The first progress frame is the preloader's end frame itself, hence the minus one: 1 gives
    // frame 62 and 360 gives frame 421.
    RunToFrame(PreloaderEndFrame - 1 + GetParam().progressFrames);
    EXPECT_EQ(label->Text(), GetParam().label);
    EXPECT_NEAR(bar->SizeDelta().x, GetParam().width, 1e-3);
    EXPECT_NEAR(loading->CurrentTime(), GetParam().progressFrames / 60.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(
    Frames, LoadingProgress,
    ::testing::Values(ProgressCase{1, "00%", 57.904}, ProgressCase{3, "00%", 61.313},
                      ProgressCase{4, "01%", 63.018}, ProgressCase{26, "07%", 100.514},
                      ProgressCase{36, "10%", 117.558}, ProgressCase{252, "70%", 485.706},
                      ProgressCase{359, "99%", 668.076}, ProgressCase{360, "100%", 669.78}),
    [](const ::testing::TestParamInfo<ProgressCase>& testCase) {
        return "After" + Engine::Testing::ParamName(testCase.param.progressFrames) + "Frames";
    });

TEST_F(LoadingScreenTest, HandsOverInTheFrameAfterTheBarIsFull) {
    Start();
    InitializeAds();
    // Drops the calls made while the SDK was initialized, so the banner calls below belong to the
    // hand-over.
    sdk.ClearCalls();
    RunToFrame(HandOverFrame - 1);
    EXPECT_EQ(label->Text(), "100%");
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, Controller::fullWidth);
    EXPECT_TRUE(LoadingUp());
    EXPECT_FALSE(Shown(*menu));
    EXPECT_TRUE(BannerCalls().empty());

    // One frame later everything changes together: the screen goes, the menu becomes the active
    // page and the banner is requested once. The job has ended and the ad listener is detached, so
    // nothing of the screen stays active behind the menu.
    RunToFrame(HandOverFrame);
    EXPECT_FALSE(LoadingUp());
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(UIPageController::ActiveNow(), PageOf(*menu));
    EXPECT_EQ(BannerCalls(), (std::vector<std::string>{"show"}));
    EXPECT_FALSE(loading->TimerJob().IsRunning());
    EXPECT_EQ(adsManager->OnOpenAdLoadedOnStart.RuntimeCount(), 0u);
}

TEST_F(LoadingScreenTest, WithoutTheAdSdkTheBarStillRunsToTheEnd) {
    Start();  // the SDK never reports initialization
    RunToFrame(HandOverFrame);
    EXPECT_FALSE(LoadingUp());
    EXPECT_TRUE(Shown(*menu));
    EXPECT_TRUE(BannerCalls().empty()) << "ShowBanner does nothing before initialization";
}

TEST_F(LoadingScreenTest, AnAppOpenAdThatLoadsDuringTheLoadIsShownOnceAndTheTimerGoesOn) {
    Start();
    InitializeAds();  // frame 12: still in the preloader
    AppOpenLoads();
    EXPECT_EQ(OpenAdWarnings(), 1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning, "OPEN APP AD LOADED"));
    EXPECT_EQ(sdk.Count("show appopen"), 1);

    // Frame 200 lies between 62 and 421, well inside the progress phase. The unchanged counts show
    // that the ad is not shown a second time.
    RunToFrame(200);  // a second load, in the progress phase, no longer reaches the screen
    AppOpenLoads();
    EXPECT_EQ(OpenAdWarnings(), 1);
    EXPECT_EQ(sdk.Count("show appopen"), 1);

    // The hand-over still falls in frame 422, so showing the ad adds no time to the load.
    RunToFrame(HandOverFrame - 1);
    EXPECT_TRUE(LoadingUp());
    RunToFrame(HandOverFrame);
    EXPECT_FALSE(LoadingUp());
}

TEST_F(LoadingScreenTest, AnAppOpenAdThatLoadsAfterTheHandOverIsNotShownByTheScreen) {
    Start();
    InitializeAds();
    RunToFrame(HandOverFrame);
    // By now the screen has dropped its listener, so the event finds nobody here to show the ad.
    AppOpenLoads();
    EXPECT_EQ(OpenAdWarnings(), 0);
    EXPECT_EQ(sdk.Count("show appopen"), 0);
}

TEST_F(LoadingScreenTest, WithNoPopupDelayItHandsOverAsThePreloaderEndsWithoutProgress) {
    // The target time becomes 0, so the progress phase has no frame to run. The label keeps its
    // first text and the hand-over moves up from frame 422 to 62.
    adsManager->popupDelay = 0;
    Start();
    RunToFrame(PreloaderEndFrame - 1);
    EXPECT_TRUE(LoadingUp());
    RunToFrame(PreloaderEndFrame);
    EXPECT_FALSE(overlay->ActiveSelf());
    EXPECT_FALSE(LoadingUp());
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(label->Text(), "Loading");
}

TEST_F(LoadingScreenTest, ALastFramePastTheTargetShowsAFullBarAndHandsOverNext) {
    // Twice 0.0125 s is 0.025 s. After one frame the share is 0.0167 / 0.025, which is 66.7
    // percent and reads "66%". After two it is 133 percent, which has to be capped for both the
    // label and the bar.
    adsManager->popupDelay = 0.0125f;  // a target of 1.5 frames
    Start();
    RunToFrame(PreloaderEndFrame);
    EXPECT_EQ(label->Text(), "66%");
    RunToFrame(PreloaderEndFrame + 1);
    EXPECT_GT(loading->CurrentTime(), loading->TargetTime());
    EXPECT_EQ(label->Text(), "100%");
    EXPECT_FLOAT_EQ(bar->SizeDelta().x, Controller::fullWidth);
    EXPECT_TRUE(LoadingUp());
    // The full bar stays up for one frame even when the time overshoots, just as it does with the
    // usual delay.
    RunToFrame(PreloaderEndFrame + 2);
    EXPECT_FALSE(LoadingUp());
}

// These two functions need no scene. ProgressWidth takes a share from 0 to 1 and gives 1.5 the
// same width as 1, whereas ProgressLabel takes whole percent and pads to two digits, so 7 becomes
// "07%" and 100 keeps its three.
TEST(LoadingScreenLabels, TheBarWidthIsClampedToItsEnds) {
    EXPECT_FLOAT_EQ(Controller::ProgressWidth(0), 56.2f);
    EXPECT_FLOAT_EQ(Controller::ProgressWidth(1), 669.78f);
    EXPECT_FLOAT_EQ(Controller::ProgressWidth(1.5), 669.78f);
    EXPECT_EQ(Controller::ProgressLabel(7), "07%");
    EXPECT_EQ(Controller::ProgressLabel(100), "100%");
}

}  // namespace
}  // namespace Larkspur::UI::LoadingScreen
