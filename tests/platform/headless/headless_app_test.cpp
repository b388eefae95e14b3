#include "platform/headless/headless_app.h"

#include <gtest/gtest.h>

#include "app/ui/base_screen_controller_with_header.h"
#include "app/ui/windows_manager.h"
#include "engine/runtime/runtime.h"
#include "tests/support/headless_session.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

// The app's own scene: a description page is built the first time it is needed and behaves
// as one loaded with the scene would: shown, it is up at once and stays up (a page loaded with
// the scene hides itself just after its start); only looked up, it is built hidden.
TEST(HeadlessApp, ADescriptionPageIsBuiltWhenFirstNeededAndBehavesAsALoadedOne) {
    Engine::Testing::TempFolder data;
    AppOptions options;
    options.dataDir = data.Path().string();
    Testing::HeadlessSession app(options);
    Engine::Runtime& runtime = app.GetRuntime();
    Engine::SceneObject& pages = *runtime.Root().Find("Canvas/Screens/Descriptions");
    runtime.RunFrames(3);
    EXPECT_EQ(pages.ChildCount(), 0u);

    auto& windows = *runtime.Root().GetComponentInChildren<WindowsManager>();
    windows.ShowAppDescriptionScreen(5);
    ASSERT_EQ(pages.ChildCount(), 1u);
    Engine::SceneObject& five = pages.Child(0);
    EXPECT_EQ(five.Name(), "Description5");
    EXPECT_EQ(&windows.LastAppDescrScreen()->Object(), &five);
    EXPECT_TRUE(five.ActiveInHierarchy());
    runtime.RunFrames(10);
    EXPECT_TRUE(five.ActiveInHierarchy());

    Engine::SceneObject* two = runtime.BuildPendingChild(pages, "Description2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(&pages.Child(0), two);
    EXPECT_FALSE(two->ActiveSelf());
    runtime.RunFrames(10);
    EXPECT_FALSE(two->ActiveSelf());
    EXPECT_TRUE(five.ActiveInHierarchy());

    windows.ShowAppDescriptionScreen(2);
    runtime.RunFrames(10);
    EXPECT_TRUE(two->ActiveInHierarchy());
    EXPECT_FALSE(five.ActiveSelf());
    EXPECT_EQ(pages.ChildCount(), 2u);
}

}  // namespace
}  // namespace Larkspur::Platform
