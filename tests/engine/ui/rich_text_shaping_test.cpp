/*
 * Counts how often a text is shaped, and in which language, by binding a measurer that logs its
 * Shape calls and leaves the shaping to the monospace measurer. The fixture puts that measurer and
 * a table with two locales into the runtime's services, then builds a canvas holding one text. The
 * tests set a text, ask for sizes or a layout, and check the log against the number of shapings
 * that sequence may cost. The last test compares sizes instead, taken before and after a text has
 * been laid out.
 */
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
    // The tests here compare heights only with each other, so a line as high as its font size is
    // enough.
    float LineHeight(float fontSize) const override { return fontSize; }
    float Ascent(float fontSize) const override { return fontSize; }

    // Mutable because Shape is const. Entries stand in call order, so the size of the list is the
    // number of shapings so far.
    mutable std::vector<std::string> languages;
};

class RichTextShapingTest : public Testing::RuntimeFixture {
protected:
    RichTextShapingTest() : localization(runtime.GetLog()) {
        runtime.Services().BindInstance<TextMeasurer>(measurer);
        localization.AddTable("Translations",
                              StringTable::FromCsv("t.csv", "key,en,ja\ntitle,Settings,設定\n"));
        runtime.Services().BindInstance<Localization>(localization);
        // The same object is bound under both types, so a locale selected on the fixture's member
        // is the language the next shaping gets.
        runtime.Services().BindInstance<TextLanguage>(localization);
        (void)InstallUiServices(runtime);
        SceneObject& canvas = Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        text = &AddText(canvas, "Text");
    }

    static RichText& AddText(SceneObject& parent, std::string name) {
        SceneObject& object = parent.CreateChild(std::move(name));
        object.AddComponent<RectTransform>();
        return object.AddComponent<RichText>();
    }

    RecordingMeasurer measurer;
    Localization localization;
    RichText* text = nullptr;
};

// The first Layout shapes and keeps the result. The two measures and the second Layout must reuse
// it, which leaves a single "ja" entry for four calls.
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
    // Asking again must return the remembered sizes; a fresh shaping for either would push the
    // count below past two.
    EXPECT_EQ(text->PreferredWidth(), width);
    EXPECT_EQ(text->PreferredHeight(100), height);
    EXPECT_EQ(measurer.languages.size(), 2U);  // one shaping per size, none kept

    (void)text->Layout();
    EXPECT_EQ(measurer.languages.size(), 3U);
    // Once drawn, the kept shaping serves every later measure, at any width.
    EXPECT_GT(text->PreferredHeight(40), height);
    // Neither height adds to the log: it stands at 3 after the layout, and the one shaping for the
    // new text below makes it 4.
    EXPECT_EQ(text->PreferredHeight(100), height);
    // New text must drop both the kept shaping and the remembered sizes, or the old width would
    // come back.
    text->SetText("Settings");
    EXPECT_LT(text->PreferredWidth(), width);
    EXPECT_EQ(measurer.languages.size(), 4U);
}

// Measured before it is drawn, a text takes a shortcut that keeps no shaping: it must still be
// taken apart as the drawing takes it, so a plain text's tags count as the characters it shows.
TEST_F(RichTextShapingTest, APlainTextIsMeasuredAsItIsDrawnTagsAndAll) {
    SceneObject& canvas = *text->Object().Parent();
    const char* const sources[] = {"<b>Bold</b> and <size=80>big</size>",
                                   "<link=help>the help</link> & more", "a <i>b c d e f g h"};
    for (const char* source : sources) {
        RichText& drawn = AddText(canvas, "Drawn");
        drawn.SetRichText(false);
        drawn.SetText(source);
        (void)drawn.Layout();
        // Taken after Layout, so these sizes come from the kept shaping and serve as the reference
        // for the texts that are never laid out.
        const float width = drawn.PreferredWidth();
        const float height = drawn.PreferredHeight(200);
        RichText& marked = AddText(canvas, "Marked");
        marked.SetText(source);
        // Guards the comparison: if reading the tags as markup gave the same width, the checks
        // below would pass even when the shortcut wrongly stripped them.
        ASSERT_NE(marked.PreferredWidth(), width) << source << ": the tags would change it";

        for (const bool ellipsis : {false, true}) {
            // A new text for each pass, never laid out, because one that had been drawn would
            // answer from its kept shaping and miss the shortcut.
            RichText& measured = AddText(canvas, "Measured");
            measured.SetRichText(false);
            measured.SetEllipsis(ellipsis);  // measured whole, but never from a kept shaping
            measured.SetText(source);
            EXPECT_EQ(measured.PreferredWidth(), width) << source << ", ellipsis " << ellipsis;
            if (!ellipsis) {
                EXPECT_EQ(measured.PreferredHeight(200), height) << source;
            }
        }
    }
}

}  // namespace
}  // namespace Engine
