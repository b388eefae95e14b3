// The game bridge on the desktop backends: the desktop Java bridge and game plug-in, the
// libcurl HTTP client (packaged files and a server on 127.0.0.1) and the recording opener.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/mods/minecraft_plugin.h"
#include "engine/files/file_error.h"
#include "engine/prefs/preferences.h"
#include "engine/services/app_environment.h"
#include "platform/console/recording_openers.h"
#include "platform/net/curl_http_client.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "platform/sim/java/sim_java_bridge.h"
#include "platform/sim/java/sim_player_class.h"
#include "tests/support/file_faults.h"
#include "tests/support/local_http_server.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Mods {
namespace {

using Engine::Testing::TempFolder;

// Made before the runtime and gone after it: the scene holds Java handles and the plug-in
// posts into the runtime's dispatcher, so the plug-in is stopped first (see the fixture).
struct DesktopServices {
    DesktopServices()
        : http(Platform::CurlHttpClient::Options{faults.Io(), {}}),
          preferences(temp / "prefs.json", preferencesLog, durableFiles),
          environment{"com.example.larkspur", (temp / "data").string(),
                      (temp / "assets").string()} {
        preferencesLog.SetEchoToStderr(false);
        java.Register<Platform::Sim::SimPlayerClass>();
    }

    TempFolder temp;
    Larkspur::Testing::FileFaults faults;
    Platform::CurlHttpClient http;
    Platform::RecordingFileOpener opener;
    Engine::Log preferencesLog;
    Engine::Testing::PlainDurableFiles durableFiles;
    Engine::Preferences preferences;
    Engine::AppEnvironment environment;
    Platform::Sim::SimJavaBridge java;
};

class MinecraftPluginDesktopTest : protected DesktopServices,
                                   public Engine::Testing::RuntimeFixture {
protected:
    MinecraftPluginDesktopTest()
        : plugin(java.Register<Platform::Sim::DesktopGamePlugin>(
              Platform::Sim::DesktopGamePluginSettings{temp / "downloads", true, {}},
              runtime.Dispatcher(), runtime.GetLog())) {
        auto& services = runtime.Services();
        services.BindInstance<Engine::JavaBridge>(java);
        services.BindInstance<Engine::HttpClient>(http);
        services.BindInstance<Engine::FileOpener>(opener);
        services.BindInstance<Engine::Preferences>(preferences);
        services.BindInstance<Engine::AppEnvironment>(environment);
        runtime.AddHook(Engine::FrameHook::BeforeDispatch, [this] { plugin.WaitUntilIdle(); });
        runtime.StartScene();
        Bridge().SetCallbacks(
            [this] { reports.push_back("success"); },
            [this](const std::string& message) { reports.push_back("error: " + message); });
    }
    ~MinecraftPluginDesktopTest() override { plugin.WaitUntilIdle(); }

    MinecraftPlugin& Bridge() { return MinecraftPlugin::Instance(runtime); }
    void Packaged(const std::string& name, const std::string& contents) {
        TempFolder::Write(temp / "assets" / "addons" / name, contents);
    }
    [[nodiscard]] std::filesystem::path Addons() const { return temp / "data" / "addons"; }
    // Runs frames until `done` holds; the HTTP worker runs in real time, so this is bounded in
    // real time, yielding between frames rather than sleeping.
    template <class Done>
    void FramesUntil(Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::yield();
        }
        ASSERT_TRUE(done());
    }

    Platform::Sim::DesktopGamePlugin& plugin;
    std::vector<std::string> reports;
};

