#include "app/ui/screens/install/install_screen_controller.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/param_names.h"
#include "tests/support/screen_scene.h"

namespace Larkspur::UI::InstallScreen {
namespace {

using Larkspur::Testing::AuthoredField;

// The helpers read state straight from the view and the fakes, so a test has to advance the frames
// itself before it asks for a result.
class InstallScreenTest : public Larkspur::Testing::ScreenScene {
protected:
    InstallScreenTest() {
        // Two mods and two sub-mods get bytes under their asset path, which is the key the copy
        // step requests. Mod 2 is left out, since the test that shows it expects the install to
        // stop before anything is handed over.
        for (const auto* md : {&catalogue.Data()[0], &catalogue.Data()[1], &catalogue.SubMods()[0],
                               &catalogue.SubMods()[1]}) {
            http.files[environment.assetsPath.string() + "/addons/" + md->fileName] = "bytes";
        }
    }

    // The description screen of mod `id` is up, then the install screen replaces it, as
    // the watch-ad popup's go-ahead does.
    void OpenInstallScreenFrom(int id) {
        // The description comes first because the back button returns to it: the back tests expect
        // descriptions[id] to be the active page afterwards.
        windows->ShowAppDescriptionScreen(id);
        windows->ShowInstallModScreen(id);
    }
    float PointAlpha(std::size_t i) const { return installView->loadingPoints[i]->Alpha(); }
    std::vector<Engine::Testing::FakeJavaBridge::Call> ApplyModCalls() const {
        return java.CallsOf("ApplyMod");
    }
    // The copy keeps the complete catalogue name, prefix included: "ab_First.mcaddon" stays so on
    // disk, although the plug-in is also given the save name "First .mcaddon".
    std::string CopyOf(const std::string& name) const {
        return (environment.persistentDataPath / "addons").string() + "/" + name;
    }
};

TEST_F(InstallScreenTest, InitializeKeepsTheModOnMinusOneButStillResetsThePointsAndTheWaitPage) {
    StartScene();
    install->Initialize(1);
    for (Engine::Image* point : installView->loadingPoints) {
        // A colour that differs from white in each channel, so the reset has to write all four of
        // them to pass.
        point->SetColor(Engine::Color{0.5f, 0.2f, 0.1f, 0.3f});
    }
    installView->waitPage->SetActive(true);

    // With -1 the stored mod stays 1, yet the visual reset still runs. A guard that returned early
    // on -1 would leave the tinted points and the open wait page behind.
    install->Initialize(-1);

    EXPECT_EQ(install->ModId(), 1);
    for (Engine::Image* point : installView->loadingPoints) {
        EXPECT_EQ(point->Color(), (Engine::Color{1, 1, 1, 1}));
    }
    EXPECT_FALSE(installView->waitPage->ActiveSelf());
}

TEST_F(InstallScreenTest, TheWaitPagePulsesThreePointsHalfASecondApartAndGoesAfterFiveSeconds) {
    StartScene();
    OpenInstallScreenFrom(0);  // end of frame F
    EXPECT_TRUE(Shown(*install));
    EXPECT_FALSE(Shown(*descriptions[0]));
    EXPECT_TRUE(installView->waitPage->ActiveInHierarchy());

    // Frame F+1: the jobs take their first step; point 0's fade is made and moves from F+2.
    Frames(1);
    // Still opaque: a fade created in a frame changes the alpha from the next frame on. The same
    // one-frame lag explains each pair of 29 and 1 frames below.
    EXPECT_FLOAT_EQ(PointAlpha(0), 1.0f);
    Frames(1);
    EXPECT_LT(PointAlpha(0), 1.0f);
    EXPECT_FLOAT_EQ(PointAlpha(1), 1.0f);
    // Point 1 starts 0.5 s (30 frames) after point 0, point 2 another 30 frames later.
    Frames(29);  // F+31: made
    EXPECT_FLOAT_EQ(PointAlpha(1), 1.0f);
    Frames(1);
    EXPECT_LT(PointAlpha(1), 1.0f);
    EXPECT_FLOAT_EQ(PointAlpha(2), 1.0f);
    Frames(29);  // F+61: made
    EXPECT_FLOAT_EQ(PointAlpha(2), 1.0f);
    Frames(1);
    EXPECT_LT(PointAlpha(2), 1.0f);
    EXPECT_FLOAT_EQ(PointAlpha(3), 1.0f) << "only the first three points are animated";

    // The timer began in F+1, so the wait page goes in F+301.
    Frames(300 - 62);  // F+300
    EXPECT_TRUE(installView->waitPage->ActiveInHierarchy());
    Frames(1);
    EXPECT_FALSE(installView->waitPage->ActiveInHierarchy());
    // Sampling the alphas and comparing them 20 frames later shows that the fades were stopped,
    // which hiding the page alone would not prove.
    const float stopped[] = {PointAlpha(0), PointAlpha(1), PointAlpha(2)};
    Frames(20);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(PointAlpha(i), stopped[i]) << "point " << i << " stands still";
    }
}

// Both showings share one set of stored animations, while each showing has its own timer. The
// second starts at F+100, so its timer is due at F+401. The checks run from F+301 to F+346, which
// means that the stillness can come from the first timer alone.
TEST_F(InstallScreenTest, AnEarlierTimerStopsThePointsOfTheLatestShowingAndNoneKeepsPulsing) {
    StartScene();
    OpenInstallScreenFrom(0);  // end of frame F; its timer fires in F+301
    Frames(100);
    windows->ShowInstallModScreen(0);  // a second showing: new jobs, new animations
    Frames(100);                       // F+200: every point pulses again
    // Point 2 is the last to start: its new fade is made in F+161 and moves from F+162, so by
    // F+200 all three are running.
    EXPECT_LT(PointAlpha(2), 1.0f);

    Frames(101);  // F+301: the first timer kills the animations stored last
    const float stopped[] = {PointAlpha(0), PointAlpha(1), PointAlpha(2)};
    Frames(45);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_FLOAT_EQ(PointAlpha(i), stopped[i]) << "point " << i << " stands still";
    }
}

