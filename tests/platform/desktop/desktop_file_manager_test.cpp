/*
 * Tests how DesktopFileManager shows a saved file: by asking a file manager on the session bus, or
 * else by opening the file's folder with the registered viewer. The fixture points the XDG
 * variables and the bus address into a temporary folder, so that the machine's own desktop does
 * not take part. Each test then adds a fake file manager, a viewer script, both or neither, and
 * checks the result, what was started or called, and the log. The viewer runs as a separate
 * process and reports through a file, which Opened waits for.
 */
#include "platform/desktop/desktop_file_manager.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "platform/desktop/default_application.h"
#include "tests/platform/desktop/session_bus.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::LogLevel;
using Engine::ShowFileResult;
using Engine::Testing::TempFolder;

// A desktop built for the test: a session bus of its own, applications in XDG_DATA_HOME,
// and a saved add-on whose name a URI must escape. GIO reads XDG_DATA_HOME once in a process;
// ctest runs every test in a process of its own.
class DesktopFileManagerTest : public testing::Test {
protected:
    // The variables are set before a test creates its DesktopFileManager, since GIO keeps the
    // first XDG_DATA_HOME it reads. The system directories point to a folder that is not created,
    // so an installed viewer cannot answer in place of the test's own.
    DesktopFileManagerTest() {
        log.SetEchoToStderr(false);
        environment.Set("XDG_DATA_HOME", (folder / "data-home").string());
        environment.Set("XDG_DATA_DIRS", (folder / "none").string());
        environment.Set("XDG_CONFIG_HOME", (folder / "config").string());
        environment.Set("XDG_CONFIG_DIRS", (folder / "none").string());
        TempFolder::Write(Saved(), "PK");
        // The bus is given this folder, so it is made first.
        std::filesystem::create_directories(folder / "bus");
        bus = std::make_unique<Testing::PrivateSessionBus>(folder / "bus");
        environment.Set("DBUS_SESSION_BUS_ADDRESS", bus->Address());
    }
    std::filesystem::path Saved() const { return folder / "Téléchargements" / "snail (2).mcaddon"; }
    std::filesystem::path Record() const { return folder / "opened.txt"; }

    // A folder viewer registered for "inode/directory" that writes what it was started with.
    void InstallFolderViewer() {
        const std::filesystem::path program = folder / "folder-viewer";
        // The script writes to a ".part" file and then renames it. The record therefore appears
        // complete, and Opened cannot read it half written.
        TempFolder::Write(program, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + Record().string() +
                                       ".part'\nmv '" + Record().string() + ".part' '" +
                                       Record().string() + "'\n");
        ::chmod(program.c_str(), 0755);
        const std::filesystem::path applications = folder / "data-home" / "applications";
        // The %f in Exec becomes the path of the folder to open, so the script records that path
        // and a line end.
        TempFolder::Write(applications / "viewer.desktop",
                          "[Desktop Entry]\nType=Application\nName=Viewer\nExec=\"" +
                              program.string() + "\" %f\nMimeType=inode/directory;\n");
        // The index update-desktop-database writes as a package is installed; GIO reads that.
        TempFolder::Write(applications / "mimeinfo.cache",
                          "[MIME Cache]\ninode/directory=viewer.desktop;\n");
    }
    // What the folder viewer was started with, waiting at most five seconds for it.
    std::string Opened() const {
        for (int attempt = 0; attempt < 250 && !std::filesystem::exists(Record()); ++attempt) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // An empty string means the viewer did not report in time, which fails the comparison in
        // the test.
        return std::filesystem::exists(Record()) ? TempFolder::Read(Record()) : "";
    }

    // Declared first and so destroyed last: the bus keeps its files in here and must be gone
    // before the folder is.
    TempFolder folder;
    Engine::Testing::ScopedEnvironment environment;
    std::unique_ptr<Testing::PrivateSessionBus> bus;
    Engine::Log log;
    // Holds on to log, so it must be declared after it.
    Engine::LogCapture capture{log};
};

