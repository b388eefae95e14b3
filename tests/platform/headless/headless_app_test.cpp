/*
 * Loads the packaged scene into a headless app and follows its deferred builds: still waiting
 * after one frame, then finished by the call that shows a screen. It needs the built assets under
 * LARKSPUR_BINARY_DIR, and keeps the app's data in a temporary folder.
 */
#include "platform/headless/headless_app.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/register_app_components.h"
#include "app/ui/windows_manager.h"
#include "engine/scene/component_registry.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

// The app's own scene: its description pages, one per mod, are built after the first frame,
// and the window manager completes them before it shows one.
TEST(HeadlessApp, DescriptionPagesComeAfterTheFirstFrameAndAreThereWhenOneIsShown) {
    const std::filesystem::path assets = std::string(LARKSPUR_BINARY_DIR) + "/assets";
    ASSERT_TRUE(std::filesystem::exists(assets / "scene.json")) << "the packaged assets are built";
    Engine::Testing::TempFolder data;
    AppOptions options;
    options.headless = true;
    options.assetsDir = assets.string();
    options.dataDir = data.Path().string();
    HeadlessApp app(options);
    app.GetRuntime().GetLog().SetEchoToStderr(false);
    app.LoadScene([](Engine::ComponentRegistry& registry, Engine::AssetStore& store) {
        RegisterAppComponents(registry);
        RegisterAppAssetKinds(store);
    });
    Engine::Runtime& runtime = app.GetRuntime();
    Engine::SceneObject& pages = *runtime.Root().Find("Canvas/Screens/Descriptions");
    // Exactly one frame: the builds must still be waiting after it, or the checks that follow
    // could not tell who completed them.
    runtime.RunFrame();
    EXPECT_EQ(pages.ChildCount(), 0u);
    ASSERT_TRUE(runtime.HasPendingBuilds());

    runtime.Root().GetComponentInChildren<WindowsManager>()->ShowAppDescriptionScreen(5);
    EXPECT_FALSE(runtime.HasPendingBuilds());
    // No second frame has run, so these eight pages were built inside the call above. Names count
    // from zero, so the sixth child is Description5.
    ASSERT_EQ(pages.ChildCount(), 8u);
    EXPECT_EQ(pages.Child(5).Name(), "Description5");
    EXPECT_TRUE(pages.Child(5).ActiveInHierarchy());
}

}  // namespace
}  // namespace Larkspur::Platform