TEST_F(InstallScreenTest, HidingTheScreenDoesNotStopTheTimer) {
    StartScene();
    OpenInstallScreenFrom(0);
    Frames(10);
    windows->HideInstallModScreen();
    // Switching the page back on gives the timer something visible to do. ActiveSelf is read below
    // because ActiveInHierarchy is false under a hidden parent whatever the timer does.
    installView->waitPage->SetActive(true);  // stays active under the hidden page
    // Ten frames have passed already, so this reaches F+300 and the next frame is the timer's
    // F+301.
    Frames(290);
    EXPECT_TRUE(installView->waitPage->ActiveSelf());
    Frames(1);
    EXPECT_FALSE(installView->waitPage->ActiveSelf());
}

TEST_F(InstallScreenTest, AutomaticInstallWithTheGameShowsTheResultAtOnceAndOpensTheCopyLater) {
    StartScene();
    OpenInstallScreenFrom(1);
    Frames(301);
    const int clicksBefore = Clicks();

    Click(installView->installModButton);  // frame G

    EXPECT_EQ(Clicks(), clicksBefore + 1);
    EXPECT_TRUE(Shown(*result));
    EXPECT_FALSE(Shown(*install));
    EXPECT_TRUE(opener.opened.empty()) << "the copy waits for the end of a later frame";
    Frames(1);  // G+1: the job's first step waits for the end of this frame, then copies
    EXPECT_TRUE(opener.opened.empty()) << "the copy's end comes through the dispatcher";
    Frames(1);  // G+2
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], CopyOf("cd_Second.mcpack"));
    EXPECT_TRUE(message->messages.empty());
}

TEST_F(InstallScreenTest, AutomaticInstallWithoutTheGameShowsTheMessageAndStays) {
    // The fake answers the plug-in's query with this value, which sends the handler to the message
    // and away from the job.
    java.boolResults["IsMcpeInstalled"] = false;
    StartScene();
    OpenInstallScreenFrom(0);
    Frames(301);

    Click(installView->installModButton);
    // An automatic copy would have been opened after one frame, so five leave room for a job that
    // should not exist to show itself.
    Frames(5);

    ASSERT_EQ(message->messages, std::vector<std::string>{"No game"});
    EXPECT_TRUE(Shown(*message));
    EXPECT_TRUE(Shown(*install));
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(http.requested.empty()) << "no file is copied";
}

