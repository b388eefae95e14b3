/*
 * Checks that the installer binds the scene's core components for injection and shares one page
 * record among them. Injection happens at load, before any Start, and reaches inactive objects
 * too. A core object without its component stops the load with an error.
 */
#include "app/game_installer.h"

#include <gtest/gtest.h>

#include "tests/support/app_scene_fixture.h"

namespace Larkspur::Installers {
namespace {

class GameInstallerTest : public Testing::AppSceneFixture {};

TEST_F(GameInstallerTest, BindsTheCoreComponentsAndOnePageRecordForEveryone) {
    runtime.StartScene();
    auto& services = runtime.Services();
    EXPECT_EQ(&services.Resolve<Core::AppCore>(), appCore);
    EXPECT_EQ(&services.Resolve<WindowsManager>(), windows);
    EXPECT_EQ(&services.Resolve<SoundsManager>(), sounds);
    EXPECT_EQ(&services.Resolve<AdsManager>(), adsManager);
    UI::UIPageController& record = services.Resolve<UI::UIPageController>();
    EXPECT_EQ(&services.Resolve<UI::UIPageController>(), &record);
    EXPECT_EQ(record.MaxCountShowed(), 256);
}

TEST_F(GameInstallerTest, InjectsInactiveComponentsBeforeAnyStart) {
    mods->Object().SetActive(false);
    runtime.StartScene();
    mods->Object().SetActive(true);  // created now, with what it was given at load
    mods->ShowThis(false);           // uses its injected ads manager and page record
    EXPECT_TRUE(Shown(*mods));
}

TEST_F(GameInstallerTest, AMissingCoreComponentIsALoadErrorThatNamesIt) {
    Engine::SceneObject& bare = Root().CreateChild("Bare");
    // The installer is pointed at an object that carries no AppCore. The error has to give both
    // the object's path and the type, so that a wrongly wired scene can be found from its text.
    Root().FindChild("Installer")->GetComponent<GameInstaller>()->appCore = &bare;
    try {
        runtime.StartScene();
        FAIL() << "started";
    } catch (const Engine::InjectionError& e) {
        EXPECT_NE(std::string(e.what()).find("/Bare"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("AppCore"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Larkspur::Installers