TEST_F(DesktopFileManagerTest, TheFileManagerOnTheBusIsAskedToShowTheFileByItsUri) {
    Testing::FakeFileManager fake(bus->Address());
    InstallFolderViewer();  // not needed while the file manager answers
    DesktopFileManager files(log);
    EXPECT_EQ(files.ShowInFolder(Saved().string()), ShowFileResult::Shown);
    // GIO hands over both the file object and the URI string, so each is held with its own release
    // function.
    std::unique_ptr<GFile, GObjectUnref> file(g_file_new_for_path(Saved().c_str()));
    std::unique_ptr<gchar, decltype(&g_free)> uri(g_file_get_uri(file.get()), g_free);
    EXPECT_EQ(fake.FirstCall(), std::vector<std::string>{uri.get()});
    // Checked against a literal as well: é becomes its UTF-8 bytes %C3%A9 and the space %20, while
    // the parentheses stay as they are.
    EXPECT_NE(std::string(uri.get()).find("T%C3%A9l%C3%A9chargements/snail%20(2).mcaddon"),
              std::string::npos)
        << uri.get();
    // No record means the viewer was not started as well.
    EXPECT_FALSE(std::filesystem::exists(Record()));
    EXPECT_TRUE(capture.Lines().empty());
}

// The bus runs here, but no file manager answers on it. The viewer gets the parent folder, not the
// file itself.
TEST_F(DesktopFileManagerTest, WithoutOneOnTheBusTheFolderOpensWithTheDesktopsFolderViewer) {
    InstallFolderViewer();
    DesktopFileManager files(log);
    EXPECT_EQ(files.ShowInFolder(Saved().string()), ShowFileResult::Shown);
    EXPECT_EQ(Opened(), Saved().parent_path().string() + "\n");
}

TEST_F(DesktopFileManagerTest, WithoutASessionBusTheFolderViewerStillShowsIt) {
    // Replaces the address set by the fixture with a socket path where nothing listens, so
    // connecting to the bus fails.
    environment.Set("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (folder / "no-bus").string());
    InstallFolderViewer();
    DesktopFileManager files(log);
    EXPECT_EQ(files.ShowInFolder(Saved().string()), ShowFileResult::Shown);
    EXPECT_EQ(Opened(), Saved().parent_path().string() + "\n");
}

// Neither a fake on the bus nor a viewer is set up, so both ways fail.
TEST_F(DesktopFileManagerTest, NothingThatShowsFoldersIsToldAsNoFileManager) {
    DesktopFileManager files(log);
    EXPECT_EQ(files.ShowInFolder(Saved().string()), ShowFileResult::NoFileManager);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No file manager shows"));
}

TEST_F(DesktopFileManagerTest, AFileMovedOrDeletedSinceTheSaveIsMissingAndNothingIsAsked) {
    Testing::FakeFileManager fake(bus->Address());
    DesktopFileManager files(log);
    // Three paths count as missing: one that does not exist, a relative one, and a folder in place
    // of a file. Each logs its own line, hence the count of 3.
    EXPECT_EQ(files.ShowInFolder((folder / "gone.mcaddon").string()), ShowFileResult::Missing);
    EXPECT_EQ(files.ShowInFolder("relative/snail.mcaddon"), ShowFileResult::Missing);
    EXPECT_EQ(files.ShowInFolder(Saved().parent_path().string()), ShowFileResult::Missing);
    EXPECT_EQ(capture.Count("Cannot show file"), 3);
    // A call that came would have come before this one's.
    EXPECT_EQ(files.ShowInFolder(Saved().string()), ShowFileResult::Shown);
    EXPECT_EQ(fake.FirstCall().size(), 1u);
    // One call in total, from the last request, shows that the three refused ones never reached
    // the bus.
    EXPECT_EQ(fake.CallCount(), 1u);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
