/*
 * Checks the page record and the pages that use it, first apart and then together in a scene. The
 * record is a list of shown pages with a trimming limit, plus an active page that is read
 * statically and so has to be cleared by each new record. In a scene, showing a page appends it,
 * remembers the page it replaced and, unless told otherwise, hides that page; going back follows
 * this link. The remaining tests cover pages that hide themselves after a delay and the handling
 * of the Escape key, with frames stepped singly where timing matters.
 */
#include "app/ui/ui_page.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "app/ui/ui_page_controller.h"
#include "tests/support/param_names.h"
#include "tests/support/runtime_fixture.h"

namespace Larkspur::UI {
namespace {

// --- The record alone -------------------------------------------------------------------

struct TrimCase {
    int limit;
    int appends;
    std::size_t expectedSize;
};

class PageRecordTrim : public ::testing::TestWithParam<TrimCase> {};

TEST_P(PageRecordTrim, KeepsTheLastEntryAndTheNewOneOnceOverTheLimit) {
    const TrimCase c = GetParam();
    UIPageController record(c.limit);
    std::vector<UIPage> pages(2);  // distinct addresses to tell entries apart
    for (int i = 0; i < c.appends; ++i) {
        // The two pages alternate, so neighbouring entries always differ and the checks can tell
        // the former last entry from the new one.
        record.Show(&pages[static_cast<std::size_t>(i % 2)]);
    }
    EXPECT_EQ(record.Showed().size(), c.expectedSize);
    const UIPage* last = &pages[static_cast<std::size_t>((c.appends - 1) % 2)];
    EXPECT_EQ(record.Showed().back(), last);
    EXPECT_EQ(UIPageController::ActiveNow(), last);
    // Picks the cases where the last append has just trimmed the list, leaving the former last
    // entry in front and the new one behind it.
    if (c.expectedSize == 2 && c.appends > 2) {
        const UIPage* previous = &pages[static_cast<std::size_t>((c.appends - 2) % 2)];
        EXPECT_EQ(record.Showed().front(), previous) << "the former last entry is kept";
    }
}

// The size is tested before the append. With a limit of 256, the 257th page still finds 256
// entries and makes 257; the 258th finds 257, so the list is cut to its last entry plus the new
// one, giving 2. Growth then resumes: 259 appends give 3, 513 give 257 and 514 give 2 again.
INSTANTIATE_TEST_SUITE_P(Limits, PageRecordTrim,
                         ::testing::Values(TrimCase{256, 1, 1}, TrimCase{256, 256, 256},
                                           TrimCase{256, 257, 257}, TrimCase{256, 258, 2},
                                           TrimCase{256, 259, 3}, TrimCase{256, 513, 257},
                                           TrimCase{256, 514, 2}, TrimCase{2, 3, 3},
                                           TrimCase{2, 4, 2}),
                         [](const ::testing::TestParamInfo<TrimCase>& testCase) {
                             return "Limit" + Engine::Testing::ParamName(testCase.param.limit) +
                                    "After" + Engine::Testing::ParamName(testCase.param.appends) +
                                    "Appends";
                         });

TEST(PageRecord, TheDefaultLimitIs256AndANewRecordHasNoActivePage) {
    UIPage page;
    UIPageController first;
    // Sets the static active page first, so the null result below proves that creating the second
    // record cleared it.
    first.Show(&page);
    UIPageController record;
    EXPECT_EQ(record.MaxCountShowed(), 256);
    EXPECT_EQ(UIPageController::ActiveNow(), nullptr);
}

TEST(PageRecord, HideWithTwoEntriesLeavesOneAndMakesItActive) {
    UIPage a;
    UIPage b;
    UIPageController record;
    record.Show(&a);
    record.Show(&b);
    record.Hide();
    ASSERT_EQ(record.Showed().size(), 1u);
    EXPECT_EQ(UIPageController::ActiveNow(), &a);
}

TEST(PageRecord, HideWithOneEntryRemovesItThenFailsLeavingTheActivePage) {
    UIPage a;
    UIPageController record;
    record.Show(&a);
    // The entry is removed before the new last one is looked up, and that lookup throws on the
    // empty list. The active page is assigned after it and so still points to the removed page.
    EXPECT_THROW(record.Hide(), std::out_of_range);
    EXPECT_TRUE(record.Showed().empty());
    EXPECT_EQ(UIPageController::ActiveNow(), &a);
}

TEST(PageRecord, HideOnAnEmptyRecordFailsAndChangesNothing) {
    UIPageController record;
    EXPECT_THROW(record.Hide(), std::out_of_range);
    EXPECT_TRUE(record.Showed().empty());
    EXPECT_EQ(UIPageController::ActiveNow(), nullptr);
}

// --- Pages in a scene -------------------------------------------------------------------

class PageTest : public Engine::Testing::RuntimeFixture {
protected:
    // One record is bound for the whole runtime, so Record() reads the same list that the pages
    // write to.
    PageTest() { runtime.Services().BindSingle<UIPageController>(); }

