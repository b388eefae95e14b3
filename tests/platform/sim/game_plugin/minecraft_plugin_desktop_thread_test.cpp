// The game bridge on the desktop backends: the desktop Java bridge and game plug-in, the
// libcurl HTTP client (packaged files and a server on 127.0.0.1) and the recording opener.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <sodium.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/mods/install_failure_message.h"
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
#include "tests/support/nginx_server.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Mods {
namespace {

using Engine::Testing::TempFolder;

// Made before the runtime and gone after it: the scene holds Java handles and the plug-in
// posts into the runtime's dispatcher, so the plug-in is stopped first (see the fixture).
Platform::CurlSettings WithCaFile(std::string caFile) {
    // Settings other than the CA file keep their defaults. The plain HTTP suites send an empty
    // path through here, and the TLS suite sends its server's CA file.
    Platform::CurlSettings settings;
    settings.caFile = std::move(caFile);
    return settings;
}

// The services the runtime is bound to, kept in a class of their own so that a test fixture can
// inherit them ahead of its runtime.
struct DesktopServices {
    // The HTTP client gets its file operations from `faults`, so a test that arms a fault there
    // makes the client's own file work fail. The data and assets folders named here are the ones
    // Addons() and Packaged() use.
    explicit DesktopServices(std::string caFile = {})
        : http(Platform::CurlHttpClient::Options{faults.Io(), WithCaFile(std::move(caFile))}),
          preferences(temp / "prefs.json", preferencesLog, durableFiles),
          environment{"com.example.larkspur", (temp / "data").string(),
                      (temp / "assets").string()} {
        // The preferences have a log of their own, and it stays off stderr so that it does not mix
        // with the test output.
        preferencesLog.SetEchoToStderr(false);
        java.Register<Platform::Sim::SimPlayerClass>();
    }

    // Members are built in this order, whatever order the constructor lists them in. The folder
    // and the faults must come before the client, and the log and the durable files before the
    // preferences that take them.
    TempFolder temp;
    Larkspur::Testing::FileFaults faults;
    Platform::CurlHttpClient http;
    Platform::RecordingFileOpener opener;
    Engine::Log preferencesLog;
    Engine::Testing::PlainDurableFiles durableFiles;
    Engine::Preferences preferences;
    Engine::AppEnvironment environment;
    // Declared last and so destroyed first, while the folder and the other services still exist.
    Platform::Sim::SimJavaBridge java;
};

// The order of the bases matters: DesktopServices is built before RuntimeFixture and destroyed
// after it, so the bound services outlive the runtime that refers to them.
class MinecraftPluginDesktopTest : protected DesktopServices,
                                   public Engine::Testing::RuntimeFixture {
protected:
    // Both bases are complete when `plugin` is initialised, so the dispatcher and the log it takes
    // from `runtime` already exist.
    explicit MinecraftPluginDesktopTest(std::string caFile = {})
        : DesktopServices(std::move(caFile)),
          plugin(java.Register<Platform::Sim::DesktopGamePlugin>(
              Platform::Sim::DesktopGamePluginSettings{temp / "downloads", true, {}},
              runtime.Dispatcher(), runtime.GetLog())) {
        // The bindings come before StartScene(), so the scene starts with the desktop services in
        // place.
        auto& services = runtime.Services();
        services.BindInstance<Engine::JavaBridge>(java);
        services.BindInstance<Engine::HttpClient>(http);
        services.BindInstance<Engine::FileOpener>(opener);
        services.BindInstance<Engine::Preferences>(preferences);
        services.BindInstance<Engine::AppEnvironment>(environment);
        // Waiting for the plug-in before dispatch makes the frame count exact: what it was working
        // on is finished before that frame's dispatch, however slow its thread is. Without the
        // wait, a test that expects a report after one frame would depend on timing.
        runtime.AddHook(Engine::FrameHook::BeforeDispatch, [this] { plugin.WaitUntilIdle(); });
        runtime.StartScene();
        // Both endings go into one list, so comparing it with a single "success" also shows that
        // no error came and that nothing was reported twice.
        Bridge().SetCallbacks(
            [this] { reports.push_back("success"); },
            [this](const std::string& message) { reports.push_back("error: " + message); });
    }
    // A destructor's body runs before members and bases are destroyed, so the plug-in's pending
    // work ends while the runtime and its dispatcher are still there to take its posts.
    ~MinecraftPluginDesktopTest() override { plugin.WaitUntilIdle(); }

    MinecraftPlugin& Bridge() { return MinecraftPlugin::Instance(runtime); }
    // Puts a file where the environment's assets path leads, as if it had shipped with the app. It
    // has to be called before the install that reads it.
    void Packaged(const std::string& name, const std::string& contents) {
        TempFolder::Write(temp / "assets" / "addons" / name, contents);
    }
    // The app's private add-on folder. Packaged copies and network downloads both end up here
    // before they are handed on.
    [[nodiscard]] std::filesystem::path Addons() const { return temp / "data" / "addons"; }
    // Runs frames until `done` holds; the HTTP worker runs in real time, so this is bounded in
    // real time, yielding between frames rather than sleeping.
    template <class Done>
    void FramesUntil(Done done) {
        // A steady clock keeps the limit right if the system time changes. The condition is tested
        // before the first frame, so no frame runs when it already holds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::yield();
        }
        // The condition is asked once more here, so `done` must be repeatable. A fatal assertion
        // leaves only this function and the caller runs on, which is why HandOn() has a fallback
        // value.
        ASSERT_TRUE(done());
    }