TEST_F(MinecraftPluginDesktopTest, AManualInstallReachesTheDownloadsFolderAndReportsNextFrame) {
    Packaged("ab_Castle.mcaddon", "castle add-on");
    Frames(1);
    Bridge().AddModFromAppManually("ab_Castle.mcaddon", "Castle .mcaddon");
    EXPECT_EQ(TempFolder::Read(Addons() / "ab_Castle.mcaddon"), "castle add-on")
        << "the copy is complete when the call returns";
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_EQ(reports, std::vector<std::string>{"success"});
    EXPECT_EQ(TempFolder::Read(temp / "downloads" / "Castle.mcaddon"), "castle add-on");
    ASSERT_EQ(plugin.ApplyModCalls().size(), 1u);
    EXPECT_EQ(plugin.ApplyModCalls()[0].authority, "com.example.larkspur.provider");
}

TEST_F(MinecraftPluginDesktopTest, AnAutomaticInstallHandsTheCopyToTheOpener) {
    Packaged("tower.mcpack", "tower");
    Bridge().AddModFromApp("tower.mcpack");
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{(Addons() / "tower.mcpack").string()});
}

// A failed copy raises a clear error, hands nothing on, and leaves the earlier copy and no
// temporary file.
struct CopyFailure {
    std::string name;
    std::function<void(Larkspur::Testing::FileFaults&)> arm;
    std::string cause;
};

class FailedCopyTest : public MinecraftPluginDesktopTest,
                       public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(FailedCopyTest, KeepsTheEarlierCopyAndHandsNothingOn) {
    Packaged("m.mcaddon", std::string(3 << 20, 'n'));
    TempFolder::Write(Addons() / "m.mcaddon", "earlier");
    GetParam().arm(faults);
    try {
        Bridge().AddModFromAppManually("m.mcaddon", "m");
        ADD_FAILURE() << "expected the copy to raise";
    } catch (const std::runtime_error& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("Could not copy the packaged add-on m.mcaddon"), std::string::npos);
        EXPECT_NE(what.find(GetParam().cause), std::string::npos) << what;
    }
    EXPECT_EQ(TempFolder::Names(Addons()), std::vector<std::string>{"m.mcaddon"});
    EXPECT_EQ(TempFolder::Read(Addons() / "m.mcaddon"), "earlier");
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, FailedCopyTest,
    ::testing::Values(
        CopyFailure{"FirstWrite", [](auto& f) { f.FailWrite(1, ENOSPC); }, "No space left"},
        CopyFailure{"SecondWrite", [](auto& f) { f.FailWrite(2, ENOSPC); }, "No space left"},
        CopyFailure{"Rename", [](auto& f) { f.FailNextRename(EACCES); }, "Permission denied"}),
    [](const ::testing::TestParamInfo<CopyFailure>& param) { return param.param.name; });

TEST_F(MinecraftPluginDesktopTest, AMissingPackagedFileRaisesAndHandsNothingOn) {
    EXPECT_THROW(Bridge().AddModFromAppManually("missing.mcaddon", "x"), std::runtime_error);
    EXPECT_THROW(Bridge().AddModFromApp("missing.mcaddon"), std::runtime_error);
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

// The private copy as the install sees it: every file step fails in turn with each error;
// the copy raises a FileError whose fault is the one the user is told about, the earlier copy
// stays (or the whole new one is there), and the plug-in gets nothing unless it succeeded.
TEST_F(MinecraftPluginDesktopTest, AFaultAtAnyStepOfThePrivateCopyRaisesWhatTheUserIsTold) {
    Packaged("m.mcaddon", "new");
    std::size_t handedOn = 0;
    for (const int error : {EACCES, ENOSPC, EIO}) {
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a copy that never ends";
            TempFolder::Write(Addons() / "m.mcaddon", "earlier");
            faults.FailOperation(nth, error);
            bool copied = true;
            try {
                Bridge().AddModFromAppManually("m.mcaddon", "m");
            } catch (const Engine::FileError& e) {
                copied = false;
                EXPECT_EQ(e.Fault(), Engine::FileFaultOf(error)) << e.what();
                EXPECT_NE(std::string(e.what()).find("m.mcaddon"), std::string::npos);
            }
            const bool reached = faults.OperationFailed();
            const std::string now = TempFolder::Read(Addons() / "m.mcaddon");
            EXPECT_TRUE(copied ? now == "new" : now == "earlier" || now == "new") << nth;
            handedOn += copied ? 1 : 0;
            EXPECT_EQ(plugin.ApplyModCalls().size(), handedOn);
            EXPECT_EQ(TempFolder::Names(Addons()), std::vector<std::string>{"m.mcaddon"});
            if (!reached) {
                break;
            }
        }
    }
}