    UIPage& AddPage(const char* name, bool deactivateIsStart = false, bool byEscape = false) {
        Engine::SceneObject& object = Root().CreateChild(name);
        UIPage& page = object.AddComponent<UIPage>();
        // Set explicitly on every page, so a test that does not ask for it gets a page that stays
        // up at the start.
        page.SetDeactivateIsStart(deactivateIsStart);
        page.SetHideIsByEscape(byEscape);
        return page;
    }
    UIPageController& Record() { return runtime.Services().Resolve<UIPageController>(); }
    static bool Shown(const UIPage& page) { return page.Object().ActiveInHierarchy(); }
    void PressEscapeAndRunFrame() {
        runtime.GetInput().PressKey(Engine::Key::Escape);
        Frames(1);
    }
};

TEST_F(PageTest, APageThatStaysAtStartBecomesActiveNowInTheFirstFrame) {
    UIPage& a = AddPage("A");
    runtime.StartScene();
    EXPECT_EQ(UIPageController::ActiveNow(), nullptr);
    Frames(1);
    EXPECT_EQ(UIPageController::ActiveNow(), &a);
    EXPECT_TRUE(Shown(a));
}

TEST_F(PageTest, APageThatHidesAtStartGoesAfterItsDelayWithoutEnteringTheRecord) {
    UIPage& a = AddPage("A", /*deactivateIsStart=*/true);
    a.SetDeactivateDelay(0.03f);
    runtime.StartScene();
    // Start runs in frame 1 (t = 1/60 s); 0.03 s later is frame 3 (t = 0.05 s).
    Frames(2);
    EXPECT_TRUE(Shown(a));
    Frames(1);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Record().Showed().empty());
}

TEST_F(PageTest, APageShownLaterStillHidesItselfAfterItsFirstActivation) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B", /*deactivateIsStart=*/true);
    b.SetDeactivateDelay(0.5f);
    // An inactive page does not run its start step with the scene, so its hide delay begins only
    // once ShowThis has activated it.
    b.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(false);  // Start in frame 2 at t = 2/60; hidden at the first frame >= 32/60
    EXPECT_TRUE(Shown(b));
    // Runs frames 2 to 31. Start at 2/60 s plus a delay of 0.5 s, or 30/60, falls due at 32/60 s,
    // which is the single frame run after this check.
    Frames(30);
    EXPECT_TRUE(Shown(b));
    Frames(1);
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(a)) << "ShowThis hid A; B's own start step does not bring it back";
}

TEST_F(PageTest, ShowThisHidesTheActivePageAndRemembersIt) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B");
    b.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(false);
    EXPECT_FALSE(Shown(a));
    EXPECT_TRUE(Shown(b));
    EXPECT_EQ(b.HidePage(), &a);
    EXPECT_EQ(Record().Showed().back(), &b);
    EXPECT_EQ(UIPageController::ActiveNow(), &b);
}

TEST_F(PageTest, BackBringsTheReplacedPageBackAndKeepsTheLink) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B");
    b.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(false);
    b.Back();
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(a));
    const auto& showed = Record().Showed();
    ASSERT_GE(showed.size(), 2u);
    // Going back is itself recorded: A is appended after B and B is not removed, so the list grows
    // in both directions of travel.
    EXPECT_EQ(showed[showed.size() - 2], &b);
    EXPECT_EQ(showed.back(), &a);
    EXPECT_EQ(UIPageController::ActiveNow(), &a);
    EXPECT_EQ(b.HidePage(), &a);
}

TEST_F(PageTest, ShowThisWithoutHideLeavesTheReplacedPageVisible) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B");
    b.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(true);
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(b));
    // The link to the replaced page is set even though that page stays visible, so Back still has
    // a target.
    EXPECT_EQ(b.HidePage(), &a);
}

