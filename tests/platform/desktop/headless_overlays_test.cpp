#include <SDL.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "platform/console/console.h"
#include "platform/desktop/offscreen_drawing.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/png_file.h"
#include "platform/desktop/window_overlays.h"
#include "platform/headless/headless_app.h"
#include "platform/sim/sim_ad_network.h"
#include "tests/support/console_line.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The headless program with the window's drawing: what the simulated services show over the
// app is in its screenshots, and `expect fits` on the canvas looks at its labels too.
class HeadlessOverlaysTest : public testing::Test {
protected:
    explicit HeadlessOverlaysTest(std::string locale = "en")
        : app(Options(std::move(locale)), MakeOffscreenDrawing) {
        app.GetRuntime().GetLog().SetEchoToStderr(false);
        app.LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
        console = std::make_unique<Console::Console>(app.World(), out);
    }
    static AppOptions Options(std::string locale) {
        AppOptions options;
        options.assetsDir = HeadlessApp::DefaultAssetsFolder().string();
        options.locale = std::move(locale);
        return options;
    }
    std::string Run(const std::string& line) { return Console::Testing::RunLine(*console, line); }

    HeadlessApp app;
    std::ostringstream out;
    std::unique_ptr<Console::Console> console;
};

TEST_F(HeadlessOverlaysTest, TheAppOpenAdIsInTheScreenshotAndInTheFitCheck) {
    ASSERT_EQ(Run("wait 8"), "");
    ASSERT_EQ(Run("expect ad appopen"), "");
    EXPECT_NE(app.World().overlayTexts, nullptr);
    EXPECT_EQ(Run("expect fits /Canvas"), "");

    const auto file = app.DataPath() / "ad.png";
    ASSERT_EQ(Run("screenshot " + file.string()), "");
    std::string error;
    SDL_Surface* picture = LoadPng(file, error);
    ASSERT_NE(picture, nullptr) << error;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    // The close button's middle, under the "×", and the amber of the test-ad mark beside its
    // letters, top left.
    const Engine::Rect close = WindowOverlays::LayOut(app.GetScreen()).adClose;
    const auto pixel = [rgba](int x, int yUp) {
        const auto* row =
            static_cast<const Uint8*>(rgba->pixels) + (rgba->h - 1 - yUp) * rgba->pitch;
        const Uint8* p = row + x * 4;
        return Engine::Color{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
    };
    const Engine::Color amber = pixel(40, rgba->h - 60);
    EXPECT_NEAR(amber.r, Palette::Amber.r, 0.02f);
    EXPECT_NEAR(amber.g, Palette::Amber.g, 0.02f);
    EXPECT_NEAR(amber.b, Palette::Amber.b, 0.02f);
    const Engine::Color corner =
        pixel(static_cast<int>(close.x) + 3, static_cast<int>(close.y) + 3);
    EXPECT_NEAR(corner.b, Palette::InkSoft.b, 0.02f) << "the close button's own colour";
    SDL_FreeSurface(rgba);
}

// The one overlay text a script cannot reach: a rewarded ad that has run its length says its
// reward is earned while it stays up, as in the window, where it grants the reward by itself.
class RewardEarnedFits : public HeadlessOverlaysTest,
                         public testing::WithParamInterface<const char*> {
protected:
    RewardEarnedFits() : HeadlessOverlaysTest(GetParam()) {}
};

TEST_P(RewardEarnedFits, InEveryLanguage) {
    app.World().ads->SetTimedRewards(true);
    for (const char* line :
         {"wait 8", "ads close", "frames 2", "random 0.9", "click MainMenuView.modsButton",
          "frames 1", "random 0.9", "click ModSelectScrollViewItem[0].descriptionButton",
          "frames 1", "click AppDescriptionScreenView[0].installButton", "frames 1", "random 0.5",
          "click WatchAdScreenView.yesButton", "frames 1", "wait 5.1", "expect ad rewarded"}) {
        ASSERT_EQ(Run(line), "") << line;
    }
    ASSERT_TRUE(app.World().ads->Status().rewardGranted);
    EXPECT_EQ(Run("expect fits /Canvas"), "");
}

INSTANTIATE_TEST_SUITE_P(Languages, RewardEarnedFits,
                         testing::Values("en", "ru", "es", "pt", "de", "fr", "it", "pl", "tr", "uk",
                                         "id", "vi", "ja", "ko", "zh-Hans", "ar", "hi"),
                         [](const auto& testCase) {
                             std::string name = testCase.param;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
