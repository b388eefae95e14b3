#include "platform/headless/headless_app.h"

#include <gtest/gtest.h>

#include "app/ui/windows_manager.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

// The app's own scene: its description pages, one per mod, are built after the first frame,
// and the window manager completes them before it shows one.
TEST(HeadlessApp, DescriptionPagesComeAfterTheFirstFrameAndAreThereWhenOneIsShown) {
    Engine::Testing::TempFolder data;
    AppOptions options;
    options.dataDir = data.Path().string();
    Testing::HeadlessSession app(options);
    Engine::Runtime& runtime = app.GetRuntime();
    Engine::SceneObject& pages = *runtime.Root().Find("Canvas/Screens/Descriptions");
    runtime.RunFrame();
    EXPECT_EQ(pages.ChildCount(), 0u);
    ASSERT_TRUE(runtime.HasPendingBuilds());

    runtime.Root().GetComponentInChildren<WindowsManager>()->ShowAppDescriptionScreen(5);
    EXPECT_FALSE(runtime.HasPendingBuilds());
    ASSERT_EQ(pages.ChildCount(), 8u);
    EXPECT_EQ(pages.Child(5).Name(), "Description5");
    EXPECT_TRUE(pages.Child(5).ActiveInHierarchy());
}

}  // namespace
}  // namespace Larkspur::Platform