    // How handing an add-on on ended, as the bridge told it.
    struct HandOnOutcome {
        // Starts as false, so a hand-on that never tells its end counts as not handed on.
        bool handedOn = false;
        std::string failure;                     // its text, when not handed on
        std::optional<Engine::FileFault> fault;  // when the failure is a file's
    };
    // Starts a hand-on with `start(callback)` and runs frames until the bridge tells its end.
    template <class Start>
    HandOnOutcome HandOn(Start start) {
        std::optional<HandOnOutcome> told;
        // A null pointer means success. The text and the fault are copied out inside the callback,
        // so nothing refers to the exception after it returns.
        start([&told](const std::exception* failure) {
            HandOnOutcome outcome{failure == nullptr, failure ? failure->what() : "", {}};
            // A dynamic_cast of a null pointer gives null, so success needs no check of its own.
            // An exception of another type leaves `fault` empty.
            if (const auto* file = dynamic_cast<const Engine::FileError*>(failure)) {
                outcome.fault = file->Fault();
            }
            told = outcome;
        });
        FramesUntil([&told] { return told.has_value(); });
        // After a timeout `told` is still empty, and the default outcome lets the test go on to
        // its own checks without reading an empty optional.
        return told.value_or(HandOnOutcome{});
    }

    // Refers to the plug-in registered with `java`, which belongs to the first base and so
    // outlives this reference.
    Platform::Sim::DesktopGamePlugin& plugin;
    std::vector<std::string> reports;
};

// Follows a manual install through its two copies: from the packaged add-ons to the private
// folder, then through the plug-in to the downloads folder.
TEST_F(MinecraftPluginDesktopTest, AManualInstallReachesTheDownloadsFolderAndReportsNextFrame) {
    Packaged("ab_Castle.mcaddon", "castle add-on");
    Frames(1);
    const HandOnOutcome outcome = HandOn([this](auto done) {
        Bridge().AddModFromAppManually("ab_Castle.mcaddon", "Castle .mcaddon", done);
    });
    EXPECT_TRUE(outcome.handedOn) << outcome.failure;
    EXPECT_EQ(TempFolder::Read(Addons() / "ab_Castle.mcaddon"), "castle add-on")
        << "the copy is complete when it is handed on";
    // The end of the hand-on and the end of the install are separate events. The first has been
    // told by now, and the second needs one more frame.
    EXPECT_TRUE(reports.empty());
    Frames(1);
    EXPECT_EQ(reports, std::vector<std::string>{"success"});
    // The install was asked for as "Castle .mcaddon", and the file arrives without the space
    // before its extension.
    EXPECT_EQ(TempFolder::Read(temp / "downloads" / "Castle.mcaddon"), "castle add-on");
    ASSERT_EQ(plugin.ApplyModCalls().size(), 1u);
    // The authority is the application id given to the environment, "com.example.larkspur",
    // followed by ".provider".
    EXPECT_EQ(plugin.ApplyModCalls()[0].authority, "com.example.larkspur.provider");
}

