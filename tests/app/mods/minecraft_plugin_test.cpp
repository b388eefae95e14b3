/*
 * Exercises the bridge between the app and the Java plug-in that installs add-ons, with fakes for
 * Java, HTTP and file opening. An add-on reaches the private "addons" folder either as a copy of a
 * packaged file or as a download, and is then handed on to the plug-in's ApplyMod or to the file
 * opener. A copy reports its end through the dispatcher in a later frame, while a download is
 * polled every tenth of a second. The bridge is made on first use, so a fake that should affect
 * its set-up must be prepared before the first call of Bridge().
 */
#include "app/mods/minecraft_plugin.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/mods/re_vevuzi_callback.h"
#include "engine/prefs/preferences.h"
#include "engine/services/app_environment.h"
#include "engine/services/file_opener.h"
#include "tests/support/fake_http_client.h"
#include "tests/support/fake_java_bridge.h"
#include "tests/support/param_names.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Mods {
namespace {

using Engine::Testing::TempFolder;
using Strings = std::vector<std::string>;

// Stands in for the system's file opening: it notes what it was asked to open and returns a fixed
// answer.
class RecordingOpener final : public Engine::FileOpener {
public:
    Engine::OpenFileResult OpenFile(const Engine::JavaObject* activity,
                                    std::string_view path) override {
        opened.emplace_back(path);
        // Noted during the call, because the bridge releases the activity handle afterwards and a
        // kept pointer could no longer be asked.
        withActivity.push_back(activity != nullptr && !activity->IsNull());
        return answer;
    }
    Engine::OpenFileResult answer = Engine::OpenFileResult::Opened;
    Strings opened;
    std::vector<bool> withActivity;
};

// The outside services outlive the runtime, whose scene holds Java handles until it goes.
struct PluginServices {
    PluginServices()
        : preferences(temp / "prefs.json", preferencesLog, durableFiles),
          environment{"com.example.larkspur", (temp / "data").string(),
                      (temp / "assets").string()} {
        preferencesLog.SetEchoToStderr(false);
    }

    // Members are built in the order of their declaration, and preferences and environment take
    // paths from this folder. For the same reason the log and the file layer stand before the
    // preferences that use them.
    TempFolder temp;
    Engine::Testing::FakeJavaBridge java;
    Engine::Testing::FakeHttpClient http;
    RecordingOpener opener;
    Engine::Log preferencesLog;
    Engine::Testing::PlainDurableFiles durableFiles;
    Engine::Preferences preferences;
    Engine::AppEnvironment environment;
};

// PluginServices is the first base, so it is built before the runtime and destroyed after it.
class MinecraftPluginTest : protected PluginServices, public Engine::Testing::RuntimeFixture {
protected:
    MinecraftPluginTest() {
        java.classes.insert(std::string(MinecraftPlugin::PluginClassName));
        java.boolResults["IsMcpeInstalled"] = true;
        // The services are bound before the scene starts and before the first Bridge(), so the
        // bridge finds the fakes when it is made. They are bound by reference and stay owned by
        // the base class.
        auto& services = runtime.Services();
        services.BindInstance<Engine::JavaBridge>(java);
        services.BindInstance<Engine::HttpClient>(http);
        services.BindInstance<Engine::FileOpener>(opener);
        services.BindInstance<Engine::Preferences>(preferences);
        services.BindInstance<Engine::AppEnvironment>(environment);
        runtime.StartScene();
    }

