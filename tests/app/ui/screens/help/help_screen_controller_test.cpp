/*
 * Covers the help screen's close and policy buttons. Closing takes two steps back, the common one
 * and the screen's own, and each makes its own ad request; the tests fix the visible results,
 * namely one click sound, two entries in the record and a single ad when one is due. The fixture
 * builds a help screen with both buttons and registers it before Start(), and most tests then open
 * it from the main menu.
 */
#include "app/ui/screens/help/help_screen_controller.h"

#include <gtest/gtest.h>

#include "app/ui/screens/help/help_screen_view.h"
#include "tests/support/screen_fixture.h"

namespace Larkspur::UI::HelpScreen {
namespace {

class HelpScreenTest : public Testing::ScreenFixture {
protected:
    HelpScreenTest() {
        realHelp = &Screen<HelpScreenController, HelpScreenView>(Canvas(), "RealHelp");
        helpView = realHelp->Object().GetComponent<HelpScreenView>();
        helpView->policyBtn = &AddButton(realHelp->Object(), "Policy");
        helpView->closeButton = &AddButton(realHelp->Object(), "Close");
        // Makes ShowInstructionScreen open the screen built here.
        view->helpScreenController = realHelp;
    }

    // The help screen up over the main menu, as the menu's button leaves it.
    void StartAtHelp(bool withAds) {
        Start();
        if (withAds) {
            InitializeAds();
        }
        windows->ShowMainScreen();
        windows->ShowInstructionScreen();
        // Cleared last, because opening the screens can itself leave sounds, SDK calls and log
        // lines; the tests count from the click.
        audio.ClearHistory();
        sdk.ClearCalls();
        capture.Clear();
    }

    HelpScreenController* realHelp = nullptr;
    HelpScreenView* helpView = nullptr;
};

TEST_F(HelpScreenTest, CloseWithoutAnAdDueIsBackAtTheMenuInTheNextFrameWithOneClick) {
    StartAtHelp(false);
    const std::size_t recordBefore = Record().Showed().size();
    Click(*helpView->CloseButton());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Shown(*realHelp)) << "both ways back wait for the dispatcher";
    Frames(1);
    EXPECT_FALSE(Shown(*realHelp));
    EXPECT_TRUE(Shown(*menu));
    EXPECT_EQ(Clicks(), 1u) << "only the common close clicks";
    // Both steps went back to the menu: the record gained it twice.
    ASSERT_EQ(Record().Showed().size(), recordBefore + 2);
    EXPECT_EQ(Record().Showed().back(), PageOf(*menu));
    EXPECT_EQ(Record().Showed()[recordBefore], PageOf(*menu));
}

TEST_F(HelpScreenTest, CloseWithAnAdDueMakesTwoRequestsAndIsBackOnceBothAreHandled) {
    StartAtHelp(true);
    Click(*helpView->CloseButton());
    EXPECT_EQ(capture.Count("CALT -> "), 2) << "one request from each step";
    EXPECT_EQ(sdk.Count("show interstitial"), 1) << "the second falls to the pacing rule";
    // One closing is enough: the second request put up no ad, so it has none to wait for.
    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter-unit");
    Frames(1);
    EXPECT_FALSE(Shown(*realHelp));
    EXPECT_TRUE(Shown(*menu));
}

TEST_F(HelpScreenTest, ThePolicyButtonShowsThePrivacyScreenWhichComesBackHere) {
    StartAtHelp(false);
    Click(*helpView->PolicyBtn());
    EXPECT_EQ(Clicks(), 1u);
    EXPECT_TRUE(Shown(*privacy));
    EXPECT_FALSE(Shown(*realHelp));
    EXPECT_FALSE(windows->HasPolicyScreenCallback());
    // The privacy page remembers which page it replaced, and going back returns there.
    EXPECT_EQ(privacy->GetPage()->HidePage(), realHelp->GetPage());
    // Called directly, GoBack switches pages at once, with no frame in between, unlike the close
    // button.
    privacy->GoBack();
    EXPECT_TRUE(Shown(*realHelp));
}

TEST_F(HelpScreenTest, ItsButtonsAreAttachedOnlyWhileTheScreenIsShown) {
    Start();
    // Loading must leave nothing attached, or the first opening would bring the count to 2 and a
    // click would be handled twice.
    EXPECT_EQ(helpView->PolicyBtn()->OnClick().RuntimeCount(), 0u);
    EXPECT_EQ(helpView->CloseButton()->OnClick().RuntimeCount(), 0u);
    windows->ShowInstructionScreen();
    EXPECT_EQ(helpView->PolicyBtn()->OnClick().RuntimeCount(), 1u);
    // One listener, although a close takes two steps back.
    EXPECT_EQ(helpView->CloseButton()->OnClick().RuntimeCount(), 1u);
    windows->ShowMainScreen();
    EXPECT_EQ(helpView->PolicyBtn()->OnClick().RuntimeCount(), 0u);
    EXPECT_EQ(helpView->CloseButton()->OnClick().RuntimeCount(), 0u);
}

}  // namespace
}  // namespace Larkspur::UI::HelpScreen
