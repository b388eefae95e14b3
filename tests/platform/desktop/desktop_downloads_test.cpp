/*
 * Asks the plug-in for its downloads folder under the windowed app and the headless one, each
 * built from the same options. The fixture first lays out a home and a data folder inside a
 * temporary folder, so the answers do not depend on the user running the tests. The environment
 * has to be set before a helper builds its app.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/desktop/desktop_app.h"
#include "platform/headless/headless_app.h"
#include "platform/sim/game_plugin/desktop_game_plugin.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::Testing::ScopedEnvironment;
using Engine::Testing::TempFolder;

// Where the plug-in saves: the user's download folder in the window (with or without a
// script), downloads/ in the data folder headless, and the folder --downloads-dir names in
// either.
class DownloadsFolderChoice : public testing::Test {
protected:
    DownloadsFolderChoice() {
        environment.Set("SDL_VIDEODRIVER", "dummy");
        environment.Set("HOME", (temp / "home").string());
        // With this unset, the user folder settings are looked up under HOME/.config, where the
        // next statement writes them; $HOME in that file stands for the temporary home, which
        // gives home/Incoming.
        environment.Unset("XDG_CONFIG_HOME");
        TempFolder::Write(temp / "home/.config/user-dirs.dirs",
                          "XDG_DOWNLOAD_DIR=\"$HOME/Incoming\"\n");
        options.assetsDir = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
        options.dataDir = (temp / "data").string();
    }

    std::filesystem::path WindowScriptFolder() {
        DesktopApp app(options, DesktopApp::Mode::Script, DesktopWindowSettings{true, true});
        app.GetRuntime().GetLog().SetEchoToStderr(false);
        return app.World().plugin->DownloadsFolder();
    }
    std::filesystem::path HeadlessFolder() {
        HeadlessApp app(options);
        return app.World().plugin->DownloadsFolder();
    }

    ScopedEnvironment environment;
    TempFolder temp;
    AppOptions options;
};

TEST_F(DownloadsFolderChoice, TheWindowSavesInTheUsersDownloadFolderAndHeadlessInTheDataFolder) {
    EXPECT_EQ(WindowScriptFolder(), temp / "home/Incoming");
    EXPECT_EQ(HeadlessFolder(), temp / "data/downloads");
}

TEST_F(DownloadsFolderChoice, TheOptionWinsInBoth) {
    // Set before the helpers run, as each builds its app from options when called. The user's
    // folder settings and dataDir stay in place, so the option has to beat both.
    options.downloadsDir = (temp / "chosen").string();
    EXPECT_EQ(WindowScriptFolder(), temp / "chosen");
    EXPECT_EQ(HeadlessFolder(), temp / "chosen");
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
