#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "platform/headless/headless_app.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

// A screen destroyed while the jobs and routines it started still wait: they end with it, so
// none resumes into the freed screen (the sanitizer build turns such a resume into a failure)
// and nothing of it is left scheduled.
struct TeardownCase {
    std::string name;
    std::string object;  // the screen's object, under Canvas/Screens
    std::function<void(WindowsManager&)> show;
    // Its jobs still wait a frame after they started (the others take their last step in
    // the frame they are destroyed in).
    bool waitsLonger;
};

class ScreenTeardown : public testing::TestWithParam<TeardownCase> {};

TEST_P(ScreenTeardown, EndsTheScreensJobsWithIt) {
    Engine::Testing::TempFolder data;
    AppOptions options;
    options.dataDir = data.Path().string();
    Testing::HeadlessSession app(options);
    Engine::Runtime& runtime = app.GetRuntime();
    runtime.RunFrames(2);
    auto* windows = runtime.Root().GetComponentInChildren<WindowsManager>();
    ASSERT_NE(windows, nullptr);
    GetParam().show(*windows);
    if (GetParam().waitsLonger) {
        runtime.RunFrames(2);  // the jobs take their first steps and wait
    }
    Engine::SceneObject* screen = runtime.Root().Find("Canvas/Screens/" + GetParam().object);
    ASSERT_NE(screen, nullptr);
    const std::size_t waiting = runtime.Routines().ActiveCount();

    screen->Destroy();
    runtime.RunFrame();
    if (GetParam().waitsLonger) {
        EXPECT_LT(runtime.Routines().ActiveCount(), waiting);
    }
    // Past every wait the screens start (the install screen's five seconds, the loading
    // screen's timer): nothing resumes into the screen that is gone.
    for (int i = 0; i < 900; ++i) {
        runtime.RunFrame();
    }
    EXPECT_EQ(runtime.Root().Find("Canvas/Screens/" + GetParam().object), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    EveryScreenWithJobs, ScreenTeardown,
    testing::Values(TeardownCase{"Loading", "Loading", [](WindowsManager&) {}, true},
                    TeardownCase{"Install", "Install",
                                 [](WindowsManager& w) { w.ShowInstallModScreen(1); }, true},
                    TeardownCase{"Privacy", "Privacy",
                                 [](WindowsManager& w) { w.ShowPolicyScreen({}); }, false},
                    TeardownCase{"Description", "Descriptions/Description1",
                                 [](WindowsManager& w) { w.ShowAppDescriptionScreen(1); }, false}),
    [](const testing::TestParamInfo<TeardownCase>& param) { return param.param.name; });

}  // namespace
}  // namespace Larkspur::Platform
