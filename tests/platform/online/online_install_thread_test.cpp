// Installing an online mod end to end against a real nginx: the install screen downloads its
// add-on on the HTTP client's worker first, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/headless_session.h"
#include "tests/support/nginx_server.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

const std::string Tool =
    "/usr/bin/python3 '" + std::string(LARKSPUR_SOURCE_DIR) + "/tools/publish_catalogue.py'";

// The demo add-on has about 2 KB: at 1 KB/s its download is still running seconds later.
constexpr std::string_view Locations = R"(
    location ^~ /slow/addons/ { limit_rate 1k; }
    location ^~ /e500/addons/ { return 500; }
)";

// One nginx for the suite, serving one demo mod (catalogue position 8) from catalogues whose
// add-on is served ("good"), throttled ("slow"), answers 500 ("e500") or is missing ("e404").
class OnlineInstallTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        server = std::make_unique<NginxServer>(Locations);
        work = std::make_unique<TempFolder>();
        const std::string dir = work->Path().string();
        RunTool(Tool + " keygen --out '" + dir + "/keys'");
        RunTool(Tool + " demo --mods 1 --out '" + dir + "/demo'");
        for (const char* name : {"good", "slow", "e500", "e404"}) {
            RunTool(Tool + " build --source '" + dir + "/demo' --base-url '" +
                    server->Url("/" + std::string(name) + "/") + "' --key '" + dir +
                    "/keys/catalogue.key' --out '" + (server->Site() / name).string() +
                    "' --serial 1");
        }
        fs::remove_all(server->Site() / "e404" / "addons");
    }
    static void TearDownTestSuite() {
        server.reset();
        work.reset();
    }

    // A start of the app on a fresh data folder with catalogue `name`, walked to the install
    // screen of the online mod (the watch-ad popup's yes, no ad network), then `lines`. A
    // quick failure may already have closed the screen again by then.
    static std::string InstallOnline(const TempFolder& data, const std::string& name,
                                     const std::vector<std::string>& lines) {
        Platform::AppOptions options;
        options.dataDir = data.Path().string();
        options.catalogueUrl = server->Url("/" + name + "/index.json");
        options.caFile = server->CaFile().string();
        options.catalogueKey = (work->Path() / "keys/catalogue.pub").string();
        options.adsInit = false;
        std::vector<std::string> all = {"catalogue wait",
                                        "expect mods 9",
                                        "wait 8",
                                        "random 0.9",
                                        "click MainMenuView.modsButton",
                                        "frames 1",
                                        "scroll /Canvas/Screens/Mods/List 30",
                                        "wait 1",
                                        "random 0.9",
                                        "click ModSelectScrollViewItem[8].descriptionButton",
                                        "frames 2",
                                        "click AppDescriptionScreenView[8].installButton",
                                        "frames 1",
                                        "random 0.5",
                                        "click WatchAdScreenView.yesButton",
                                        "wait 1"};
        all.insert(all.end(), lines.begin(), lines.end());
        return RunHeadlessSession(options, all);
    }

    static inline std::unique_ptr<NginxServer> server;
    static inline std::unique_ptr<TempFolder> work;
};

constexpr std::string_view AddonPath = "addons/online-demo_skyblock_0001.mcaddon";

TEST_F(OnlineInstallTest, TheDownloadedAddonIsInstalledBothWays) {
    TempFolder data;
    EXPECT_EQ(
        InstallOnline(
            data, "good",
            {"download wait", "wait 5.2", "expect inactive /Canvas/Screens/Install/DownloadPage",
             "expect file " + std::string(AddonPath), "click InstallScreenView.installModButton",
             "frames 2", "expect active InstallResultScreenView",
             "expect opened " + std::string(AddonPath)}),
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
