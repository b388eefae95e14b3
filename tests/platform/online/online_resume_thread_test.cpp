// An online add-on's download cut in the middle by a real nginx going away, against the
// install screen: resumed with a range request to a verified file, started afresh by a server
// that ignores ranges, or given up after three tries with the message and no file. The
// transfer runs on the HTTP client's worker, so this runs under ThreadSanitizer.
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

// 96 KB at 32 KB/s: about three seconds, so a cut at a fifth comes well before the end.
constexpr int AddonBytes = 96 * 1024;
constexpr std::string_view Locations = R"(
    location ^~ /cut/addons/ { limit_rate 32k; }
    location ^~ /norange/addons/ { limit_rate 32k; max_ranges 0; }
)";
constexpr std::string_view AddonPath = "addons/online-demo_skyblock_0001.mcaddon";
constexpr std::string_view AddonRequest = "/addons/demo_skyblock_0001.mcaddon";

// From the start to the online mod's install screen, through the watch-ad popup's yes (no ad
// network); its download starts there.
const std::vector<std::string> ToTheInstallScreen = {
    "catalogue wait",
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

std::vector<std::string> Joined(std::vector<std::string> first,
                                const std::vector<std::string>& then) {
    first.insert(first.end(), then.begin(), then.end());
    return first;
}

class OnlineResumeTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        work = std::make_unique<TempFolder>();
        const std::string dir = work->Path().string();
        RunTool(Tool + " keygen --out '" + dir + "/keys'");
        RunTool(Tool + " demo --mods 1 --addon-bytes " + std::to_string(AddonBytes) + " --out '" +
                dir + "/demo'");
    }
    static void TearDownTestSuite() { work.reset(); }

    // Catalogue `name` on this test's server (its URLs carry the port).
    void Publish(const std::string& name) {
        const std::string dir = work->Path().string();
        RunTool(Tool + " build --source '" + dir + "/demo' --base-url '" +
                server.Url("/" + name + "/") + "' --key '" + dir + "/keys/catalogue.key' --out '" +
                (server.Site() / name).string() + "' --serial 1");
    }

    [[nodiscard]] Platform::AppOptions Options(const std::string& name) const {
        Platform::AppOptions options;
        options.dataDir = data.Path().string();
        options.catalogueUrl = server.Url("/" + name + "/index.json");
        options.caFile = server.CaFile().string();
        options.catalogueKey = (work->Path() / "keys/catalogue.pub").string();
        options.adsInit = false;
        return options;
    }

    // A start of the app on catalogue `name`, walked to the online mod's install screen until
    // its download has come a fifth.
    std::unique_ptr<HeadlessSession> StartInstall(const std::string& name) {
        Publish(name);
        auto session = std::make_unique<HeadlessSession>(Options(name));
        EXPECT_EQ(session->Run(Joined(
                      ToTheInstallScreen,
                      {"expect active /Canvas/Screens/Install/DownloadPage", "download reach 20"})),
                  "");
        return session;
    }

    [[nodiscard]] std::vector<std::string> AddonRequests(const std::string& name) const {
        std::vector<std::string> found;
        for (const std::string& line : server.Requests()) {
            if (line.find("/" + name + std::string(AddonRequest)) != std::string::npos) {
                found.push_back(line.substr(line.find(AddonRequest) + AddonRequest.size() + 1));
            }
        }
        return found;
    }

    static inline std::unique_ptr<TempFolder> work;
    NginxServer server{Locations};
    TempFolder data;
};

// The download waits on the app's clock between tries: `download wait` runs frames until
// the transfer has ended, so the back-off passes as virtual time.
const std::vector<std::string> Installed = {
    "download wait",
    "expect log demo_skyblock_0001.mcaddon dropped; it resumes in 500 ms",
    "expect inactive /Canvas/Screens/Install/DownloadPage",
    "expect file " + std::string(AddonPath),
    "click InstallScreenView.installModButton",
    "frames 2",
    "expect active InstallResultScreenView",
    "expect opened " + std::string(AddonPath)};

TEST_F(OnlineResumeTest, ACutTransferResumesWithARangeToTheVerifiedFile) {
    const auto session = StartInstall("cut");
    server.Stop();
    server.Start();
    EXPECT_EQ(session->Run(Installed), "");
    EXPECT_EQ(TempFolder::Read(data.Path() / AddonPath),
              TempFolder::Read(server.Site() / "cut" / "addons" / "demo_skyblock_0001.mcaddon"));
    // The answer after the cut sent only the rest (the stopped server logs no cut request).
    const auto requests = AddonRequests("cut");
    ASSERT_FALSE(requests.empty()) << testing::PrintToString(server.Requests());
    ASSERT_EQ(requests.back().substr(0, 4), "206 ");
    EXPECT_LT(std::stoul(requests.back().substr(4)), fs::file_size(data.Path() / AddonPath));
}

TEST_F(OnlineResumeTest, AServerThatIgnoresTheRangeStartsTheFileAfresh) {
    const auto session = StartInstall("norange");
    server.Stop();
    server.Start();
    EXPECT_EQ(session->Run(Installed), "");
    EXPECT_EQ(
        TempFolder::Read(data.Path() / AddonPath),
        TempFolder::Read(server.Site() / "norange" / "addons" / "demo_skyblock_0001.mcaddon"));
    const auto requests = AddonRequests("norange");
    ASSERT_FALSE(requests.empty()) << testing::PrintToString(server.Requests());
    EXPECT_EQ(requests.back(), "200 " + std::to_string(fs::file_size(data.Path() / AddonPath)));
}

TEST_F(OnlineResumeTest, WhenEveryTryFailsTheUserIsToldWhyAndNoFileIsLeft) {
    const auto session = StartInstall("cut");
    server.Stop();  // and it stays down: each resume is refused
    EXPECT_EQ(session->Run({"download wait", "expect logcount 3 demo_skyblock_0001.mcaddon dropped",
                            "frames 2", "expect inactive InstallScreenView",
                            "expect active AppDescriptionScreenView[8]",
                            "expect text UniversalMessageView.messageText The add-on couldn't be "
                            "downloaded: the server can't be reached. Check your connection and "
                            "try again.",
                            "expect nofile addons/*"}),
              "");
}

// Nothing listening is a server that is down, not a dropped transfer: the user hears so
// without the back-off (no try is resumed).
TEST_F(OnlineResumeTest, ARefusedConnectionFailsAtOnce) {
    Publish("cut");
    // The first start caches the index; the second finds the server gone.
    EXPECT_EQ(RunHeadlessSession(Options("cut"), {"catalogue wait", "expect mods 9"}), "");
    server.Stop();
    EXPECT_EQ(RunHeadlessSession(
                  Options("cut"),
                  Joined(ToTheInstallScreen,
                         {"download wait", "frames 2", "expect nolog dropped",
                          "expect text UniversalMessageView.messageText The add-on couldn't be "
                          "downloaded: the server can't be reached. Check your connection and "
                          "try again.",
                          "expect nofile addons/*"})),
              "");
}

}  // namespace
}  // namespace Larkspur::Testing