    // Goes through Instance each time, so the first call in a test creates the bridge and later
    // ones find it again. After the bridge is destroyed this throws.
    MinecraftPlugin& Bridge() { return MinecraftPlugin::Instance(runtime); }
    // Publishes the contents under the address the bridge asks for when it copies a packaged file.
    // A second call with the same name replaces them.
    std::string Packaged(const std::string& name, const std::string& contents) {
        const std::string url = environment.assetsPath.string() + "/addons/" + name;
        http.files[url] = contents;
        return url;
    }
    // The place of an add-on in the private folder, for copies and downloads alike.
    std::string Copy(const std::string& name) const {
        return environment.persistentDataPath.string() + "/addons/" + name;
    }
    // The third argument of ApplyMod: for this environment "com.example.larkspur.provider".
    std::string Authority() const { return environment.appIdentifier + ".provider"; }
};

TEST_F(MinecraftPluginTest, TheFirstUseMakesOneBridgeOnItsOwnObjectAndInitsThePluginOnce) {
    MinecraftPlugin& first = Bridge();
    MinecraftPlugin& second = Bridge();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(first.Object().Name(), "AddonInstaller");
    EXPECT_EQ(first.Object().Parent(), &runtime.Root());
    EXPECT_EQ(java.constructed, 1);
    ASSERT_EQ(java.CallsOf("Init").size(), 1u);
    EXPECT_EQ(java.CallsOf("Init")[0].className, MinecraftPlugin::PluginClassName);
    EXPECT_EQ(java.CallsOf("Init")[0].arguments, Strings{"<Activity>"});
    // The activity passed to Init has been released by now; the one live reference is the plug-in
    // object.
    EXPECT_EQ(java.LiveRefCount(), 1u) << "only the plug-in object is kept";
    EXPECT_EQ(first.AddonsPath(), environment.persistentDataPath.string() + "/addons/");
    EXPECT_FALSE(std::filesystem::exists(first.AddonsPath())) << "the folder is made on use";
}

TEST_F(MinecraftPluginTest, AfterTheBridgeIsDestroyedNoNewOneIsMade) {
    Bridge().Object().Destroy();
    // The destruction takes effect within this frame.
    Frames(1);
    EXPECT_TRUE(MinecraftPlugin::IsDestroying(runtime));
    // A late caller gets an exception, so that shutting down cannot bring up a second bridge and a
    // second plug-in object.
    EXPECT_THROW((void)Bridge(), std::logic_error);
    EXPECT_EQ(runtime.Root().FindChild("AddonInstaller"), nullptr);
    EXPECT_EQ(java.constructed, 1);
    EXPECT_EQ(java.LiveRefCount(), 0u);
}

// A failing constructor or "Init" is raised out of the set-up (the engine logs it) after both
// Java handles are released; the bridge exists, and its later plug-in calls fail in turn.
class FailingSetUpTest : public MinecraftPluginTest,
                         public ::testing::WithParamInterface<std::string> {};

TEST_P(FailingSetUpTest, ReleasesTheHandlesAndLeavesABridgeWhoseCallsFail) {
    // The set-up runs inside the first Bridge(), so the failure has to be planned before it.
    java.failing.insert(GetParam());
    MinecraftPlugin& bridge = Bridge();
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "failed"));
    const bool constructed = GetParam().starts_with("new ");
    // A failed constructor leaves no plug-in object, so no handle lives. If Init fails, the object
    // already exists and is kept, which leaves one, and the activity is released in both cases.
    EXPECT_EQ(java.LiveRefCount(), constructed ? 0u : 1u);
    // The failed set-up is not tried again with a new bridge; the same one is returned.
    EXPECT_EQ(&Bridge(), &bridge);
    // Without a plug-in object the query throws. After a failed Init the object is there, so this
    // check does not apply.
    if (constructed) {
        EXPECT_THROW((void)bridge.CheckMcpeInstalled(), Engine::JavaException);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, FailingSetUpTest,
                         ::testing::Values("new com.mcpe.revevuzi.PluginMinecraft",
                                           "com.mcpe.revevuzi.PluginMinecraft.Init"),
                         // The failing step: the constructor, or the method after the last dot.
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             const std::string& step = testCase.param;
                             return step.starts_with("new ")
                                        ? std::string("Constructor")
                                        : Engine::Testing::ParamName(
                                              step.substr(step.rfind('.') + 1));
                         });

