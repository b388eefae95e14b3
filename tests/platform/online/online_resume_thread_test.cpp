// An online add-on's download cut in the middle by a real nginx going away, against the
// install screen: resumed with a range request to a verified file, started afresh by a server
// that ignores ranges, or given up after three tries with the message and no file. The
// transfer runs on the HTTP client's worker, so this runs under ThreadSanitizer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/platform/online/online_server_fixture.h"

namespace Larkspur::Testing {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

// 96 KB at 32 KB/s: about three seconds, so a cut at a fifth comes well before the end.
constexpr int AddonBytes = 96 * 1024;
constexpr std::string_view Locations = R"(
    location ^~ /cut/addons/ { limit_rate 32k; }
    location ^~ /norange/addons/ { limit_rate 32k; max_ranges 0; }
)";

// Each test stops its own nginx, so each has one.
class OnlineResumeTest : public OnlineServerFixture {
protected:
    static void SetUpTestSuite() {
        OnlineServerFixture::SetUpTestSuite();
        MakeDemo("demo", 1, AddonBytes);
    }
    void SetUp() override { server = std::make_unique<NginxServer>(Locations); }
    void TearDown() override { server.reset(); }

    // A start of the app on catalogue `name`, walked to the online mod's install screen until
    // its download has come a fifth.
    std::unique_ptr<HeadlessSession> StartInstall(const std::string& name) {
        Publish(name, "demo");
        auto session = std::make_unique<HeadlessSession>(Options(data, IndexUrl(name)));
        EXPECT_EQ(session->Run(Joined(
                      ToTheInstallScreen,
                      {"expect active /Canvas/Screens/Install/DownloadPage", "download reach 20"})),
                  "");
        return session;
    }

    // The status and body bytes of each request for catalogue `name`'s add-on.
    [[nodiscard]] static std::vector<std::string> AddonRequests(const std::string& name) {
        const std::string request = "/" + name + "/addons/" + ServedAddonName;
        std::vector<std::string> found;
        for (const std::string& line : server->Requests()) {
            if (const std::size_t at = line.find(request); at != std::string::npos) {
                found.push_back(line.substr(at + request.size() + 1));
            }
        }
        return found;
    }

    TempFolder data;
};

// The download waits on the app's clock between tries: `download wait` runs frames until
// the transfer has ended, so the back-off passes as virtual time.
const std::vector<std::string> Installed = {
    "download wait",
    "expect log demo_skyblock_0001.mcaddon dropped; it resumes in 500 ms",
    "expect inactive /Canvas/Screens/Install/DownloadPage",
    "expect file " + OnlineAddonPath,
    "click InstallScreenView.installModButton",
    "frames 2",
    "expect active InstallResultScreenView",
    "expect opened " + OnlineAddonPath};

TEST_F(OnlineResumeTest, ACutTransferResumesWithARangeToTheVerifiedFile) {
    const auto session = StartInstall("cut");
    server->Stop();
    server->Start();
    EXPECT_EQ(session->Run(Installed), "");
    EXPECT_EQ(TempFolder::Read(data.Path() / OnlineAddonPath),
              TempFolder::Read(Site("cut") / "addons" / ServedAddonName));
    // The answer after the cut sent only the rest (the stopped server logs no cut request).
    const auto requests = AddonRequests("cut");
    ASSERT_FALSE(requests.empty()) << testing::PrintToString(server->Requests());
    ASSERT_EQ(requests.back().substr(0, 4), "206 ");
    EXPECT_LT(std::stoul(requests.back().substr(4)), fs::file_size(data.Path() / OnlineAddonPath));
}

TEST_F(OnlineResumeTest, AServerThatIgnoresTheRangeStartsTheFileAfresh) {
    const auto session = StartInstall("norange");
    server->Stop();
    server->Start();
    EXPECT_EQ(session->Run(Installed), "");
    EXPECT_EQ(TempFolder::Read(data.Path() / OnlineAddonPath),
              TempFolder::Read(Site("norange") / "addons" / ServedAddonName));
    const auto requests = AddonRequests("norange");
    ASSERT_FALSE(requests.empty()) << testing::PrintToString(server->Requests());
    EXPECT_EQ(requests.back(),
              "200 " + std::to_string(fs::file_size(data.Path() / OnlineAddonPath)));
}

TEST_F(OnlineResumeTest, WhenEveryTryFailsTheUserIsToldWhyAndNoFileIsLeft) {
    const auto session = StartInstall("cut");
    server->Stop();  // and it stays down: each resume is refused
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
    Publish("cut", "demo");
    // The first start caches the index; the second finds the server gone.
    EXPECT_EQ(Start(data, IndexUrl("cut"), {"catalogue wait", "expect mods 9"}), "");
    server->Stop();
    EXPECT_EQ(Start(data, IndexUrl("cut"),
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