TEST_F(InstallScreenTest, ManualInstallShowsTheSavingPopupAndHandsTheFileOverATenthLater) {
    StartScene();
    OpenInstallScreenFrom(0);
    Frames(301);

    Click(installView->installModManuallyButton);  // frame G

    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Log, "ab_First.mcaddon First .mcaddon"));
    EXPECT_TRUE(Shown(*saving));
    EXPECT_TRUE(Shown(*install)) << "the popup goes over the install screen";
    // The job begins in G+1 and waits 0.1 s: the copy begins in G+7, and the plug-in gets
    // the file in the next frame, when the copy's end comes through the dispatcher.
    Frames(7);
    EXPECT_TRUE(ApplyModCalls().empty());
    Frames(1);
    const auto calls = ApplyModCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string>& args = calls[0].arguments;
    EXPECT_NE(std::find(args.begin(), args.end(), CopyOf("ab_First.mcaddon")), args.end());
    EXPECT_NE(std::find(args.begin(), args.end(), "First .mcaddon"), args.end());
    EXPECT_TRUE(java.CallsOf("IsMcpeInstalled").empty()) << "the manual path never asks";
    Frames(120);
    EXPECT_TRUE(Shown(*saving)) << "the popup waits for the plug-in's report";
}

// A private copy that fails, and what the user is told for it.
struct CopyFailureCase {
    std::string name;
    // An errno value, or 0 when the failure did not come from the file system.
    int errorNumber;
    std::string message;
};

class InstallCopyFailureTest : public InstallScreenTest,
                               public ::testing::WithParamInterface<CopyFailureCase> {
protected:
    void FailCopiesOf(int id) {
        // The failure is filed under the same path as the bytes stocked by the base fixture and
        // takes precedence over them. Its text ends in "the cause", which the tests look for in
        // the error log, while the user sees the message chosen from the error number.
        const std::string source =
            environment.assetsPath.string() + "/addons/" + catalogue.Data()[id].fileName;
        http.failures[source] = {Engine::HttpResult::DataProcessingError,
                                 "Cannot write the copy: the cause", GetParam().errorNumber};
    }
};

// The result screen is already up when the copy fails, because the click shows it before the job
// runs. The failure therefore has to take it down again and bring back the install screen along
// with the message.
TEST_P(InstallCopyFailureTest, AnAutomaticInstallShowsWhyOpensNothingAndLeavesNoResultScreen) {
    FailCopiesOf(1);
    StartScene();
    OpenInstallScreenFrom(1);
    Frames(301);

    Click(installView->installModButton);
    EXPECT_TRUE(Shown(*result));
    Frames(2);

    EXPECT_EQ(message->messages, std::vector<std::string>{GetParam().message});
    EXPECT_TRUE(Shown(*message));
    EXPECT_FALSE(Shown(*result)) << "the result screen never stays up alone";
    EXPECT_TRUE(Shown(*install));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "the cause"));
}

TEST_P(InstallCopyFailureTest, AfterAFailedAutomaticInstallTheButtonsAreUncoveredAndWorkAgain) {
    FailCopiesOf(1);
    StartScene();
    OpenInstallScreenFrom(1);
    Frames(301);
    Click(installView->installModButton);
    Frames(2);
    ASSERT_TRUE(Shown(*install));

    // Coming back is no fresh showing: the wait page the enabling put up goes at once and
    // stays down, so the "try again" the message suggests can be done.
    EXPECT_FALSE(installView->waitPage->ActiveInHierarchy());
    Frames(600);
    EXPECT_FALSE(installView->waitPage->ActiveInHierarchy());
    windows->HideUniversalMessage();
    EXPECT_TRUE(installView->installModButton->Interactable());

    http.failures.clear();
    Click(installView->installModButton);
    EXPECT_TRUE(Shown(*result));
    Frames(2);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], CopyOf("cd_Second.mcpack"));
    EXPECT_TRUE(Shown(*result)) << "the second install goes through";
    EXPECT_EQ(message->messages.size(), 1u);
}

