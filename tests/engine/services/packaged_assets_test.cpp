/*
 * Lays out small install and build trees in a temporary folder and checks which assets folder
 * FindPackagedAssets derives from a program's path. The expected places are share/larkspur beside
 * the program's bin folder and an assets folder beside a build's tests folder; an empty path means
 * that none was found.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/services/app_environment.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

using Testing::TempFolder;

class PackagedAssetsTest : public testing::Test {
protected:
    void Program(const std::filesystem::path& path) { TempFolder::Write(path, "#!"); }
    void Assets(const std::filesystem::path& folder) {
        // scene.json is the one file put into these folders; a folder that exists without it is
        // passed over.
        TempFolder::Write(folder / "scene.json", "{}");
    }
    TempFolder root;
};

TEST_F(PackagedAssetsTest, AnInstalledProgramFindsShareLarkspurInItsPrefix) {
    Program(root / "opt/x/bin/larkspur");
    Assets(root / "opt/x/share/larkspur");
    EXPECT_EQ(FindPackagedAssets(root / "opt/x/bin/larkspur"), root / "opt/x/share/larkspur");
}

TEST_F(PackagedAssetsTest, ALinkToTheProgramFindsTheAssetsOfTheProgram) {
    Program(root / "usr/bin/larkspur");
    Assets(root / "usr/share/larkspur");
    std::filesystem::create_directories(root / "home/bin");
    // Only the link's target has a share folder next to its bin, so the link must be resolved
    // before the search.
    std::filesystem::create_symlink(root / "usr/bin/larkspur", root / "home/bin/larkspur");
    EXPECT_EQ(FindPackagedAssets(root / "home/bin/larkspur"), root / "usr/share/larkspur");
}

TEST_F(PackagedAssetsTest, ABuildTreeFindsTheAssetsItLaidOut) {
    Program(root / "build/release/tests/x_tests");
    Assets(root / "build/release/assets");
    EXPECT_EQ(FindPackagedAssets(root / "build/release/tests/x_tests"),
              root / "build/release/assets");
}

TEST_F(PackagedAssetsTest, AFolderWithoutTheMarkerDoesNotCount) {
    Program(root / "p/bin/larkspur");
    std::filesystem::create_directories(root / "p/share/larkspur");
    EXPECT_TRUE(FindPackagedAssets(root / "p/bin/larkspur").empty());
}

}  // namespace
}  // namespace Engine