TEST_F(MinecraftPluginTest, SetCallbacksHandsThePluginAProxyThatRunsTheGivenCallbacks) {
    int successes = 0;
    Strings errors;
    Bridge().SetCallbacks([&] { ++successes; }, [&](const std::string& m) { errors.push_back(m); });
    ASSERT_EQ(java.CallsOf("SetCallbacks").size(), 1u);
    EXPECT_EQ(java.CallsOf("SetCallbacks")[0].arguments,
              Strings{"<proxy com.mcpe.revevuzi.ReVevuziCallback>"});

    java.lastProxy->Invoke("onSuccess", {});
    java.lastProxy->Invoke("onError", {"disk full"});
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(errors, Strings{"disk full"});
}

TEST_F(MinecraftPluginTest, ASuccessThatNamesTheSavedFileHandsOverThePathFirst) {
    Strings events;
    // The error callback may be null. The third callback, for the saved file's path, is optional.
    Bridge().SetCallbacks([&] { events.emplace_back("success"); }, nullptr,
                          [&](const std::string& path) { events.push_back("at " + path); });
    // The Java side may call onSuccess with one argument or with none, and the proxy has to answer
    // to both forms.
    ASSERT_TRUE(java.lastProxy->Implements("onSuccess", 1));
    java.lastProxy->Invoke("onSuccess", {"/home/u/Herunterladen/garden_snail (2).mcaddon"});
    java.lastProxy->Invoke("onSuccess", {});
    // Two reports give three events: the first names a file, so its path comes before its
    // "success"; the second has no path and gives "success" alone.
    EXPECT_EQ(events,
              (Strings{"at /home/u/Herunterladen/garden_snail (2).mcaddon", "success", "success"}));
    // No form of onSuccess takes two arguments, so the call fails as a Java call would, instead of
    // dropping one.
    EXPECT_THROW(java.lastProxy->Invoke("onSuccess", {"a", "b"}), Engine::JavaException);
}

TEST(ReVevuziCallbackTest, StartsWithCallbacksThatDoNothingAndSkipsEmptyOnes) {
    ReVevuziCallback fresh;
    // Calling an empty std::function throws, so a fresh object has to carry callbacks that can be
    // called directly.
    fresh.onSuccess();
    fresh.onError("ignored");
    // Here the callbacks are empty, and Invoke has to check for that before it calls them.
    ReVevuziCallback empty(nullptr, nullptr);
    empty.Invoke("onSuccess", {});
    empty.Invoke("onError", {"ignored"});
    EXPECT_EQ(fresh.InterfaceName(), "com.mcpe.revevuzi.ReVevuziCallback");
}

TEST_F(MinecraftPluginTest, AsksThePluginAboutInstalledAppsAndOpensThem) {
    java.boolResults["IsAppInstalled"] = true;
    EXPECT_TRUE(Bridge().CheckMcpeInstalled());
    // The answer changes between two calls on the same bridge, so it must be asked anew and not
    // remembered.
    java.boolResults["IsMcpeInstalled"] = false;
    EXPECT_FALSE(Bridge().CheckMcpeInstalled());
    EXPECT_TRUE(Bridge().CheckAppInstalled("com.example.game"));
    Bridge().OpenApp("com.example.game");
    EXPECT_EQ(java.CallsOf("IsAppInstalled")[0].arguments, Strings{"com.example.game"});
    EXPECT_EQ(java.CallsOf("OpenAppByName")[0].arguments, Strings{"com.example.game"});
}

// What a hand-on told: "handed on", or the failure's text.
struct HandOnRecord {
    Strings told;
    MinecraftPlugin::HandedOn Callback() {
        // The callback keeps a pointer to this record, so the record has to outlive the frames in
        // which the bridge may still call it.
        return [this](const std::exception* failure) {
            // A null failure means the file was handed on.
            told.emplace_back(failure == nullptr ? "handed on" : failure->what());
        };
    }
};