TEST_P(InstallCopyFailureTest, AManualInstallClosesTheSavingPopupAndShowsWhy) {
    FailCopiesOf(0);
    StartScene();
    OpenInstallScreenFrom(0);
    Frames(301);

    Click(installView->installModManuallyButton);
    EXPECT_TRUE(Shown(*saving));
    // The hand-over would fall in G+7, so eight frames include the failed attempt and one frame
    // more.
    Frames(8);

    EXPECT_FALSE(Shown(*saving)) << "nothing is pending: the plug-in never got the file";
    EXPECT_EQ(message->messages, std::vector<std::string>{GetParam().message});
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(Shown(*install));
    EXPECT_TRUE(ApplyModCalls().empty());
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "the cause"));
}

// Four outcomes are told apart: no space, refused, missing, and a general text for the rest.
// EACCES and EROFS share "Refused", while EIO and 0 both fall through to "Not copied".
INSTANTIATE_TEST_SUITE_P(Faults, InstallCopyFailureTest,
                         ::testing::Values(CopyFailureCase{"NoSpace", ENOSPC, "Full"},
                                           CopyFailureCase{"NoPermission", EACCES, "Refused"},
                                           CopyFailureCase{"ReadOnly", EROFS, "Refused"},
                                           CopyFailureCase{"Missing", ENOENT, "Missing"},
                                           CopyFailureCase{"DeviceError", EIO, "Not copied"},
                                           CopyFailureCase{"NotAFileError", 0, "Not copied"}),
                         [](const ::testing::TestParamInfo<CopyFailureCase>& param) {
                             return param.param.name;
                         });

TEST_F(InstallScreenTest, AFileWhereTheAddOnFolderShouldBeEndsTheInstallWithAMessage) {
    Engine::Testing::TempFolder::Write(environment.persistentDataPath / "addons", "in the way");
    StartScene();
    OpenInstallScreenFrom(1);
    Frames(301);
    Click(installView->installModButton);
    Frames(2);
    EXPECT_EQ(message->messages, std::vector<std::string>{"Not copied"});
    EXPECT_FALSE(Shown(*result));
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_FALSE(installView->waitPage->ActiveInHierarchy());

    // The file is still in the way: a second try ends the same way, the screen usable again.
    windows->HideUniversalMessage();
    Click(installView->installModButton);
    Frames(2);
    EXPECT_EQ(message->messages, (std::vector<std::string>{"Not copied", "Not copied"}));
    EXPECT_TRUE(Shown(*install));
    EXPECT_FALSE(installView->waitPage->ActiveInHierarchy());
}

// The copy is made, but the system does not start the game with it: the install ends as a
// failed copy does, back on the install screen with why, never on the result screen's
// success text.
TEST_F(InstallScreenTest, AGameThatCannotBeStartedEndsTheInstallWithTheCauseNotTheResult) {
    const std::pair<Engine::OpenFileResult, std::string> cases[] = {
        {Engine::OpenFileResult::StartFailed, "Not started"},
        {Engine::OpenFileResult::Refused, "Path refused"},
        {Engine::OpenFileResult::NoApplication, "No game"},
    };
    StartScene();
    OpenInstallScreenFrom(1);
    Frames(301);
    for (const auto& [answer, text] : cases) {
        opener.answer = answer;
        message->messages.clear();
        Click(installView->installModButton);
        EXPECT_TRUE(Shown(*result));
        Frames(2);
        EXPECT_EQ(opener.opened.back(), CopyOf("cd_Second.mcpack"));
        EXPECT_EQ(message->messages, std::vector<std::string>{text});
        EXPECT_FALSE(Shown(*result)) << text;
        EXPECT_TRUE(Shown(*install)) << text;
        EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "The game was not started with"));
        windows->HideUniversalMessage();
    }
}

