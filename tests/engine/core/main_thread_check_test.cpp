/*
 * Checks that scene, routine, listener and preference calls end the process with a contract
 * failure when made off the main thread, and run through when made on it. One table of named
 * lambdas feeds both parameterized tests, so a new entry gets both checks. Each call runs in a
 * child process, as a death test or an exit test, because a failed contract would otherwise take
 * the whole test program down.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/contract.h"
#include "engine/core/listener_list.h"
#include "engine/prefs/preferences.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

// Runs `call` on a thread of its own, as a backend's worker would by mistake.
void FromAnotherThread(const std::function<void()>& call) {
    std::thread worker(call);
    // A std::thread destroyed while still joinable terminates the process, and the objects that
    // `call` refers to must stay alive until the worker is done.
    worker.join();
}

// The name becomes the suffix of the test's name, so it must be unique and made of letters, digits
// or underscores. Each call gets all three objects and uses the one it needs.
struct OffThreadCase {
    std::string name;
    std::function<void(Runtime&, Preferences&, ListenerList<>&)> call;
};

class MainThreadCheckTest : public Testing::RuntimeFixture,
                            public ::testing::WithParamInterface<OffThreadCase> {
protected:
    void SetUp() override {
        // Debug and sanitizer builds, which CI runs, have the checks.
        if (!ContractsChecked) {
            GTEST_SKIP() << "contracts are compiled out of this build (NDEBUG): there is no "
                            "thread check to test";
        }
        // This style starts the test program afresh for the child instead of only forking, so
        // locks held by other threads are not carried over.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }

    Testing::TempFolder folder;
    Testing::PlainDurableFiles files;
    // Members are built in declaration order, so the folder and the file access must stand above
    // the preferences that use them.
    Preferences prefs{folder / "prefs.txt", runtime.GetLog(), files};
    ListenerList<> list;
};

TEST_P(MainThreadCheckTest, ACallFromAnotherThreadIsAContractFailure) {
    EXPECT_DEATH(FromAnotherThread([&] { GetParam().call(runtime, prefs, list); }),
                 "Contract failed: called off the main thread");
}

// The counterpart that keeps the death test honest: exit code 0 is reached only if the call
// returns, so a check that fired on every thread would fail here.
TEST_P(MainThreadCheckTest, TheSameCallOnTheMainThreadRunsToItsEnd) {
    EXPECT_EXIT(
        {
            GetParam().call(runtime, prefs, list);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

INSTANTIATE_TEST_SUITE_P(
    MainThreadOnly, MainThreadCheckTest,
    ::testing::Values(
        OffThreadCase{
            "LifecycleUpdatePhase",
            [](Runtime& r, Preferences&, ListenerList<>&) { r.GetLifecycle().RunUpdatePhase(); }},
        OffThreadCase{"LifecycleActivation",
                      [](Runtime& r, Preferences&, ListenerList<>&) {
                          r.Root().CreateChild("late").SetActive(false);
                      }},
        OffThreadCase{"RoutinePhase", [](Runtime& r, Preferences&,
                                         ListenerList<>&) { r.Routines().RunRoutinePhase(); }},
        OffThreadCase{"RoutineStart",
                      [](Runtime& r, Preferences&, ListenerList<>&) {
                          (void)r.Routines().StartNow([]() -> Routine { co_return; }());
                      }},
        OffThreadCase{"ListenerInvoke",
                      [](Runtime&, Preferences&, ListenerList<>& l) { l.Invoke(); }},
        OffThreadCase{"ListenerAdd",
                      [](Runtime&, Preferences&, ListenerList<>& l) { l.AddListener([] {}); }},
        OffThreadCase{"PreferencesRead",
                      [](Runtime&, Preferences& p, ListenerList<>&) { (void)p.GetInt("k"); }},
        OffThreadCase{"PreferencesWrite",
                      [](Runtime&, Preferences& p, ListenerList<>&) { p.SetInt("k", 1); }}),
    [](const auto& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace Engine