TEST_F(MinecraftPluginTest, TheManualInstallCopiesThenCallsApplyModWithPathSaveNameAndAuthority) {
    const std::string url = Packaged("ab_Castle.mcaddon", "castle");
    HandOnRecord record;
    Bridge().AddModFromAppManually("ab_Castle.mcaddon", "Castle .mcaddon", record.Callback());
    // The request is sent within the call itself; just its outcome waits for the next frame.
    EXPECT_EQ(http.requested, Strings{url});
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty()) << "the copy's outcome comes in a later frame";
    Frames(1);
    EXPECT_EQ(TempFolder::Read(Copy("ab_Castle.mcaddon")), "castle");
    ASSERT_EQ(java.CallsOf("ApplyMod").size(), 1u);
    // The save name goes through unchanged, with its space before the dot, while the path uses the
    // packaged name.
    EXPECT_EQ(java.CallsOf("ApplyMod")[0].arguments,
              (Strings{Copy("ab_Castle.mcaddon"), "Castle .mcaddon", Authority()}));
    EXPECT_EQ(record.told, Strings{"handed on"});
}

TEST_F(MinecraftPluginTest, TheAutomaticInstallCopiesThenOpensTheCopyWithTheActivity) {
    Packaged("tower.mcpack", "tower");
    HandOnRecord record;
    Bridge().AddModFromApp("tower.mcpack", record.Callback());
    EXPECT_TRUE(opener.opened.empty());
    Frames(1);
    EXPECT_EQ(opener.opened, Strings{Copy("tower.mcpack")});
    EXPECT_EQ(opener.withActivity, std::vector<bool>{true});
    EXPECT_EQ(TempFolder::Read(Copy("tower.mcpack")), "tower");
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
    EXPECT_EQ(java.LiveRefCount(), 1u) << "the activity handle is released again";
    EXPECT_EQ(record.told, Strings{"handed on"});
}

// The frames go on while the copy runs; its end arrives through the dispatcher in the frame
// after it is done, and only then is the file handed on.
TEST_F(MinecraftPluginTest, NoFrameWaitsForTheCopy) {
    const std::string url = Packaged("slow.mcaddon", "slow");
    // A pending request stays open until Complete is called for it, which lets frames pass in the
    // middle of a copy.
    http.pending.insert(url);
    HandOnRecord record;
    Bridge().AddModFromApp("slow.mcaddon", record.Callback());
    Frames(5);
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_TRUE(record.told.empty());
    // The transfer ends here, but the bridge learns of it from the dispatcher. Handing the file on
    // at this point would run it outside a frame.
    http.Complete(url);
    EXPECT_TRUE(opener.opened.empty()) << "the end of the copy waits for the dispatcher";
    Frames(1);
    EXPECT_EQ(opener.opened, Strings{Copy("slow.mcaddon")});
    EXPECT_EQ(record.told, Strings{"handed on"});
}

TEST_F(MinecraftPluginTest, ABridgeDestroyedWhileItCopiesHandsNothingOnAndTellsNobody) {
    const std::string url = Packaged("slow.mcaddon", "slow");
    http.pending.insert(url);
    HandOnRecord record;
    Bridge().AddModFromAppManually("slow.mcaddon", "slow", record.Callback());
    // Destroyed while the request is still open. The copy's end must then reach neither the
    // callback, which could belong to something already gone, nor the plug-in, and no file may be
    // left behind.
    Bridge().Object().Destroy();
    Frames(3);
    EXPECT_TRUE(record.told.empty());
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
    EXPECT_FALSE(std::filesystem::exists(Copy("slow.mcaddon")));
}

