/*
 * Checks what the desktop window lays over the app, the app-open ad of the launch and then the
 * review dialog: the language of their labels, the keys they take and whether the text fits. One
 * fixture builds a whole DesktopApp for a single locale, and the tests step its frames by hand.
 * They share one path: run until the ad is up, close it, request a review, run a frame for the
 * answer, launch the flow with it and run a frame for the dialog. What shows is read from the
 * overlays' shapes, not from pixels.
 */
#include "platform/desktop/window_overlays.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/register_app_components.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text_measurer.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/overlay_label.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"
#include "tests/support/scoped_environment.h"

namespace Larkspur::Platform::Desktop {
namespace {

// The four texts are matched whole by the language test alone. The keys and fit tests read only
// the locale, so their cases leave the texts empty.
struct LanguageCase {
    std::string locale;
    std::string appOpenTitle;
    std::string testMark;
    std::string reviewTitle;
    std::string notNow;
};

// The app's own scene in the window in each of its languages, with the app-open ad that the
// launch shows and then the review dialog.
class OverlayLanguageTest : public testing::TestWithParam<LanguageCase> {
protected:
    void SetUp() override {
        // Must come before the DesktopApp is built, since SDL reads the variable when its video
        // starts; the dummy driver needs no display.
        environment.Set("SDL_VIDEODRIVER", "dummy");
        AppOptions options;
        options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        options.locale = GetParam().locale;
        app = std::make_unique<DesktopApp>(options, DesktopApp::Mode::Script,
                                           DesktopWindowSettings{true, true});
        app->GetRuntime().GetLog().SetEchoToStderr(false);
        app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
    }

    // Asks for the shapes afresh on each call, so the result follows the ad or dialog that is up
    // at that moment. Shapes without text, such as plain boxes, are left out.
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const OverlayShape& shape : app->Overlays().Shapes(app->GetScreen())) {
            if (!shape.text.empty()) {
                texts.push_back(shape.text);
            }
        }
        return texts;
    }
    // Matches a whole label, not a part of one: "TEST" would not be found in "TEST AD". The list
    // is kept in a local because both iterators must come from the same vector.
    bool Shows(const std::string& text) const {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

    // Declared before the app, so it is destroyed after it and the app ends while these settings
    // are still in scope.
    Engine::Testing::ScopedEnvironment environment;
    std::unique_ptr<DesktopApp> app;
};

TEST_P(OverlayLanguageTest, TheAdAndTheReviewDialogSpeakTheAppsLanguage) {
    const LanguageCase& c = GetParam();
    // The launch's ad needs time to come up: 3 * 60 is 180 frames. The assertion on AdUp stops the
    // test here if it did not, as the label checks would then say nothing about the ad.
    app->GetRuntime().RunFrames(3 * 60);
    ASSERT_EQ(app->Ads().AdUp(), Engine::AdFormat::AppOpen);
    EXPECT_TRUE(Shows(c.appOpenTitle));
    EXPECT_TRUE(Shows(c.testMark));
    ASSERT_TRUE(app->Ads().CloseAd());

    // The manager stays in a local for the rest of the test, because the request and the launch
    // both go through it.
    auto manager = app->Review().CreateManager();
    std::optional<Engine::ReviewInfo> info;
    // The answer arrives through the callback, so info is captured by reference and stays empty
    // until then. The frame run next gives the answer its chance, and the assertion guards the
    // dereference in LaunchReviewFlow.
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode, std::optional<Engine::ReviewInfo> got) { info = got; });
    app->GetRuntime().RunFrames(1);
    ASSERT_TRUE(info.has_value());
    manager->LaunchReviewFlow(*info, [](Engine::ReviewErrorCode, Engine::ReviewResult) {});
    app->GetRuntime().RunFrames(1);
    EXPECT_TRUE(Shows(c.reviewTitle));
    EXPECT_TRUE(Shows(c.notNow));
    // Reads the labels once more with the dialog up. A text that still starts with a key's prefix
    // means its lookup found no translation, which the two exact matches above would miss on other
    // labels.
    for (const std::string& text : Texts()) {
        EXPECT_FALSE(text.starts_with("review_") || text.starts_with("sim_ad_"))
            << "a key shows instead of its text: " << text;
    }
}

// The keys as the window hands them on, on the app-open ad and then on the review dialog; they
// are the same in every language.
class OverlayKeysTest : public OverlayLanguageTest {};