// The automatic way goes through the file opener, which must get the full path of the private copy
// and not that of the packaged file.
TEST_F(MinecraftPluginDesktopTest, AnAutomaticInstallHandsTheCopyToTheOpener) {
    Packaged("tower.mcpack", "tower");
    const HandOnOutcome outcome =
        HandOn([this](auto done) { Bridge().AddModFromApp("tower.mcpack", done); });
    EXPECT_TRUE(outcome.handedOn) << outcome.failure;
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{(Addons() / "tower.mcpack").string()});
}

// A failed copy tells a clear error, hands nothing on, and leaves the earlier copy and no
// temporary file.
struct CopyFailure {
    std::string name;
    // A function and not a ready-made fault, because the parameters are created before any
    // fixture, and so before the `faults` object it arms.
    std::function<void(Larkspur::Testing::FileFaults&)> arm;
    // Part of the system's error text, looked for inside the longer message.
    std::string cause;
};

class FailedCopyTest : public MinecraftPluginDesktopTest,
                       public ::testing::WithParamInterface<CopyFailure> {};

TEST_P(FailedCopyTest, KeepsTheEarlierCopyAndHandsNothingOn) {
    // 3 << 20 is 3,145,728 bytes, enough that the copy takes more than one write. The SecondWrite
    // case would have nothing to fail with a tiny file.
    Packaged("m.mcaddon", std::string(3 << 20, 'n'));
    TempFolder::Write(Addons() / "m.mcaddon", "earlier");
    GetParam().arm(faults);
    const HandOnOutcome outcome =
        HandOn([this](auto done) { Bridge().AddModFromAppManually("m.mcaddon", "m", done); });
    EXPECT_FALSE(outcome.handedOn);
    EXPECT_NE(outcome.failure.find("Could not copy the packaged add-on m.mcaddon"),
              std::string::npos);
    EXPECT_NE(outcome.failure.find(GetParam().cause), std::string::npos) << outcome.failure;
    // The exact list of names also shows that no temporary file was left beside the earlier copy.
    EXPECT_EQ(TempFolder::Names(Addons()), std::vector<std::string>{"m.mcaddon"});
    EXPECT_EQ(TempFolder::Read(Addons() / "m.mcaddon"), "earlier");
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

// The cases stop the copy at its first write, partway through the data, and at the final rename
// when the new contents are already written. The last argument names each case, and googletest
// needs those names to be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedCopyTest,
    ::testing::Values(
        CopyFailure{"FirstWrite", [](auto& f) { f.FailWrite(1, ENOSPC); }, "No space left"},
        CopyFailure{"SecondWrite", [](auto& f) { f.FailWrite(2, ENOSPC); }, "No space left"},
        CopyFailure{"Rename", [](auto& f) { f.FailNextRename(EACCES); }, "Permission denied"}),
    [](const ::testing::TestParamInfo<CopyFailure>& param) { return param.param.name; });