class NetworkTest : public MinecraftPluginDesktopTest {
protected:
    NetworkTest() {
        Bridge().OnDownloadCompleted.AddListener([this](bool ok) { completed.push_back(ok); });
        Bridge().OnDownloadProgress.AddListener([this](float p) { progress.push_back(p); });
    }
    Larkspur::Testing::LocalHttpServer server;
    std::vector<bool> completed;
    std::vector<float> progress;
};

TEST_F(NetworkTest, ADownloadIsAppliedWithAnEmptySaveNameAndRemembered) {
    server.Serve("/net.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Ok("from the net"));
    Bridge().AddModFromNetwork(server.Url("/net.mcaddon"), "net.mcaddon");
    FramesUntil([&] { return !reports.empty(); });
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_EQ(reports, std::vector<std::string>{"success"});
    EXPECT_EQ(preferences.GetString("lastModName"), "net.mcaddon");
    EXPECT_EQ(TempFolder::Read(temp / "downloads" / "net.mcaddon"), "from the net");
    EXPECT_EQ(plugin.ApplyModCalls()[0].saveName, "");
}

struct BadDownload {
    std::string name;
    Larkspur::Testing::LocalHttpServer::Route route;
};

class FailedDownloadTest : public NetworkTest, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(FailedDownloadTest, ReportsFalseAndLeavesNoFile) {
    server.Serve("/bad.mcaddon", GetParam().route);
    Bridge().AddModFromNetwork(server.Url("/bad.mcaddon"), "bad.mcaddon");
    FramesUntil([&] { return !completed.empty(); });
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
    EXPECT_FALSE(preferences.HasKey("lastModName"));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, FailedDownloadTest,
    ::testing::Values(BadDownload{"NotFound",
                                  Larkspur::Testing::LocalHttpServer::Route::WithStatus(404, "no")},
                      BadDownload{"Dropped", Larkspur::Testing::LocalHttpServer::Route::Dropped(
                                                 std::string(50000, 'd'), 1000)}),
    [](const ::testing::TestParamInfo<BadDownload>& param) { return param.param.name; });

TEST_F(NetworkTest, ASlowBodyGivesProgressEventsTenthsOfASecondApart) {
    auto gate = std::make_shared<Larkspur::Testing::Gate>();
    server.Serve("/slow.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Held(
                                      std::string(100000, 's'), gate, 40000));
    const std::int64_t start = Frame();
    Bridge().AddModFromNetwork(server.Url("/slow.mcaddon"), "slow.mcaddon");
    EXPECT_EQ(progress.size(), 1u) << "the first event comes in the step that sends";
    Frames(30);
    EXPECT_EQ(progress.size(), 6u) << "then one every 0.1 s (6 frames)";
    (void)start;
    gate->Open();
    FramesUntil([&] { return !completed.empty(); });
    EXPECT_EQ(completed, std::vector<bool>{true});
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
}

TEST_F(NetworkTest, ADownloadThatCannotBeWrittenIsRaisedAndLeavesNoFile) {
    server.Serve("/full.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Ok("full"));
    faults.FailWritesFrom(1, ENOSPC);
    Bridge().AddModFromNetwork(server.Url("/full.mcaddon"), "full.mcaddon");
    FramesUntil([&] { return capture.Contains(Engine::LogLevel::Error, "No space left"); });
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

}  // namespace
}  // namespace Larkspur::Mods
