/*
 * Exercises the language popup on a real scroll strip with one page per locale. Opening selects
 * the page of the current locale; a button or a swipe then moves the strip, and the language is
 * applied and stored when the strip comes to rest. The page number and the button states change at
 * once, whereas the stored code and the settling click come later, so tests run the settle frames
 * between the two. The fixture builds the strip before the scene starts, because the popup takes
 * its pages and locales then and keeps them.
 */
#include "app/ui/screens/language/settings_page_controller.h"

#include <gtest/gtest.h>

#include <string>

#include "app/ui/screens/language/settings_page_view.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_snap.h"
#include "tests/support/param_names.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::LanguagePopup {
namespace {

// The scroll snap settles within 0.5 s.
constexpr int SettleFrames = 30;

// The popup under test is the real controller inside a scene of fakes. Page i belongs to locale i,
// and much of what follows relies on that pairing.
class LanguagePopupTest : public Testing::ScreenFixture {
protected:
    // Three locales (en, ru and de) and, unless asked otherwise, one page for each.
    explicit LanguagePopupTest(int pageCount = 3) {
        // The locales come from the column headings, in order: en is 0, ru is 1 and de is 2.
        // Changing the columns would shift the page numbers throughout these tests.
        localization.AddTable(
            "Names",
            Engine::StringTable::FromCsv("names.csv", "key,en,ru,de\nhello,Hello,Привет,Hallo\n"));
        popup = &Screen<SettingsPageController, SettingsPageView>(Canvas(), "RealLanguage");
        popupView = popup->Object().GetComponent<SettingsPageView>();
        Engine::SceneObject& strip = popup->Object().CreateChild("Strip");
        strip.AddComponent<Engine::RectTransform>().SetSizeDelta({300, 100});
        snap = &strip.AddComponent<Engine::ScrollSnap>();
        Engine::SceneObject& content = strip.CreateChild("Content");
        snap->SetContent(&content.AddComponent<Engine::RectTransform>());
        for (int i = 0; i < pageCount; ++i) {
            // The pages are named by their original position, so a test can still identify one
            // after the drawing order has changed.
            content.CreateChild("Page" + std::to_string(i)).AddComponent<Engine::RectTransform>();
        }
        popupView->scrollSnap = snap;
        popupView->nextButton = &AddButton(popup->Object(), "Next");
        popupView->prevButton = &AddButton(popup->Object(), "Prev");
        popupView->closeButton = &AddButton(popup->Object(), "Close");
        // Puts the real popup into the shared view, so that the windows calls for the settings
        // popup reach it.
        view->languagePopupController = popup;
    }

    // The menu is up first, as the popup opens over it and closing has to lead back to it.
    void StartAtMenu() {
        Start();
        windows->ShowMainScreen();
    }
    // Opens the popup with locale `index` selected and lets it settle; clicks and the stored
    // value are cleared afterwards.
    void OpenWith(int index) {
        // The locale is chosen before the popup is shown because opening reads it to find the
        // page.
        localization.SetSelectedLocale(Locale(index));
        windows->ShowSettingsPopup();
        Frames(SettleFrames);
        ASSERT_EQ(popup->CurrLocaleId(), index);
        // Opening on a page other than 0 moves the strip, which clicks and stores once it settles.
        // Clearing both gives each test a start of zero clicks and "none", whatever page it opened
        // on.
        audio.ClearHistory();
        preferences.DeleteKey("locale");
    }
    [[nodiscard]] const Engine::Locale* Locale(int index) const {
        return localization.AvailableLocales().at(static_cast<std::size_t>(index));
    }
    // "none" stands for a missing key, so a test can tell "nothing stored" from a stored locale
    // code.
    [[nodiscard]] std::string Stored() const { return preferences.GetString("locale", "none"); }
    [[nodiscard]] std::string Selected() const { return localization.SelectedLocale()->Code(); }
    // The page drawn on top: the content's last child.
    [[nodiscard]] std::string TopPage() const {
        const Engine::SceneObject& content = snap->Content()->Object();
        return content.Child(content.ChildCount() - 1).Name();
    }
    [[nodiscard]] bool NextOn() const { return popupView->NextButton()->Interactable(); }
    [[nodiscard]] bool PrevOn() const { return popupView->PrevButton()->Interactable(); }