// Tries both ways of installing. Each has its own receiver, the plug-in or the opener, so both are
// checked for silence.
TEST_F(MinecraftPluginDesktopTest, AMissingPackagedFileHandsNothingOn) {
    EXPECT_FALSE(HandOn([this](auto done) {
                     Bridge().AddModFromAppManually("missing.mcaddon", "x", done);
                 }).handedOn);
    EXPECT_FALSE(
        HandOn([this](auto done) { Bridge().AddModFromApp("missing.mcaddon", done); }).handedOn);
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(opener.Opened().empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

// The private copy as the install sees it: every file step fails in turn with each error;
// the copy tells a FileError whose fault is the one the user is told about, the earlier copy
// stays (or the whole new one is there), and the plug-in gets nothing unless it succeeded.
TEST_F(MinecraftPluginDesktopTest, AFaultAtAnyStepOfThePrivateCopyTellsWhatTheUserIsTold) {
    Packaged("m.mcaddon", "new");
    // Counts successes over all rounds, because the plug-in's list of calls also keeps growing
    // through the whole test.
    std::size_t handedOn = 0;
    for (const int error : {EACCES, ENOSPC, EIO}) {
        // Fails the first file operation, then the second, and so on, until a round ends without
        // the fault being reached. If a copy took five operations, rounds 1 to 5 would each hit
        // one and round 6 would run undisturbed and end the loop.
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a copy that never ends";
            // Written anew each round, since the round before may have left "new" in its place.
            TempFolder::Write(Addons() / "m.mcaddon", "earlier");
            faults.FailOperation(nth, error);
            const HandOnOutcome outcome = HandOn(
                [this](auto done) { Bridge().AddModFromAppManually("m.mcaddon", "m", done); });
            if (!outcome.handedOn) {
                // Checked only for failed hand-ons: a fault in a step the copy can do without may
                // still end in success.
                EXPECT_EQ(outcome.fault, Engine::FileFaultOf(error)) << outcome.failure;
                EXPECT_NE(outcome.failure.find("m.mcaddon"), std::string::npos);
            }
            const bool reached = faults.OperationFailed();
            const std::string now = TempFolder::Read(Addons() / "m.mcaddon");
            // Success requires the new contents. A failure may leave either version, since a step
            // can fail after the new file is already in place, but a mixture or a cut-off file is
            // wrong in both cases.
            EXPECT_TRUE(outcome.handedOn ? now == "new" : now == "earlier" || now == "new") << nth;
            handedOn += outcome.handedOn ? 1 : 0;
            EXPECT_EQ(plugin.ApplyModCalls().size(), handedOn);
            EXPECT_EQ(TempFolder::Names(Addons()), std::vector<std::string>{"m.mcaddon"});
            // Leaves the loop only after the undisturbed round has passed the same checks as the
            // others.
            if (!reached) {
                break;
            }
        }
    }
}

class NetworkTest : public MinecraftPluginDesktopTest {
protected:
    // The listeners are added before any test body runs, so they also catch a progress event
    // raised inside the call that starts a download.
    NetworkTest() {
        Bridge().OnDownloadCompleted.AddListener([this](bool ok) { completed.push_back(ok); });
        Bridge().OnDownloadProgress.AddListener([this](float p) { progress.push_back(p); });
    }
    Larkspur::Testing::LocalHttpServer server;
    // A list and not a flag, so that a second completion event would show up in the comparison.
    std::vector<bool> completed;
    std::vector<float> progress;
};

TEST_F(NetworkTest, ADownloadIsAppliedWithAnEmptySaveNameAndRemembered) {
    server.Serve("/net.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Ok("from the net"));
    Bridge().AddModFromNetwork(server.Url("/net.mcaddon"), "net.mcaddon");
    // Waits for the install's report and not for the completed event, because the checks below
    // also need the plug-in to have finished.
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
    // Waits for the completed event, since a failed download hands nothing to the plug-in and so
    // brings no install report to wait for.
    FramesUntil([&] { return !completed.empty(); });
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
    // Asks for the key itself, which tells a name that was not stored from one stored as empty
    // text.
    EXPECT_FALSE(preferences.HasKey("lastModName"));
}

// One route sends a whole answer with a bad status, the other breaks off a 50,000-byte body. A
// refusal and an incomplete transfer must both count as failed.
INSTANTIATE_TEST_SUITE_P(
    Routes, FailedDownloadTest,
    ::testing::Values(BadDownload{"NotFound",
                                  Larkspur::Testing::LocalHttpServer::Route::WithStatus(404, "no")},
                      BadDownload{"Dropped", Larkspur::Testing::LocalHttpServer::Route::Dropped(
                                                 std::string(50000, 'd'), 1000)}),
    [](const ::testing::TestParamInfo<BadDownload>& param) { return param.param.name; });

TEST_F(NetworkTest, ASlowBodyGivesProgressEventsTenthsOfASecondApart) {
    // The gate is shared between the test and the route. Until it opens the body cannot be
    // completed, so the download is sure to be running while the frames are counted.
    auto gate = std::make_shared<Larkspur::Testing::Gate>();
    server.Serve("/slow.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Held(
                                      std::string(100000, 's'), gate, 40000));
    const std::int64_t start = Frame();
    Bridge().AddModFromNetwork(server.Url("/slow.mcaddon"), "slow.mcaddon");
    // No frame has run since the call, so this event was raised inside AddModFromNetwork() itself.
    EXPECT_EQ(progress.size(), 1u) << "the first event comes in the step that sends";
    Frames(30);
    // The first event plus 30 / 6 = 5 more makes 6. The count depends on frames and not on how
    // fast the server sends.
    EXPECT_EQ(progress.size(), 6u) << "then one every 0.1 s (6 frames)";
    (void)start;
    gate->Open();
    FramesUntil([&] { return !completed.empty(); });
    EXPECT_EQ(completed, std::vector<bool>{true});
    // Equal neighbours are allowed, because events keep coming while the held body adds no bytes.
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
}

TEST_F(NetworkTest, ADownloadThatCannotBeWrittenIsRaisedAndLeavesNoFile) {
    server.Serve("/full.mcaddon", Larkspur::Testing::LocalHttpServer::Route::Ok("full"));
    faults.FailWritesFrom(1, ENOSPC);
    Bridge().AddModFromNetwork(server.Url("/full.mcaddon"), "full.mcaddon");
    // This way of downloading raises a write error instead of raising a completed event, so the
    // captured log is the only sign to wait for.
    FramesUntil([&] { return capture.Contains(Engine::LogLevel::Error, "No space left"); });
    EXPECT_TRUE(completed.empty());
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_TRUE(plugin.ApplyModCalls().empty());
}

// An online add-on's checked download against a real nginx over TLS: one server for the
// suite, a throttled place for transfers that must still be running, and one that fails.
constexpr std::string_view OnlineLocations = R"(
    location ^~ /slow/ { limit_rate 16k; }
    location = /e500/a.mcaddon { return 500; }
)";