TEST_P(OverlayKeysTest, TheBackKeyClosesTheAdAndTheDialogAndNoNavigationKeyReachesBeneath) {
    app->GetRuntime().RunFrames(3 * 60);
    ASSERT_EQ(app->Ads().AdUp(), Engine::AdFormat::AppOpen);
    WindowOverlays& overlays = app->Overlays();
    // True means that the overlay took the key. None of these three may change the ad either,
    // hence the check after the loop that the same ad is still up.
    for (const Engine::Key key : {Engine::Key::Down, Engine::Key::PageDown, Engine::Key::Left}) {
        EXPECT_TRUE(overlays.OnNavigationKey(key)) << "a key went beneath the ad";
    }
    EXPECT_EQ(app->Ads().AdUp(), Engine::AdFormat::AppOpen) << "only Enter presses";
    EXPECT_TRUE(overlays.OnBackKey());
    EXPECT_FALSE(app->Ads().AdUp()) << "the back key closes the ad";
    // The same call now has to return false: with the ad gone, navigation keys belong to the app
    // again.
    EXPECT_FALSE(overlays.OnNavigationKey(Engine::Key::Tab)) << "nothing covers the app now";

    auto manager = app->Review().CreateManager();
    std::optional<Engine::ReviewInfo> info;
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode, std::optional<Engine::ReviewInfo> got) { info = got; });
    app->GetRuntime().RunFrames(1);
    ASSERT_TRUE(info.has_value());
    manager->LaunchReviewFlow(*info, [](Engine::ReviewErrorCode, Engine::ReviewResult) {});
    app->GetRuntime().RunFrames(1);
    ASSERT_TRUE(app->Review().DialogShown());
    // Tab shows the ring, Shift+Tab from the first star goes round to submit, Enter submits.
    EXPECT_TRUE(overlays.OnNavigationKey(Engine::Key::Tab));
    EXPECT_TRUE(overlays.OnNavigationKey(Engine::Key::ShiftTab));
    EXPECT_TRUE(overlays.OnNavigationKey(Engine::Key::Return));
    // No frame runs between Enter and this check, so the dialog has to close within the key call
    // itself.
    EXPECT_FALSE(app->Review().DialogShown());
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OverlayLanguageTest,
    testing::Values(
        LanguageCase{"en", "App-open ad", "TEST AD", "Enjoying Larkspur Mods?", "Not now"},
        LanguageCase{"ru", "Реклама при запуске", "ТЕСТ", "Нравятся Моды Larkspur?", "Не сейчас"},
        LanguageCase{"es", "Anuncio de apertura", "PRUEBA", "¿Te gustan los Mods de Larkspur?",
                     "Ahora no"},
        LanguageCase{"pt", "Anúncio de abertura", "TESTE", "Está gostando do Mods Larkspur?",
                     "Agora não"},
        LanguageCase{"de", "App-Start-Anzeige", "TEST", "Gefällt dir Larkspur Mods?",
                     "Nicht jetzt"}),
    [](const auto& testCase) { return testCase.param.locale; });
// OverlayKeysTest is a suite of its own, so it runs only for the cases listed here and the
// language test is not repeated with these empty texts.
INSTANTIATE_TEST_SUITE_P(English, OverlayKeysTest,
                         testing::Values(LanguageCase{"en", {}, {}, {}, {}}));

// Every label of the app-open ad and of the review dialog fits its box in every language: a
// badge stays one line, a title stays inside its card and clear of the line beneath it.
class OverlayLabelsFit : public OverlayLanguageTest {
protected:
    // Fits each label with the runtime's own text measurer, so widths come from the fonts that the
    // app uses. The text goes into the messages, since one call covers many labels.
    void ExpectEveryLabelFits(const char* what) {
        const auto& measurer = app->GetRuntime().Services().Resolve<Engine::TextMeasurer>();
        for (const OverlayShape& shape : app->Overlays().Shapes(app->GetScreen())) {
            if (!shape.text.empty()) {
                const FittedLabel label = FitLabel(shape, measurer);
                EXPECT_TRUE(label.fits) << what << ": '" << shape.text << "' runs out of its box";
                // A label may shrink to fit, but not below 0.6 of the size asked for: one of 20
                // may go down to 12. Without this bound, tiny text would still count as fitting.
                EXPECT_GE(label.fontSize, shape.fontSize * 0.6f) << shape.text << " shrank a lot";
                if (shape.oneLine) {
                    EXPECT_EQ(label.layout.lines.size(), 1u) << "'" << shape.text << "' wraps";
                }
            }
        }
    }
};

TEST_P(OverlayLabelsFit, InTheirBoxes) {
    app->GetRuntime().RunFrames(3 * 60);
    ASSERT_EQ(app->Ads().AdUp(), Engine::AdFormat::AppOpen);
    ExpectEveryLabelFits("the app-open ad");
    ASSERT_TRUE(app->Ads().CloseAd());
    auto manager = app->Review().CreateManager();
    std::optional<Engine::ReviewInfo> info;
    manager->RequestReviewFlow(
        [&](Engine::ReviewErrorCode, std::optional<Engine::ReviewInfo> got) { info = got; });
    app->GetRuntime().RunFrames(1);
    ASSERT_TRUE(info.has_value());
    manager->LaunchReviewFlow(*info, [](Engine::ReviewErrorCode, Engine::ReviewResult) {});
    app->GetRuntime().RunFrames(1);
    ExpectEveryLabelFits("the review dialog");
}

// Wider than the language test's list, as no translated text has to be known to check that it
// fits. Scripts with other widths and shaping, such as Arabic, Hindi and Japanese, are included.
std::vector<LanguageCase> EveryLanguage() {
    std::vector<LanguageCase> cases;
    for (const char* locale : {"en", "ru", "es", "pt", "de", "fr", "it", "pl", "tr", "uk", "id",
                               "vi", "ja", "ko", "zh-Hans", "ar", "hi"}) {
        cases.push_back({locale, {}, {}, {}, {}});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Languages, OverlayLabelsFit, testing::ValuesIn(EveryLanguage()),
                         [](const auto& testCase) {
                             // GoogleTest takes only letters, digits and underscores in a case's
                             // name, so "zh-Hans" becomes "zhHans".
                             std::string name = testCase.param.locale;
                             std::erase(name, '-');
                             return name;
                         });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