    SettingsPageController* popup = nullptr;
    SettingsPageView* popupView = nullptr;
    Engine::ScrollSnap* snap = nullptr;
};

// The strip already rests on page 0, so there is no movement to settle and with it no click and no
// write.
TEST_F(LanguagePopupTest, OpeningOnTheSelectedLocalesPageStoresNothingAndIsSilent) {
    StartAtMenu();
    ASSERT_EQ(popup->AvailableLocales().size(), 3u);
    ASSERT_EQ(popup->ContentRects().size(), 3u);
    windows->ShowSettingsPopup();
    Frames(SettleFrames);
    EXPECT_EQ(popup->CurrLocaleId(), 0);
    EXPECT_EQ(Stored(), "none");
    EXPECT_EQ(Clicks(), 0u);
    EXPECT_FALSE(PrevOn());
    EXPECT_TRUE(NextOn());
    EXPECT_EQ(TopPage(), "Page0");
}

TEST_F(LanguagePopupTest, OpeningInAnotherLanguageMovesTheStripAndStoresThatLanguageAgain) {
    StartAtMenu();
    // The language is changed from outside the popup, so the strip has to travel from page 0 to
    // page 2. Its coming to rest is handled like a user's choice, which accounts for the one click
    // and the write of "de".
    localization.SetSelectedLocale(Locale(2));
    windows->ShowSettingsPopup();
    EXPECT_EQ(popup->CurrLocaleId(), 2) << "set at once";
    EXPECT_EQ(TopPage(), "Page2");
    EXPECT_FALSE(NextOn());
    EXPECT_EQ(Stored(), "none") << "nothing until the strip settles";
    Frames(SettleFrames);
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(Clicks(), 1u);
}

TEST_F(LanguagePopupTest, NextClicksMovesAndOnSettlingAppliesStoresAndClicksAgain) {
    StartAtMenu();
    OpenWith(0);
    Click(*popupView->NextButton());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(popup->CurrLocaleId(), 1);
    EXPECT_TRUE(PrevOn());
    EXPECT_EQ(Selected(), "en") << "the language follows the page that settles";
    // Frame by frame: the language, the stored code and the second click come together.
    int frames = 0;
    // The click count is checked before each frame for as long as nothing is stored, so a second
    // click that came ahead of the write would fail. The bound ends the loop if the strip does not
    // settle, and the check after it then reports the failure.
    while (Stored() == "none" && frames < SettleFrames) {
        EXPECT_EQ(Clicks(), 1u);
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(Stored(), "ru");
    EXPECT_EQ(Selected(), "ru");
    EXPECT_EQ(Clicks(), 2u);
    EXPECT_EQ(TopPage(), "Page1");
}

// A press that moves the strip gives two clicks, one for the button and one on settling. A press
// at either end gives just the first.
struct ButtonCase {
    int startPage;
    bool next;         // next, else previous
    bool pressByCode;  // the button is not interactable there: the handler is called
    int endPage;
    std::size_t clicks;  // once the strip has settled
    bool nextOn;
    bool prevOn;
};

class LanguageButtons : public LanguagePopupTest,
                        public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LanguageButtons, MoveOnePageWithinTheStripAndSetTheButtons) {
    const ButtonCase& c = GetParam();
    StartAtMenu();
    OpenWith(c.startPage);
    // At the ends the button is off and takes no click, so the handler is called directly to test
    // its own range check.
    if (c.pressByCode) {
        c.next ? popup->OnNextButtonClick() : popup->OnPrevButtonClick();
    } else {
        Click(c.next ? *popupView->NextButton() : *popupView->PrevButton());
    }
    Frames(SettleFrames);
    EXPECT_EQ(popup->CurrLocaleId(), c.endPage);
    EXPECT_EQ(snap->CenteredPanel(), c.endPage);
    EXPECT_EQ(Clicks(), c.clicks);
    EXPECT_EQ(NextOn(), c.nextOn);
    EXPECT_EQ(PrevOn(), c.prevOn);
    // A press that stays on its page leaves the key cleared by OpenWith untouched.
    EXPECT_EQ(Stored(), c.endPage == c.startPage ? "none" : Locale(c.endPage)->Code());
}

// The first four rows cover each possible step between neighbouring pages. The last two press
// outward: from page 2, next stays on 2 with one click and next still off.
INSTANTIATE_TEST_SUITE_P(
    Presses, LanguageButtons,
    ::testing::Values(ButtonCase{0, true, false, 1, 2, true, true},
                      ButtonCase{1, true, false, 2, 2, false, true},
                      ButtonCase{2, false, false, 1, 2, true, true},
                      ButtonCase{1, false, false, 0, 2, true, false},
                      ButtonCase{2, true, true, 2, 1, false, true},    // next on the last page
                      ButtonCase{0, false, true, 0, 1, true, false}),  // previous on the first
    [](const ::testing::TestParamInfo<ButtonCase>& testCase) {
        return "Page" + Engine::Testing::ParamName(testCase.param.startPage) +
               (testCase.param.next ? "Next" : "Previous") +
               (testCase.param.pressByCode ? "ByCode" : "");
    });

TEST_F(LanguagePopupTest, ASettledSwipeAppliesAndStoresItsPageOnce) {
    StartAtMenu();
    OpenWith(1);
    // Moving the strip directly skips the button handlers, so the single click below is the
    // settling one, and the page number and the buttons have to be updated from the strip's event.
    snap->GoToPanel(2);  // where a swipe from page 1 comes to rest
    Frames(SettleFrames);
    EXPECT_EQ(Selected(), "de");
    EXPECT_EQ(Stored(), "de");
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_EQ(popup->CurrLocaleId(), 2);
    EXPECT_FALSE(NextOn());
}

TEST_F(LanguagePopupTest, ClosingRightAfterAChangeKeepsTheNewLanguage) {
    StartAtMenu();
    OpenWith(0);
    Click(*popupView->NextButton());
    Frames(SettleFrames);
    Click(*popupView->CloseButton());
    Frames(2);
    EXPECT_FALSE(Shown(*popup));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(Selected(), "ru");
    EXPECT_EQ(Stored(), "ru");
}

// French is added after the start, when the popup already holds its three locales, so the selected
// one has no page. The checks follow the show without running a frame: the reset selects, stores
// and clicks during the show itself.
TEST_F(LanguagePopupTest, ASelectedLocaleThePopupDoesNotOfferResetsToTheFirst) {
    StartAtMenu();
    // A locale that arrives after the popup took its list for good.
    localization.AddTable("Late",
                          Engine::StringTable::FromCsv("late.csv", "key,fr\nhello,Salut\n"));
    localization.SetSelectedLocale(localization.GetLocale("fr"));
    windows->ShowSettingsPopup();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Warning,
                                 "Unknown lang code -> fr\nResetting to default"));
    EXPECT_EQ(popup->CurrLocaleId(), 0);
    EXPECT_EQ(Selected(), "en");
    EXPECT_EQ(Stored(), "en");
    EXPECT_EQ(Clicks(), 1u) << "as if the user had picked it";
    EXPECT_FALSE(PrevOn());
    EXPECT_EQ(TopPage(), "Page0");
}