class OnlineDownloadTest : public MinecraftPluginDesktopTest {
protected:
    // Runs once before the first fixture of a suite is built. The derived parameterised suite
    // inherits it and gets a new server, after the suite before it has released its own.
    static void SetUpTestSuite() {
        server = std::make_unique<Larkspur::Testing::NginxServer>(OnlineLocations);
        // Puts the same body at /a.mcaddon and /slow/a.mcaddon, so one check fits both. The
        // failing place needs no file, as nginx answers it from its configuration.
        for (const char* place : {"", "slow/"}) {
            TempFolder::Write(server->Site() / (std::string(place) + "a.mcaddon"), Body());
        }
    }
    static void TearDownTestSuite() { server.reset(); }

    // Reads the shared server, so it relies on the suite's set-up having run. The server's CA file
    // goes down to the HTTP client, which needs it to accept the TLS certificate.
    OnlineDownloadTest() : MinecraftPluginDesktopTest(server->CaFile().string()) {
        Bridge().OnDownloadProgress.AddListener([this](float p) { progress.push_back(p); });
        Bridge().OnDownloadCompleted.AddListener([this](bool ok) { completed.push_back(ok); });
    }

    // 40 KB: quick at full speed, about 2.5 s through the throttled place.
    static std::string Body() {
        std::string body(40 * 1024, '\0');
        for (std::size_t i = 0; i < body.size(); ++i) {
            // Gives 0, 7, 14 and so on, wrapping at i = 36, where 252 % 251 is 1. The pattern
            // repeats every 251 bytes, which does not line up with power-of-two blocks, so a lost
            // or swapped block changes the contents.
            body[i] = static_cast<char>(i * 7 % 251);
        }
        return body;
    }
    // States the size and SHA-256 of the given bytes, which need not be those the server sends.
    // The mismatch cases rely on that.
    static DownloadCheck CheckOf(const std::string& bytes) {
        DownloadCheck check{bytes.size(), {}};
        crypto_hash_sha256(check.sha256.data(),
                           reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        return check;
    }
    // The default check describes exactly what the server holds. The file name is the same for any
    // address, so a second call in one test asks for a file that may already be there.
    void Download(const std::string& url, const DownloadCheck& check = CheckOf(Body())) {
        Bridge().DownloadMod(
            url, "online-a.mcaddon", check,
            [this](const DownloadOutcome& outcome) { outcomes.push_back(outcome); });
    }

    // Static because the suite shares it; `inline` allows the definition to stand inside the
    // class.
    static inline std::unique_ptr<Larkspur::Testing::NginxServer> server;
    std::vector<float> progress;
    std::vector<bool> completed;
    std::vector<DownloadOutcome> outcomes;
};

TEST_F(OnlineDownloadTest, AVerifiedDownloadGetsItsNameAndIsNotTakenTwice) {
    Download(server->Url("/a.mcaddon"));
    FramesUntil([&] { return !outcomes.empty(); });
    ASSERT_TRUE(outcomes[0].Written()) << outcomes[0].error;
    EXPECT_EQ(TempFolder::Read(Addons() / "online-a.mcaddon"), Body());
    // A single entry shows that the finished download carries its final name and that no partial
    // file remains.
    EXPECT_EQ(TempFolder::Names(Addons()), std::vector<std::string>{"online-a.mcaddon"});
    EXPECT_EQ(preferences.GetString("lastModName"), "online-a.mcaddon");
    EXPECT_EQ(completed, std::vector<bool>{true});
    // Both ways hand on the downloaded file; nothing is copied from the packaged add-ons.
    Bridge().AddDownloadedMod("online-a.mcaddon");
    // Checked without running a frame: the opener has the file by the time the call returns.
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{(Addons() / "online-a.mcaddon").string()});
    Bridge().AddDownloadedModManually("online-a.mcaddon", "A .mcaddon");
    FramesUntil([&] { return !reports.empty(); });
    EXPECT_EQ(reports, std::vector<std::string>{"success"});
    EXPECT_EQ(TempFolder::Read(temp / "downloads" / "A.mcaddon"), Body());

