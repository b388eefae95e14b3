#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localization.h"
#include "engine/localization/string_table.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/text_measurer.h"
#include "engine/ui/ui_services.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

// The monospace measure, recording the language of every text it shapes.
class RecordingMeasurer final : public TextMeasurer {
public:
    ShapedText Shape(const RichTextMarkup& text, std::string_view language) const override {
        languages.emplace_back(language);
        return MonospaceTextMeasurer().Shape(text, language);
    }
    float LineHeight(float fontSize) const override { return fontSize; }
    float Ascent(float fontSize) const override { return fontSize; }

    mutable std::vector<std::string> languages;
};

class RichTextShapingTest : public Testing::RuntimeFixture {
protected:
    RichTextShapingTest() : localization(runtime.GetLog()) {
        runtime.Services().BindInstance<TextMeasurer>(measurer);
        localization.AddTable("Translations",
                              StringTable::FromCsv("t.csv", "key,en,ja\ntitle,Settings,設定\n"));
        runtime.Services().BindInstance<Localization>(localization);
        runtime.Services().BindInstance<TextLanguage>(localization);
        (void)InstallUiServices(runtime);
        SceneObject& canvas = Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& object = canvas.CreateChild("Text");
        object.AddComponent<RectTransform>();
        text = &object.AddComponent<RichText>();
    }

    RecordingMeasurer measurer;
    Localization localization;
    RichText* text = nullptr;
};

TEST_F(RichTextShapingTest, ATextIsShapedInTheSelectedLanguageOnlyWhenItChanges) {
    localization.SetSelectedLocale(localization.GetLocale("ja"));
    text->SetText("設定");
    (void)text->Layout();
    (void)text->PreferredWidth();
    (void)text->PreferredHeight(300);
    (void)text->Layout();
    EXPECT_EQ(measurer.languages, (std::vector<std::string>{"ja"}));
    localization.SetSelectedLocale(localization.GetLocale("en"));
    text->SetText("Settings");
    (void)text->Layout();
    EXPECT_EQ(measurer.languages, (std::vector<std::string>{"ja", "en"}));
}

TEST_F(RichTextShapingTest, AMeasuredTextKeepsItsSizesAndIsShapedAgainOnlyToBeDrawn) {
    text->SetText("Settings and more settings");
    const float width = text->PreferredWidth();
    const float height = text->PreferredHeight(100);
    EXPECT_EQ(text->PreferredWidth(), width);
    EXPECT_EQ(text->PreferredHeight(100), height);
    EXPECT_EQ(measurer.languages.size(), 2U);  // one shaping per size, none kept

    (void)text->Layout();
    EXPECT_EQ(measurer.languages.size(), 3U);
    // Once drawn, the kept shaping serves every later measure, at any width.
    EXPECT_GT(text->PreferredHeight(40), height);
    EXPECT_EQ(text->PreferredHeight(100), height);
    text->SetText("Settings");
    EXPECT_LT(text->PreferredWidth(), width);
    EXPECT_EQ(measurer.languages.size(), 4U);
}

}  // namespace
}  // namespace Engine
