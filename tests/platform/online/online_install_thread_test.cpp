// Installing an online mod end to end against a real nginx: the install screen downloads its
// add-on on the HTTP client's worker first, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/platform/online/online_server_fixture.h"

namespace Larkspur::Testing {
namespace {

using Engine::Testing::TempFolder;

// The demo add-on has about 2 KB: at 1 KB/s its download is still running seconds later.
constexpr std::string_view Locations = R"(
    location ^~ /slow/addons/ { limit_rate 1k; }
    location ^~ /e500/addons/ { return 500; }
)";

// One nginx for the suite, serving one demo mod (catalogue position 8) from catalogues whose
// add-on is served ("good"), throttled ("slow"), answers 500 ("e500") or is missing ("e404").
class OnlineInstallTest : public OnlineServerFixture {
protected:
    static void SetUpTestSuite() {
        OnlineServerFixture::SetUpTestSuite();
        server = std::make_unique<NginxServer>(Locations);
        MakeDemo("demo", 1);
        for (const char* name : {"good", "slow", "e500", "e404"}) {
            Publish(name, "demo");
        }
        std::filesystem::remove_all(Site("e404") / "addons");
    }

    // A start of the app on `data` with catalogue `name`, walked to the online mod's install
    // screen, then `lines`. A quick failure may already have closed the screen again by then.
    static std::string InstallOnline(const TempFolder& data, const std::string& name,
                                     const std::vector<std::string>& lines) {
        return Start(data, IndexUrl(name), Joined(ToTheInstallScreen, lines));
    }
};

TEST_F(OnlineInstallTest, TheDownloadedAddonIsInstalledBothWays) {
    TempFolder data;
    EXPECT_EQ(
        InstallOnline(
            data, "good",
            {"download wait", "wait 5.2", "expect inactive /Canvas/Screens/Install/DownloadPage",
             "expect file " + OnlineAddonPath, "click InstallScreenView.installModButton",
             "frames 2", "expect active InstallResultScreenView",
             "expect opened " + OnlineAddonPath}),
        "");
    // The next start finds the verified file and downloads nothing: the buttons are there
    // at once, and the manual way hands the same file on.
    EXPECT_EQ(InstallOnline(data, "e404",
                            {"expect inactive /Canvas/Screens/Install/DownloadPage",
                             "expect interactable InstallScreenView.installModManuallyButton",
                             "wait 5.2", "click InstallScreenView.installModManuallyButton",
                             "wait 0.2", "frames 2", "expect active InstallResultScreenView"}),
              "");
}

TEST_F(OnlineInstallTest, TheBackKeyCancelsTheDownloadAndLeavesNoFile) {
    TempFolder data;
    EXPECT_EQ(InstallOnline(data, "slow",
                            {"expect active /Canvas/Screens/Install/DownloadPage",
                             "expect notinteractable InstallScreenView.installModButton",
                             "key escape", "frames 3", "expect inactive InstallScreenView",
                             "expect nofile addons/*", "wait 3", "expect nofile addons/*"}),
              "");
}

class FailedOnlineInstallTest : public OnlineInstallTest,
                                public testing::WithParamInterface<std::string> {};

TEST_P(FailedOnlineInstallTest, AServerErrorGoesBackWithTheMessage) {
    TempFolder data;
    EXPECT_EQ(InstallOnline(data, GetParam(),
                            {"download wait", "frames 2", "expect inactive InstallScreenView",
                             "expect active AppDescriptionScreenView[8]",
                             "expect text UniversalMessageView.messageText The add-on couldn't be "
                             "downloaded: the server answered with an error. Try again later.",
                             "expect nofile addons/*"}),
              "");
}

INSTANTIATE_TEST_SUITE_P(Statuses, FailedOnlineInstallTest, testing::Values("e404", "e500"));

}  // namespace
}  // namespace Larkspur::Testing