TEST_F(InstallScreenTest, AFileNameWithoutASaveNameStopsTheManualHandlerBeforeTheLogAndPopup) {
    StartScene();
    windows->ShowInstallModScreen(2);  // "NoUnderscore.mcaddon"
    Frames(301);
    // Opening the screen may log the file name too. Clearing here ties the later log check to the
    // click alone.
    capture.Clear();

    Click(installView->installModManuallyButton);
    // Ten frames go past G+7, when a manual install would have reached the plug-in.
    Frames(10);

    EXPECT_FALSE(capture.Contains(Engine::LogLevel::Log, "NoUnderscore.mcaddon"));
    EXPECT_FALSE(Shown(*saving));
    EXPECT_TRUE(ApplyModCalls().empty());
}

// The two file fields are separate because the automatic and the manual button choose their entry
// by different indexes once the sub-page is on.
struct SubPageCase {
    bool withSubPage;
    bool subPageShown;
    std::string autoFile;
    std::string manualFile;
};

class InstallSubPageTest : public InstallScreenTest,
                           public ::testing::WithParamInterface<SubPageCase> {};

TEST_P(InstallSubPageTest, TheSubPageSettingPicksTheEntriesAndTheSubPage) {
    const SubPageCase c = GetParam();
    AuthoredField::Set(*install, "withSubPage", c.withSubPage);
    AuthoredField::Set(*install, "subModId", 1);
    StartScene();
    OpenInstallScreenFrom(0);
    EXPECT_EQ(installView->subPage->ActiveSelf(), c.subPageShown);
    Frames(301);

    Click(installView->installModButton);
    Frames(2);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], CopyOf(c.autoFile));

    windows->ShowInstallModScreen(0);
    Frames(301);
    Click(installView->installModManuallyButton);
    Frames(8);
    const auto calls = ApplyModCalls();
    ASSERT_EQ(calls.size(), 1u);
    const std::vector<std::string>& args = calls[0].arguments;
    EXPECT_NE(std::find(args.begin(), args.end(), CopyOf(c.manualFile)), args.end());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, InstallSubPageTest,
    ::testing::Values(SubPageCase{false, false, "ab_First.mcaddon", "ab_First.mcaddon"},
                      // automatic: the sub-mod at subModId; manual: the sub-mod at modId
                      SubPageCase{true, true, "s1_SubOne.mcaddon", "s0_SubZero.mcaddon"}),
    [](const ::testing::TestParamInfo<SubPageCase>& testCase) {
        return std::string(testCase.param.withSubPage ? "WithSubPage" : "WithoutSubPage");
    });

TEST_F(InstallScreenTest, BackWithoutAnAdDueGoesBackAtTheEndOfTheNextFrame) {
    StartScene();  // the ad SDK is not initialized: the ads manager calls back at once
    OpenInstallScreenFrom(1);
    Frames(2);

    Click(installView->backButton);  // frame G: the job is queued for G+1
    EXPECT_TRUE(Shown(*install));
    Frames(1);
    EXPECT_FALSE(Shown(*install));
    EXPECT_TRUE(Shown(*descriptions[1]));
    EXPECT_EQ(ActivePage(), descriptions[1]->GetPage());
}

TEST_F(InstallScreenTest, BackWaitsForTheInterstitialToClose) {
    StartSceneWithAds();
    OpenInstallScreenFrom(0);
    Frames(2);
    sdk.SetReady(Engine::AdFormat::Interstitial, true);

    // The ad is requested by the click, but the step back hangs on its closing: 60 frames pass
    // without any change until the hidden event is raised.
    Click(installView->backButton);
    EXPECT_EQ(sdk.Count("show interstitial"), 1);
    Frames(60);
    EXPECT_TRUE(Shown(*install)) << "nothing moves while the ad is up";

    sdk.RaiseHidden(Engine::AdFormat::Interstitial, "inter");  // after frame H
    EXPECT_TRUE(Shown(*install));
    Frames(1);  // H+1: the dispatcher starts the job, which goes back at the end of H+1
    EXPECT_FALSE(Shown(*install));
    EXPECT_TRUE(Shown(*descriptions[0]));
}

}  // namespace
}  // namespace Larkspur::UI::InstallScreen