TEST_F(MinecraftPluginTest, InstallingTheSameModTwiceCopiesItAgain) {
    Packaged("m.mcaddon", "first");
    Bridge().AddModFromApp("m.mcaddon");
    Frames(1);
    // The same name now has other contents. A bridge that reused the existing copy would send one
    // request and leave "first" in the folder.
    Packaged("m.mcaddon", "second");
    Bridge().AddModFromApp("m.mcaddon");
    Frames(1);
    EXPECT_EQ(http.requested.size(), 2u);
    EXPECT_EQ(TempFolder::Read(Copy("m.mcaddon")), "second");
    EXPECT_EQ(opener.opened.size(), 2u);
}

TEST_F(MinecraftPluginTest, AMissingPackagedFileStopsTheInstallAndHandsNothingOn) {
    // A copy from an earlier install is already in place. The failed copy must neither hand that
    // one on in its stead nor damage it.
    TempFolder::Write(Copy("gone.mcaddon"), "earlier copy");
    HandOnRecord record;
    Bridge().AddModFromAppManually("gone.mcaddon", "gone", record.Callback());
    Frames(1);
    ASSERT_EQ(record.told.size(), 1u);
    EXPECT_NE(record.told[0].find("Could not copy the packaged add-on gone.mcaddon"),
              std::string::npos)
        << record.told[0];
    // With nobody to tell, the failure reaches the log.
    Bridge().AddModFromApp("gone.mcaddon");
    Frames(1);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error,
                                 "Could not copy the packaged add-on gone.mcaddon"));
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
    EXPECT_TRUE(opener.opened.empty());
    EXPECT_EQ(TempFolder::Read(Copy("gone.mcaddon")), "earlier copy");
}

TEST_F(MinecraftPluginTest, TheNetworkPathWithTheFilePresentAppliesItAtOnceWithoutEvents) {
    // A file of that name in the private folder is taken as the finished download, so nothing is
    // requested.
    TempFolder::Write(Copy("net.mcaddon"), "here");
    int events = 0;
    Bridge().OnDownloadCompleted.AddListener([&](bool) { ++events; });
    Bridge().OnDownloadProgress.AddListener([&](float) { ++events; });
    Bridge().AddModFromNetwork("https://example.com/net.mcaddon", "net.mcaddon");
    EXPECT_TRUE(http.requested.empty());
    EXPECT_EQ(events, 0);
    ASSERT_EQ(java.CallsOf("ApplyMod").size(), 1u);
    // The network path has no save name to give, so the second argument is empty.
    EXPECT_EQ(java.CallsOf("ApplyMod")[0].arguments,
              (Strings{Copy("net.mcaddon"), "", Authority()}));
    // The name is stored after a download, and none took place here.
    EXPECT_FALSE(preferences.HasKey("lastModName"));
}

// Names that could reach outside the private folder are refused before any file is touched,
// on the network path and on the copy path alike.
class RefusedModNameTest : public MinecraftPluginTest,
                           public ::testing::WithParamInterface<std::string> {};

TEST_P(RefusedModNameTest, RaisesBeforeTouchingAnyFile) {
    // The exception comes straight out of the call and not through the callback or the completion
    // event, so a caller has to be ready for it.
    EXPECT_THROW(Bridge().AddModFromNetwork("https://example.com/x", GetParam()),
                 std::invalid_argument);
    EXPECT_THROW(Bridge().AddModFromAppManually(GetParam(), "x"), std::invalid_argument);
    EXPECT_TRUE(http.requested.empty());
    EXPECT_FALSE(std::filesystem::exists(Bridge().AddonsPath()));
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
}

// The empty name and "." would mean the folder itself, and ".." its parent. The explicit length 3
// keeps the zero byte inside "a\0b"; without it the string would end after "a" and be a valid
// name.
INSTANTIATE_TEST_SUITE_P(Names, RefusedModNameTest,
                         ::testing::Values("", ".", "..", "../prefs.json", "a/b", "/etc/passwd",
                                           "a\\b", std::string("a\0b", 3), "new\nline"),
                         [](const ::testing::TestParamInfo<std::string>& testCase) {
                             return Engine::Testing::ParamName(testCase.param);
                         });

