// The mod list right after a language switch, in the app's own scene headless: the new
// language's file is read on the localization's thread and the names are folded on the mod
// list's worker, yet a search and the sort by name give at once what a start in that language
// gives, never the matches or the order of the language left.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/core/app_core.h"
#include "app/mods/mod_description.h"
#include "app/register_app_components.h"
#include "app/ui/screens/mods/mod_finder.h"
#include "app/ui/windows_manager.h"
#include "engine/localization/localization.h"
#include "engine/scene/component_registry.h"
#include "engine/ui/text_field.h"
#include "platform/headless/headless_app.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

using UI::ModsScreen::ModFinder;

// One start of the app in `locale`, settled on the main menu.
class StartedApp {
public:
    explicit StartedApp(const std::string& locale) {
        AppOptions options;
        options.headless = true;
        options.assetsDir = std::string(LARKSPUR_BINARY_DIR) + "/assets";
        options.dataDir = data.Path().string();
        options.adsFill[Engine::AdFormatIndex(Engine::AdFormat::AppOpen)] = false;
        options.locale = locale;
        app = std::make_unique<HeadlessApp>(options);
        app->GetRuntime().GetLog().SetEchoToStderr(false);
        app->LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
            RegisterAppComponents(registry);
            RegisterAppAssetKinds(store);
        });
        Runtime().RunFrames(480);
        finder = dynamic_cast<ModFinder*>(Runtime().Components().Find("ModFinder")->front());
        finder->OnSortButtonClick();  // by name, in the language's alphabetical order
    }

    Engine::Runtime& Runtime() { return app->GetRuntime(); }
    WindowsManager& Windows() { return Runtime().Services().Resolve<WindowsManager>(); }
    Engine::Localization& Texts() { return Runtime().Services().Resolve<Engine::Localization>(); }
    std::vector<int> Found(const std::string& query) {
        finder->searchField->SetText(query);
        return finder->Shown();
    }
    std::string Title(int mod) {
        const auto& core = Runtime().Services().Resolve<Core::AppCore>();
        return Texts().GetLocalizedString(core.GetModDescription(mod).titleKey);
    }

    ModFinder* finder = nullptr;

private:
    Engine::Testing::TempFolder data;
    std::unique_ptr<HeadlessApp> app;
};

struct SwitchCase {
    const char* name;
    bool listUpAtTheSwitch;  // else the list shows in the frame right after it
};

class LanguageSwitchSearch : public testing::TestWithParam<SwitchCase> {};

TEST_P(LanguageSwitchSearch, GivesAtOnceWhatAStartInTheNewLanguageGives) {
    StartedApp inRussian("ru");
    inRussian.Windows().ShowModsScreen();
    inRussian.Runtime().RunFrames(2);
    const std::string title = inRussian.Title(3);
    const std::string query = title.substr(0, title.find(' '));  // a word of a Russian name
    const std::vector<int> expected = inRussian.Found(query);
    const std::vector<int> expectedOrder = inRussian.Found("");
    ASSERT_FALSE(expected.empty());

    StartedApp switched("en");
    Engine::Localization& texts = switched.Texts();
    if (GetParam().listUpAtTheSwitch) {
        switched.Windows().ShowModsScreen();
        switched.Runtime().RunFrames(2);
        ASSERT_NE(switched.Found(query), expected) << "the query tells the languages apart";
    } else {
        switched.Windows().ShowSettingsPopup();
        switched.Runtime().RunFrames(2);
    }
    texts.ChooseLocale(texts.GetLocale("ru"), {});  // as the language page chooses
    switched.Runtime().RunFrame();
    ASSERT_EQ(texts.SelectedLocale()->Code(), "ru");
    if (GetParam().listUpAtTheSwitch) {
        EXPECT_EQ(switched.finder->Shown(), expected);
    } else {
        switched.Windows().HideSettingsPopup();
        switched.Windows().ShowModsScreen();
    }
    EXPECT_EQ(switched.Found(query), expected);
    EXPECT_EQ(switched.Found(""), expectedOrder);
    switched.Runtime().RunFrame();
    EXPECT_EQ(switched.Found(query), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, LanguageSwitchSearch,
                         testing::Values(SwitchCase{"ListUpAtTheSwitch", true},
                                         SwitchCase{"ListShownInTheFrameRightAfter", false}),
                         [](const testing::TestParamInfo<SwitchCase>& param) {
                             return std::string(param.param.name);
                         });

}  // namespace
}  // namespace Larkspur::Platform
