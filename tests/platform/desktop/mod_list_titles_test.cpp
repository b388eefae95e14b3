#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>

#include "app/register_app_components.h"
#include "app/ui/items/mod_list_controller.h"
#include "app/ui/items/mod_select_scroll_view_item.h"
#include "app/ui/windows_manager.h"
#include "engine/localization/localized_text.h"
#include "engine/scene/component_registry.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "platform/desktop/offscreen_drawing.h"
#include "platform/headless/headless_app.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

struct TitleCase {
    const char* language;
    int mods;  // 8: the shipped catalogue; more: grown by tools/grow_catalogue.py
};

// The lowest point of a text's laid-out characters, and the highest, in canvas units.
float Bottom(const Engine::TextLayout& layout) {
    float y = std::numeric_limits<float>::max();
    for (const Engine::Rect& box : layout.characterBoxes) {
        y = std::min(y, box.y);
    }
    return y;
}
float Top(const Engine::TextLayout& layout) {
    float y = std::numeric_limits<float>::lowest();
    for (const Engine::Rect& box : layout.characterBoxes) {
        y = std::max(y, box.YMax());
    }
    return y;
}

// The characters of a title, without the bold tags the item's texts are written in.
std::string Untagged(std::string text) {
    for (const std::string tag : {"<b>", "</b>"}) {
        for (auto at = text.find(tag); at != std::string::npos; at = text.find(tag)) {
            text.erase(at, tag.size());
        }
    }
    return text;
}

// Every item of the mod list, laid out by HarfBuzz over the program's fonts, keeps its title
// on one line above its summary: a title too long for the line ends in an ellipsis.
class ModListTitles : public testing::TestWithParam<TitleCase> {};

TEST_P(ModListTitles, ATitleKeepsToOneLineAboveItsSummaryAndALongOneEndsInAnEllipsis) {
    const TitleCase& c = GetParam();
    const std::string shipped = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    const Engine::Testing::TempFolder temp;
    AppOptions options;
    options.headless = true;
    options.assetsDir = shipped;
    if (c.mods != 8) {
        const std::string grown = (temp.Path() / "grown").string();
        const std::string grow = "python3 '" + std::string(LARKSPUR_SOURCE_DIR) +
                                 "/tools/grow_catalogue.py' --from '" + shipped + "' --mods " +
                                 std::to_string(c.mods) + " --to '" + grown + "' >/dev/null";
        ASSERT_EQ(std::system(grow.c_str()), 0) << grow;
        options.assetsDir = grown;
    }
    options.locale = c.language;
    options.adsFill[Engine::AdFormatIndex(Engine::AdFormat::AppOpen)] = false;
    HeadlessApp app(options, MakeOffscreenDrawing);
    app.GetRuntime().GetLog().SetEchoToStderr(false);
    app.LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
        RegisterAppComponents(registry);
        RegisterAppAssetKinds(store);
    });
    app.GetRuntime().RunFrames(600);  // past the loading screen, no app-open ad
    app.GetRuntime().Services().Resolve<WindowsManager>().ShowModsScreen();
    app.GetRuntime().RunFrames(2);
    ASSERT_TRUE(app.GetRuntime().Root().Find("Canvas/Screens/Mods")->ActiveInHierarchy());
    auto& list =
        *app.GetRuntime().Root().GetComponentInChildren<UI::Items::ModListController>(true);
    ASSERT_EQ(list.ShownCount(), static_cast<std::size_t>(c.mods));

    int cut = 0;
    for (int id = 0; id < c.mods; ++id) {
        UI::Items::ModSelectScrollViewItem* item = list.ItemFor(id);
        ASSERT_NE(item, nullptr);
        auto* title = item->titleText->GetComponent<Engine::RichText>();
        auto* summary = item->summaryText->GetComponent<Engine::RichText>();
        const Engine::TextLayout& titleLayout = title->Layout();
        ASSERT_EQ(titleLayout.lines.size(), 1u) << id << " " << title->VisibleText();
        EXPECT_LE(titleLayout.width, title->GetRectTransform()->CanvasRect().width + 1)
            << title->VisibleText();
        EXPECT_GE(Bottom(titleLayout), Top(summary->Layout()))
            << "\"" << title->VisibleText() << "\" runs into its summary";
        const std::string visible = title->VisibleText();
        const std::string whole = Untagged(title->Text());
        if (visible != whole) {
            ++cut;
            // "<whole title's start>…", the start cut at a character of the whole title.
            ASSERT_TRUE(visible.ends_with("…")) << visible;
            const std::string start = visible.substr(0, visible.size() - std::string("…").size());
            EXPECT_FALSE(start.empty());
            EXPECT_TRUE(whole.starts_with(start)) << visible << " / " << whole;
        }
    }
    if (c.mods > 8) {
        EXPECT_GT(cut, 0) << "no title of the grown catalogue was too long: the case tests nothing";
    }
}

INSTANTIATE_TEST_SUITE_P(Languages, ModListTitles,
                         testing::Values(
                             // French has the longest titles of the grown catalogue.
                             TitleCase{"fr", 800}, TitleCase{"pt", 8}, TitleCase{"fr", 8},
                             TitleCase{"es", 8}, TitleCase{"ru", 8}, TitleCase{"pl", 8},
                             TitleCase{"id", 8}, TitleCase{"tr", 8}),
                         [](const auto& testCase) {
                             return std::string(testCase.param.language) + "_" +
                                    std::to_string(testCase.param.mods);
                         });

}  // namespace
}  // namespace Larkspur::Platform::Desktop