TEST_F(MinecraftPluginTest, ADownloadReportsProgressEveryTenthOfASecondThenApplies) {
    const std::string url = "https://example.com/big.mcaddon";
    http.files[url] = "big";
    http.pending.insert(url);
    std::vector<std::int64_t> progressFrames;
    std::vector<bool> completed;
    // Notes the frame of each event, so that the spacing can be checked and not just the count.
    Bridge().OnDownloadProgress.AddListener([&](float) { progressFrames.push_back(Frame()); });
    Bridge().OnDownloadCompleted.AddListener([&](bool ok) { completed.push_back(ok); });

    const std::int64_t start = Frame();
    Bridge().AddModFromNetwork(url, "big.mcaddon");
    EXPECT_EQ(progressFrames, std::vector<std::int64_t>{start}) << "in the step that sends";
    Frames(12);
    // A tenth of a second is 6 frames of 1/60 s, so 12 frames bring two more events after the
    // first, at start + 6 and start + 12.
    EXPECT_EQ(progressFrames, (std::vector<std::int64_t>{start, start + 6, start + 12}));
    EXPECT_TRUE(completed.empty());

    http.Complete(url);
    // The next poll falls on start + 18, so 6 frames are enough for the bridge to see the end.
    Frames(6);
    EXPECT_EQ(completed, std::vector<bool>{true});
    EXPECT_EQ(progressFrames.size(), 3u) << "no final progress event";
    EXPECT_EQ(preferences.GetString("lastModName"), "big.mcaddon");
    ASSERT_EQ(java.CallsOf("ApplyMod").size(), 1u);
    EXPECT_EQ(java.CallsOf("ApplyMod")[0].arguments,
              (Strings{Copy("big.mcaddon"), "", Authority()}));
}

TEST_F(MinecraftPluginTest, AQuickDownloadMayRaiseNoProgressEvent) {
    const std::string url = "https://example.com/quick.mcaddon";
    // Not marked as pending, so the transfer is already over when the bridge first looks at it. It
    // then skips the progress event and finishes within the call, without a frame.
    http.files[url] = "q";
    int progress = 0;
    Bridge().OnDownloadProgress.AddListener([&](float) { ++progress; });
    Bridge().AddModFromNetwork(url, "quick.mcaddon");
    EXPECT_EQ(progress, 0);
    EXPECT_EQ(TempFolder::Read(Copy("quick.mcaddon")), "q");
    EXPECT_EQ(java.CallsOf("ApplyMod").size(), 1u);
}

// One way for a request to fail; the name becomes the last part of the test's name.
struct FailedDownload {
    std::string name;
    Engine::HttpResult result;
};

class FailedDownloadTest : public MinecraftPluginTest,
                           public ::testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, ReportsFalseLogsTheErrorAndAppliesNothing) {
    const std::string url = "https://example.com/fail.mcaddon";
    // The error text is the same for both kinds of failure, as the bridge is expected to pass on
    // whatever text it gets.
    http.failures[url] = {GetParam().result, "HTTP/1.1 404 Not Found"};
    std::vector<bool> completed;
    Bridge().OnDownloadCompleted.AddListener([&](bool ok) { completed.push_back(ok); });
    Bridge().AddModFromNetwork(url, "fail.mcaddon");
    EXPECT_EQ(completed, std::vector<bool>{false});
    // A failed request is logged at the ordinary level, unlike a failed write, which is raised and
    // logged as an error.
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Log, "HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
    EXPECT_FALSE(preferences.HasKey("lastModName"));
    // No partial file may stay, since a later call would take it for a finished download and apply
    // it.
    EXPECT_FALSE(std::filesystem::exists(Copy("fail.mcaddon")));
}

INSTANTIATE_TEST_SUITE_P(
    Results, FailedDownloadTest,
    ::testing::Values(FailedDownload{"Protocol", Engine::HttpResult::ProtocolError},
                      FailedDownload{"Connection", Engine::HttpResult::ConnectionError}),
    [](const ::testing::TestParamInfo<FailedDownload>& param) { return param.param.name; });

