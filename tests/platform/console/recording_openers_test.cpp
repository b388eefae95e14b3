/*
 * Checks that the recording openers and file manager keep a list of what they were asked for, in
 * order, and answer as if it had worked. Paths and addresses are kept exactly as given, which lets
 * a test compare them later.
 */
#include "platform/console/recording_openers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Larkspur::Platform {
namespace {

TEST(RecordingOpenersTest, RecordEveryRequestInOrderAndOpenNothing) {
    RecordingFileOpener files;
    RecordingUrlOpener urls;
    RecordingFileManager folders;
    EXPECT_EQ(files.OpenFile(nullptr, "/data/addons/a.mcaddon"), Engine::OpenFileResult::Opened);
    EXPECT_EQ(files.OpenFile(nullptr, "relative/b.mcaddon"), Engine::OpenFileResult::Opened);
    EXPECT_EQ(urls.OpenUrl("https://example.com/privacy"), Engine::OpenUrlResult::Opened);
    // Nothing judges the address: even a scheme that is no web page is recorded and reported as
    // opened.
    EXPECT_EQ(urls.OpenUrl("javascript:alert(1)"), Engine::OpenUrlResult::Opened);
    EXPECT_EQ(folders.ShowInFolder("/home/u/Downloads/a.mcaddon"), Engine::ShowFileResult::Shown);

    EXPECT_EQ(files.Opened(),
              (std::vector<std::string>{"/data/addons/a.mcaddon", "relative/b.mcaddon"}));
    EXPECT_TRUE(files.WasOpened("/data/addons/a.mcaddon"));
    // Only a whole path counts as opened; its beginning is not enough.
    EXPECT_FALSE(files.WasOpened("/data/addons/a"));
    EXPECT_EQ(urls.Opened(),
              (std::vector<std::string>{"https://example.com/privacy", "javascript:alert(1)"}));
    EXPECT_EQ(folders.Shown(), std::vector<std::string>{"/home/u/Downloads/a.mcaddon"});

    // Each recorder is cleared by itself and forgets its earlier requests.
    files.Clear();
    urls.Clear();
    EXPECT_TRUE(files.Opened().empty());
    EXPECT_FALSE(urls.WasOpened("https://example.com/privacy"));
}

}  // namespace
}  // namespace Larkspur::Platform
