/*
 * Puts the desktop game plug-in's worker under load: many saves at once, reports released early,
 * and destruction with saves still queued. Calls go in through the Java handle, the file work
 * happens on a worker, and the reports come back through a dispatcher that runs once a frame. The
 * tests therefore have to run frames before they may expect anything at the callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "tests/support/desktop_plugin_fixture.h"

namespace Larkspur::Platform::Sim {
namespace {

using Engine::Testing::TempFolder;

class DesktopGamePluginThreadTest : public Testing::DesktopPluginFixture {};

TEST_F(DesktopGamePluginThreadTest, ManySavesReportOnTheMainThreadInOrderAFrameAfterEachCall) {
    Engine::JavaObject object = MakeReadyPlugin();
    constexpr int calls = 60;
    std::vector<std::int64_t> calledIn;
    for (int i = 0; i < calls; ++i) {
        // Every third save fails on its name, so successes and errors interleave.
        const std::string saveName = i % 3 == 2 ? "../bad" : "mod" + std::to_string(i);
        object.CallStatic("ApplyMod",
                          {Source("src" + std::to_string(i), std::to_string(i)), saveName, "p"});
        calledIn.push_back(Frame());
        // Frames run only after each fourth call, so up to four reports share a frame. After i = 3
        // the count must be 4, after i = 7 it must be 8.
        if (i % 4 == 3) {
            Frames(1);
            EXPECT_EQ(callback->Count(), static_cast<std::size_t>(i + 1))
                << "the frame after a call holds its report";
        }
    }
    Frames(1);
    const auto reports = callback->Reports();
    ASSERT_EQ(reports.size(), static_cast<std::size_t>(calls));
    for (int i = 0; i < calls; ++i) {
        EXPECT_EQ(reports[i].thread, std::this_thread::get_id());
        // Calls 2, 5, 8 and so on used the bad name, so matching by index also proves that reports
        // keep the order of the calls.
        EXPECT_EQ(reports[i].success, i % 3 != 2) << i;
        if (reports[i].success) {
            EXPECT_EQ(TempFolder::Read(Downloads() / ("mod" + std::to_string(i))),
                      std::to_string(i));
        }
    }
}

TEST_F(DesktopGamePluginThreadTest, AReleaseWhileTheWorkerStillSavesDeliversExactlyOnce) {
    Engine::JavaObject object = MakeReadyPlugin();
    const std::string source = Source("big", std::string(4 << 20, 'b'));
    for (int round = 0; round < 5; ++round) {
        // The hold has to be set before the call, or the worker could report first.
        plugin.HoldNextReport();
        object.CallStatic("ApplyMod", {source, "big" + std::to_string(round), "p"});
        // The worker may not have begun: the release must still reach this report.
        plugin.ReleaseReports();
        Frames(1);
        EXPECT_EQ(callback->Count(), static_cast<std::size_t>(round + 1));
    }
    // These extra frames would show a report that was delivered a second time.
    Frames(5);
    EXPECT_EQ(callback->Count(), 5u);
}

TEST_F(DesktopGamePluginThreadTest, DestroyingThePluginWithSavesQueuedLeavesNoTemporaryFile) {
    const std::string big(2 << 20, 'q');
    {
        // Declared before the bridge, so the dispatcher outlives it when the block ends.
        Engine::MainThreadDispatcher dispatcher;
        SimJavaBridge ownBridge;
        ownBridge.Register<SimPlayerClass>();
        auto& ownPlugin = ownBridge.Register<DesktopGamePlugin>(
            DesktopGamePluginSettings{temp / "own", true, {}}, dispatcher, runtime.GetLog());
        Engine::JavaObject object = ownBridge.NewObject(DesktopGamePlugin::ClassName);
        Engine::JavaObject activity = ownBridge.FindClass(Engine::JavaPlayerClassName)
                                          .GetStaticObject(Engine::JavaCurrentActivityField);
        object.CallStatic("Init", {activity});
        object.CallStatic("SetCallbacks", {callback});
        const std::string source = Source("q", big);
        for (int i = 0; i < 20; ++i) {
            object.CallStatic("ApplyMod", {source, "q" + std::to_string(i), "p"});
        }
        (void)ownPlugin;
    }
    // How many saves finish is a matter of timing. Whatever is there must carry a save's name and
    // its full 2 MiB.
    for (const std::string& name : TempFolder::Names(temp / "own")) {
        EXPECT_EQ(name.rfind("q", 0), 0u) << "left behind: " << name;
        EXPECT_EQ(std::filesystem::file_size(temp / "own" / name), big.size());
    }
    EXPECT_EQ(callback->Count(), 0u) << "reports wait for a dispatcher that never ran";
}

}  // namespace
}  // namespace Larkspur::Platform::Sim