    // A second download of the same verified file asks the server nothing: it reports at
    // once, even with the server's file gone.
    Download(server->Url("/gone.mcaddon"));
    // No frame has run since Download(), so the outcome was told inside the call. The address
    // names a file the server does not have, so a real request would have failed.
    ASSERT_EQ(outcomes.size(), 2u);
    EXPECT_TRUE(outcomes[1].Written());
    // Still one: the second download tells its outcome but raises no completed event.
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(OnlineDownloadTest, AThrottledDownloadsProgressRisesToOne) {
    Download(server->Url("/slow/a.mcaddon"));
    FramesUntil([&] { return !outcomes.empty(); });
    ASSERT_TRUE(outcomes[0].Written()) << outcomes[0].error;
    // About 2.5 s at one event every 0.1 s would give some 25 events; asking for 3 leaves room for
    // a server that sends in bursts.
    ASSERT_GE(progress.size(), 3u) << "the transfer takes seconds: events every 0.1 s";
    for (std::size_t i = 1; i < progress.size(); ++i) {
        EXPECT_GE(progress[i], progress[i - 1]);
    }
    // Together with the last value, this shows that progress is a fraction that starts low and
    // ends at exactly 1.
    EXPECT_LT(progress.front(), 0.5f);
    EXPECT_EQ(progress.back(), 1.0f);
}

TEST_F(OnlineDownloadTest, CancellingLeavesNoFileAndNoReport) {
    Download(server->Url("/slow/a.mcaddon"));
    // Waits until some bytes have arrived, so the cancel meets a transfer in progress and not one
    // that has yet to begin.
    FramesUntil([&] { return !progress.empty() && progress.back() > 0.0f; });
    Bridge().CancelDownload();
    // Checked before another frame runs, so CancelDownload() itself must have removed the partial
    // file.
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    // 12 frames are 0.2 s, two progress intervals, which gives a late report the chance to show
    // itself.
    Frames(12);
    EXPECT_TRUE(outcomes.empty());
    EXPECT_TRUE(completed.empty());
    EXPECT_FALSE(preferences.HasKey("lastModName"));
}

struct FailedOnline {
    std::string name;
    std::string path;  // on the server; empty: a port nothing listens on
    // What the index states, when not the served file's own size and hash.
    std::string stated;
    // A view is enough, since the keys are string literals and last as long as the program.
    std::string_view key;
};

class FailedOnlineDownloadTest : public OnlineDownloadTest,
                                 public ::testing::WithParamInterface<FailedOnline> {};

TEST_P(FailedOnlineDownloadTest, ReportsItsCauseAndLeavesNoFile) {
    const FailedOnline& c = GetParam();
    // With an empty path the address uses a free local port, so the connection is refused before
    // any TLS or HTTP exchange.
    const std::string url =
        c.path.empty()
            ? "https://127.0.0.1:" + std::to_string(Larkspur::Testing::NginxServer::FreePort()) +
                  "/a.mcaddon"
            : server->Url(c.path);
    // `stated` holds sample contents, not a size or a hash: the check is worked out from them as
    // if they were the file the index describes.
    Download(url, CheckOf(c.stated.empty() ? Body() : c.stated));
    FramesUntil([&] { return !outcomes.empty(); });
    EXPECT_FALSE(outcomes[0].Written());
    // Goes through the same lookup as the message shown to the user, so the case covers both the
    // stored result and the text chosen for it.
    EXPECT_EQ(DownloadFailureMessageKey(outcomes[0].result, outcomes[0].errorNumber), c.key)
        << outcomes[0].error;
    EXPECT_EQ(completed, std::vector<bool>{false});
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
    EXPECT_FALSE(preferences.HasKey("lastModName"));
}

// Five causes lead to three messages. The 404 for a file the site does not have and the configured
// 500 share one, as do the wrong hash and the wrong length, 40,960 bytes sent against 1,000
// stated.
INSTANTIATE_TEST_SUITE_P(
    Causes, FailedOnlineDownloadTest,
    ::testing::Values(FailedOnline{"Refused", "", "", "msg_download_no_connection"},
                      FailedOnline{"NotFound", "/none.mcaddon", "", "msg_download_server_error"},
                      FailedOnline{"ServerError", "/e500/a.mcaddon", "",
                                   "msg_download_server_error"},
                      // The same size, another byte: only the hash tells.
                      FailedOnline{"HashMismatch", "/a.mcaddon", std::string(40 * 1024, 'x'),
                                   "msg_download_mismatch"},
                      // The index states fewer bytes than the server sends: never more are taken.
                      FailedOnline{"LongerThanStated", "/a.mcaddon", std::string(1000, 'x'),
                                   "msg_download_mismatch"}),
    [](const ::testing::TestParamInfo<FailedOnline>& param) { return param.param.name; });

TEST_F(OnlineDownloadTest, AFullDiskIsToldApartAndLeavesNoFile) {
    // Writes fail from the first one on, so trying again cannot succeed. Unlike
    // AddModFromNetwork(), DownloadMod() tells this through its outcome, whose error number lets
    // the lookup pick the message about space.
    faults.FailWritesFrom(1, ENOSPC);
    Download(server->Url("/a.mcaddon"));
    FramesUntil([&] { return !outcomes.empty(); });
    EXPECT_EQ(DownloadFailureMessageKey(outcomes[0].result, outcomes[0].errorNumber),
              "msg_download_no_space")
        << outcomes[0].error;
    EXPECT_TRUE(TempFolder::Names(Addons()).empty());
}

}  // namespace
}  // namespace Larkspur::Mods