// Bringing a page to the front makes it the content's last child, so child positions cannot serve
// as page numbers. Here Page1 ends up at child index 2 of three, yet it stays entry 1 in
// ContentRects and still selects "ru".
TEST_F(LanguagePopupTest, PagesKeepTheirNumbersWhenTheirDrawingOrderChanges) {
    StartAtMenu();
    OpenWith(2);  // page 2 is drawn last now
    ASSERT_EQ(TopPage(), "Page2");
    popup->OnPrevButtonClick();
    Frames(SettleFrames);
    EXPECT_EQ(TopPage(), "Page1");
    EXPECT_EQ(popup->ContentRects()[1]->Object().Name(), "Page1");
    EXPECT_EQ(Stored(), "ru");
}

// The listener counts go from 0 to 1 and back to 0. Listeners left behind by a hide would add up
// over showings and make one press act several times.
TEST_F(LanguagePopupTest, ItsControlsAreAttachedOnlyWhileThePopupIsShown) {
    StartAtMenu();
    EXPECT_EQ(snap->OnPanelCentered().RuntimeCount(), 0u);
    EXPECT_EQ(popupView->NextButton()->OnClick().RuntimeCount(), 0u);
    windows->ShowSettingsPopup();
    EXPECT_EQ(snap->OnPanelCentered().RuntimeCount(), 1u);
    EXPECT_EQ(popupView->NextButton()->OnClick().RuntimeCount(), 1u);
    EXPECT_EQ(popupView->PrevButton()->OnClick().RuntimeCount(), 1u);
    windows->HideSettingsPopup();
    EXPECT_EQ(snap->OnPanelCentered().RuntimeCount(), 0u);
    EXPECT_EQ(popupView->PrevButton()->OnClick().RuntimeCount(), 0u);
}

class LanguagePopupWithAnExtraPage : public LanguagePopupTest {
protected:
    // Four pages against three locales, which leaves page 3 without a locale.
    LanguagePopupWithAnExtraPage() : LanguagePopupTest(4) {}
};

TEST_F(LanguagePopupWithAnExtraPage, ThePageCountMismatchIsLoggedOnceAndThePopupGoesOn) {
    StartAtMenu();
    // Counted before the popup is opened, so the message comes from the start of the scene. The
    // steps after it show that pages which do have a locale go on working.
    EXPECT_EQ(capture.Count("Language scroll snap child count not equals lang codes count -> 4 3"),
              1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Language scroll snap child count not equals lang codes count"));
    OpenWith(0);
    Click(*popupView->NextButton());
    Frames(SettleFrames);
    EXPECT_EQ(Stored(), "ru");
}

}  // namespace
}  // namespace Larkspur::UI::LanguagePopup
