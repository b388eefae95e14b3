// The preference store as the app runs it, writing on its own thread through the durable files
// of the platform: a fault at any step of a save reaches the log and the app's handler, with
// its cause, and the file on the disk holds the earlier settings or the new ones.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/prefs/preferences.h"
#include "platform/files/posix_durable_files.h"
#include "tests/support/file_faults.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform {
namespace {

namespace fs = std::filesystem;
using Engine::Testing::TempFolder;

class PreferencesInBackgroundTest : public Engine::Testing::RuntimeFixture {
protected:
    fs::path Prefs() const { return folder.Path() / "preferences.txt"; }

    TempFolder folder;
    // The order of these members matters: files is built from io, and io from faults, and members
    // are initialized in the order they are declared. Destruction runs the other way, so the
    // faults outlive what was built from them.
    Testing::FileFaults faults;
    FileIo io = faults.Io();
    PosixDurableFiles files{io};
};

TEST_F(PreferencesInBackgroundTest, AFaultAtAnyStepOfASaveReachesTheHandlerWithItsCause) {
    for (const int error : {EACCES, ENOSPC, EIO}) {
        // The number of steps in a save isn't written down anywhere. Each pass faults the next
        // operation until one pass ends with its fault unreached: if a save took five operations,
        // passes 1 to 5 would hit the fault and pass 6 would end the loop.
        for (int nth = 1;; ++nth) {
            ASSERT_LT(nth, 100) << "a save that never ends";
            // A pass can end with "locale" saved, so each starts without the file; otherwise the
            // old value could pass for a new one.
            fs::remove(Prefs());
            {
                Engine::Preferences earlier(Prefs(), runtime.GetLog(), files);
                ASSERT_TRUE(earlier.SetFloat("soundLv", 0.25f));
            }
            Engine::Preferences prefs(Prefs(), runtime.GetLog(), files);
            prefs.WriteInBackground(runtime.Dispatcher());
            std::optional<Engine::FileError> told;
            prefs.SetSaveFailedHandler([&](const Engine::FileError& failure) { told = failure; });
            // Armed only after the earlier store has written and this one has been built, so the
            // fault is aimed at the save that SetString starts.
            faults.FailOperation(nth, error);
            prefs.SetString("locale", "de");
            // FinishWrites comes before the frame: the save runs on another thread, and its
            // failure comes back through the dispatcher. Only then can told be judged.
            prefs.FinishWrites();
            Frames(1);
            const bool reached = faults.OperationFailed();

            std::string parseError;
            const auto onDisk = Engine::Preferences::ReadFile(Prefs(), parseError);
            ASSERT_TRUE(onDisk) << parseError;
            EXPECT_EQ(std::get<float>(onDisk->at("soundLv")), 0.25f);
            // A reached fault need not be reported, but then the new settings must be on the disk.
            // A reported one must leave the earlier file as it was.
            if (told) {
                EXPECT_TRUE(reached);
                EXPECT_EQ(told->Fault(), Engine::FileFaultOf(error)) << told->what();
                EXPECT_NE(std::string(told->what()).find(folder.Path().string()), std::string::npos)
                    << told->what();
                EXPECT_FALSE(onDisk->contains("locale"));
                const std::string cause = std::error_code(error, std::generic_category()).message();
                EXPECT_TRUE(capture.Contains(Engine::LogLevel::Error, cause)) << "step " << nth;
            } else {
                EXPECT_EQ(std::get<std::string>(onDisk->at("locale")), "de") << "step " << nth;
            }
            // Whatever the outcome, no other file may be left beside the preferences.
            EXPECT_EQ(TempFolder::Names(folder.Path()), std::vector<std::string>{"preferences.txt"})
                << "step " << nth;
            // The unreached fault is withdrawn here, or it could strike the first store of the
            // next error's round.
            if (!reached) {
                faults.ClearOperation();
                break;
            }
        }
    }
}

}  // namespace
}  // namespace Larkspur::Platform
