#include "platform/desktop/gio_file_opener.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "platform/desktop/addon_file_types.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::LogLevel;
using Engine::Testing::TempFolder;

// Reaching the game through the desktop's applications is tested end to end with a fake game
// in a temporary XDG environment (tests/e2e/desktop); here, what never reaches GIO.
TEST(GioFileOpenerTest, RelativeOrMissingFileIsRefusedWithAWarning) {
    TempFolder folder;
    Engine::Log log;
    log.SetEchoToStderr(false);
    Engine::LogCapture capture(log);
    GioFileOpener files(log);
    EXPECT_EQ(files.OpenFile(nullptr, "addons/a.mcaddon"), Engine::OpenFileResult::Refused);
    EXPECT_EQ(files.OpenFile(nullptr, (folder / "missing.mcaddon").string()),
              Engine::OpenFileResult::Refused);
    EXPECT_EQ(files.OpenFile(nullptr, folder.Path().string()), Engine::OpenFileResult::Refused);
    EXPECT_EQ(files.OpenFile(nullptr, (folder / "a\nb.mcaddon").string()),
              Engine::OpenFileResult::Refused);
    EXPECT_TRUE(capture.Contains(
        LogLevel::Warning, "Refused to open file addons/a.mcaddon: the path is not absolute"));
    EXPECT_EQ(capture.Count("Refused to open file"), 4);
}

TEST(AddonFileTypesTest, AddOnsAreKnownByTheirExtensionInAnyCase) {
    EXPECT_EQ(AddonMimeType("/d/addons/larkspur_snail.mcaddon"), "application/x-mcaddon");
    EXPECT_EQ(AddonMimeType("/d/Night Sky.MCPACK"), "application/x-mcpack");
    EXPECT_EQ(AddonMimeType("world.McWorld"), "application/x-mcworld");
    EXPECT_EQ(AddonMimeType("/d/archive.zip"), std::nullopt);
    EXPECT_EQ(AddonMimeType(".mcaddon"), std::nullopt);
    EXPECT_EQ(AddonMimeType("/d/x.mcaddon.txt"), std::nullopt);
}

// The desktop learns the types from the app's shared-mime-info package; the code and the
// package must name the same ones, each with its glob and without a parent type (a parent
// such as application/zip would make every archive manager a candidate for the game).
TEST(AddonFileTypesTest, TheMimePackageDefinesEveryTypeWithItsGlobAndNoParent) {
    std::ifstream file(std::string(LARKSPUR_SOURCE_DIR) + "/packaging/org.larkspur.addons.xml");
    ASSERT_TRUE(file);
    std::stringstream text;
    text << file.rdbuf();
    const std::string package = text.str();
    for (const AddonFileType& type : AddonFileTypes) {
        const std::string open = "<mime-type type=\"" + std::string(type.mimeType) + "\">";
        const std::size_t start = package.find(open);
        ASSERT_NE(start, std::string::npos) << type.mimeType;
        const std::string entry =
            package.substr(start, package.find("</mime-type>", start) - start);
        EXPECT_NE(entry.find("<glob pattern=\"*" + std::string(type.extension) + "\""),
                  std::string::npos)
            << entry;
        EXPECT_EQ(entry.find("sub-class-of"), std::string::npos) << entry;
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