TEST_F(PageTest, ShowingTheActivePageAgainOnlyAppendsIt) {
    UIPage& a = AddPage("A");
    runtime.StartScene();
    Frames(1);
    const std::size_t before = Record().Showed().size();
    a.ShowThis(false);
    EXPECT_TRUE(Shown(a));
    EXPECT_EQ(Record().Showed().size(), before + 1);
    // A page that is already active must not become its own back target, or going back would lead
    // to itself.
    EXPECT_EQ(a.HidePage(), nullptr);
}

TEST_F(PageTest, TheBackKeySendsBackOnlyPagesThatAskForIt) {
    struct Case {
        bool byEscape;
        bool hasTarget;
        bool goesBack;
    };
    for (const Case c :
         {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        SCOPED_TRACE(::testing::Message()
                     << "byEscape " << c.byEscape << " target " << c.hasTarget);
        // Each case gets its own clock, scene and record, so neither the pages nor a key press
        // carry over from the case before.
        Engine::VirtualClock caseClock;
        Engine::Runtime caseRuntime(caseClock);
        caseRuntime.GetLog().SetEchoToStderr(false);
        caseRuntime.Services().BindSingle<UIPageController>();
        UIPage& a = caseRuntime.Root().CreateChild("A").AddComponent<UIPage>();
        a.SetDeactivateIsStart(false);
        UIPage& b = caseRuntime.Root().CreateChild("B").AddComponent<UIPage>();
        b.SetDeactivateIsStart(false);
        b.SetHideIsByEscape(c.byEscape);
        // Without a target, B is active from the start alongside A. It replaced nothing, so Back
        // has nowhere to lead.
        b.Object().SetActive(!c.hasTarget);
        caseRuntime.StartScene();
        caseRuntime.RunFrame();
        if (c.hasTarget) {
            b.ShowThis(false);
        }
        caseRuntime.GetInput().PressKey(Engine::Key::Escape);
        caseRuntime.RunFrame();
        EXPECT_EQ(b.Object().ActiveInHierarchy(), !c.goesBack);
        // A is visible in two ways: B went back to it (first case), or B never replaced it (third
        // case). In the second case B has hidden A and ignores the key, so A stays hidden.
        EXPECT_EQ(a.Object().ActiveInHierarchy(), c.goesBack || !c.hasTarget);
    }
}

TEST_F(PageTest, OneBackKeySendsBothEscapablePagesBackInTheSameFrame) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B", false, /*byEscape=*/true);
    UIPage& c = AddPage("C");
    UIPage& d = AddPage("D", false, /*byEscape=*/true);
    b.Object().SetActive(false);
    c.Object().SetActive(false);
    d.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(false);  // over A, which goes
    c.ShowThis(true);   // over B, which stays
    d.ShowThis(true);   // over C, which stays
    // Gives the pages just shown a frame of their own before the key goes down.
    Frames(1);
    PressEscapeAndRunFrame();
    // Both pages answer the same key press, not just the topmost: D goes and leads back to C,
    // while B goes and brings A back. C does not react to Escape and was visible all along, so A
    // and C remain.
    EXPECT_FALSE(Shown(b));
    EXPECT_FALSE(Shown(d));
    EXPECT_TRUE(Shown(a));
    EXPECT_TRUE(Shown(c));
}

TEST_F(PageTest, TheBackKeyIsReadOnlyInTheFrameItWentDown) {
    UIPage& a = AddPage("A");
    UIPage& b = AddPage("B", false, /*byEscape=*/true);
    b.Object().SetActive(false);
    runtime.StartScene();
    Frames(1);
    b.ShowThis(false);
    Frames(1);
    EXPECT_TRUE(Shown(b));
    PressEscapeAndRunFrame();
    EXPECT_FALSE(Shown(b));
    EXPECT_TRUE(Shown(a));
    a.ShowThis(false);  // hides nothing new: A is ActiveNow
    // B is made able to go back once more. If the earlier press were still seen, the next frame
    // would hide B again.
    b.ShowThis(false);  // B over A again
    Frames(1);
    EXPECT_TRUE(Shown(b)) << "the earlier key press is not seen again";
}

}  // namespace
}  // namespace Larkspur::UI