TEST_F(MinecraftPluginTest, ADownloadThatCannotBeWrittenIsRaisedWithoutACompletionEvent) {
    const std::string url = "https://example.com/full.mcaddon";
    // The data arrived but could not be stored. This counts as an exception and not as a failed
    // request, so listeners hear nothing, not even false.
    http.failures[url] = {Engine::HttpResult::DataProcessingError, "No space left on device"};
    int completed = 0;
    Bridge().OnDownloadCompleted.AddListener([&](bool) { ++completed; });
    Bridge().AddModFromNetwork(url, "full.mcaddon");
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, "No space left on device"));
    EXPECT_TRUE(java.CallsOf("ApplyMod").empty());
}

// The client keeps a dropped download's bytes and waits; the bridge lets it ask for the rest
// after 0.5 s, then 1 s, then 2 s of the app's clock (frames of 1/60 s). It notices the drop
// at its next tenth-of-a-second poll, so each resume comes within 6 frames after the delay.
TEST_F(MinecraftPluginTest, ADroppedDownloadResumesAfterABackOffThatDoublesOnTheAppsClock) {
    const std::string url = "https://example.com/drop.mcaddon";
    http.files[url] = "dropped";
    http.pending.insert(url);
    std::vector<DownloadOutcome> outcomes;
    // The expected size of 7 matches the seven bytes of "dropped", so the finished file passes the
    // check.
    Bridge().DownloadMod(url, "drop.mcaddon", DownloadCheck{7, {}},
                         [&](DownloadOutcome outcome) { outcomes.push_back(std::move(outcome)); });
    // Three tries fit the three delays in the loop below.
    EXPECT_EQ(http.lastOptions.resumeTries, 3);
    Engine::HttpTransfer& transfer = http.RunningTransfer(url);
    // The delays of 0.5, 1 and 2 seconds, counted in frames of 1/60 s.
    for (const int delayFrames : {30, 60, 120}) {
        transfer.SetAwaitingResume();
        // One frame short of the delay the transfer must still wait. Seven more make delay + 6,
        // which leaves room for one poll interval: for the first delay, still waiting after 29
        // frames and resumed by 36.
        Frames(delayFrames - 1);
        EXPECT_TRUE(transfer.AwaitsResume()) << "resumed before " << delayFrames << " frames";
        Frames(7);
        EXPECT_FALSE(transfer.AwaitsResume()) << "not resumed after " << delayFrames + 6;
    }
    EXPECT_TRUE(capture.Contains(Engine::LogLevel::Log, "drop.mcaddon dropped"));
    // A drop that is resumed is no outcome; the callback runs once, after the whole download has
    // ended.
    EXPECT_TRUE(outcomes.empty());
    http.Complete(url);
    Frames(6);
    ASSERT_EQ(outcomes.size(), 1u);
    EXPECT_TRUE(outcomes[0].Written());
}

TEST_F(MinecraftPluginTest, DestroyingTheBridgeStopsAndDisposesARunningDownload) {
    const std::string url = "https://example.com/slow.mcaddon";
    http.files[url] = "slow";
    http.pending.insert(url);
    int completed = 0;
    Bridge().OnDownloadCompleted.AddListener([&](bool) { ++completed; });
    Bridge().AddModFromNetwork(url, "slow.mcaddon");
    // Fetched before the bridge is destroyed, because the cancellation is read from it afterwards.
    Engine::HttpTransfer& transfer = http.RunningTransfer(url);
    Bridge().Object().Destroy();
    Frames(1);
    EXPECT_TRUE(transfer.IsCancelled());
    // Stopping with the bridge is not reported as a failed download: listeners get no event, not
    // even false.
    EXPECT_EQ(completed, 0);
}

}  // namespace
}  // namespace Larkspur::Mods
