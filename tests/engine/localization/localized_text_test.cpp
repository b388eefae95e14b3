/*
 * Checks that a label's RichText shows the strings for the keys of the LocalizedText beside it, in
 * the selected language. The fixture loads one small table, binds the same Localization under two
 * service types and gives the label its first key before the scene starts. The tests then change
 * keys, boldness, locale or visibility and read the RichText back.
 */
#include "engine/localization/localized_text.h"

#include <gtest/gtest.h>

#include "engine/ui/rich_text.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

class LocalizedTextTest : public Testing::RuntimeFixture {
protected:
    LocalizedTextTest() : localization(runtime.GetLog()) {
        // The row only_en leaves its de field empty, so with German selected the fallback to
        // English can be seen.
        localization.AddTable(
            "Translations",
            StringTable::FromCsv("t.csv", "key,en,de\nok,OK,Gut\nonly_en,Hello,\n"));
        runtime.Services().BindInstance<Localization>(localization);
        runtime.Services().BindInstance<TextLanguage>(localization);
        SceneObject& label = Root().CreateChild("label");
        text = &label.AddComponent<RichText>();
        localized = &label.AddComponent<LocalizedText>();
        localized->SetKey("ok");
    }
    Localization localization;
    RichText* text = nullptr;
    LocalizedText* localized = nullptr;
};

TEST_F(LocalizedTextTest, ShowsItsKeyAndFollowsTheSelectedLanguage) {
    runtime.StartScene();
    EXPECT_EQ(text->Text(), "OK");
    localization.SetSelectedLocale(localization.GetLocale("de"));
    EXPECT_EQ(text->Text(), "Gut");
    localized->SetKey("only_en");
    EXPECT_EQ(text->Text(), "Hello") << "an empty text falls back to the first language";
}

TEST_F(LocalizedTextTest, SeveralKeysShowAsParagraphs) {
    localized->SetKeys({"ok", "only_en"});
    runtime.StartScene();
    EXPECT_EQ(text->Text(), "OK\n\nHello");
}

TEST_F(LocalizedTextTest, ABoldLabelStaysBoldInEveryLanguage) {
    localized->SetBold(true);
    runtime.StartScene();
    EXPECT_EQ(text->Text(), "<b>OK</b>");
    localization.SetSelectedLocale(localization.GetLocale("de"));
    EXPECT_EQ(text->Text(), "<b>Gut</b>");
}

// A locale change leaves an inactive label's text alone; activating the label is enough to refresh
// it, without setting the key again.
TEST_F(LocalizedTextTest, AHiddenLabelCatchesUpWhenShownAgain) {
    runtime.StartScene();
    localized->Object().SetActive(false);
    localization.SetSelectedLocale(localization.GetLocale("de"));
    EXPECT_EQ(text->Text(), "OK");
    localized->Object().SetActive(true);
    EXPECT_EQ(text->Text(), "Gut");
}

}  // namespace
}  // namespace Engine
