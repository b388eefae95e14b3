// The preference store writing on a thread of its own, as the app runs it: no write on the
// calling thread, the file ends with the last value, a burst is written in order, a failure
// comes back through the dispatcher, and nothing waiting is lost when the store goes.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/file_error.h"
#include "engine/prefs/preferences.h"
#include "tests/support/plain_durable_files.h"
#include "tests/support/runtime_fixture.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Writes through PlainDurableFiles and records every text and the thread it came on. It can
// hold the writes back until Open, and fail them with an errno.
class WatchedFiles final : public DurableFiles {
public:
    std::optional<FileError> Replace(const fs::path& path, std::string_view contents) override {
        std::unique_lock lock(mutex);
        writes.push_back({std::string(contents), std::this_thread::get_id()});
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
        if (failWith != 0) {
            throw FileError("Cannot write", path, failWith);
        }
        return plain.Replace(path, contents);
    }
    std::optional<std::string> Read(const fs::path& path, std::size_t maxBytes) override {
        return plain.Read(path, maxBytes);
    }
    std::size_t RemoveLeftovers(const fs::path&) override { return 0; }

    void Hold() {
        std::lock_guard lock(mutex);
        open = false;
    }
    void Open() {
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    void WaitForWrites(std::size_t count) {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return writes.size() >= count; });
    }
    void FailWith(int error) {
        std::lock_guard lock(mutex);
        failWith = error;
    }

    struct Write {
        std::string text;
        std::thread::id thread;
    };
    std::vector<Write> Writes() {
        std::lock_guard lock(mutex);
        return writes;
    }

private:
    Testing::PlainDurableFiles plain;
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<Write> writes;
    bool open = true;
    int failWith = 0;
};

class PreferencesBackgroundTest : public Testing::RuntimeFixture {
protected:
    PreferencesBackgroundTest() {
        dir = fs::temp_directory_path() /
              ("larkspur-prefs-bg-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "prefs.txt";
    }
    ~PreferencesBackgroundTest() override { fs::remove_all(dir); }

    std::unique_ptr<Preferences> Store() {
        auto store = std::make_unique<Preferences>(file, runtime.GetLog(), files);
        store->WriteInBackground(runtime.Dispatcher());
        return store;
    }
    std::optional<Preferences::Entries> OnDisk() const {
        std::string error;
        return Preferences::ReadFile(file, error);
    }

    WatchedFiles files;
    fs::path dir;
    fs::path file;
};

TEST_F(PreferencesBackgroundTest, NoWriteHappensOnTheCallingThread) {
    auto prefs = Store();
    prefs->SetString("locale", "de");
    prefs->SetFloat("soundLv", 0.5f);
    EXPECT_EQ(prefs->GetString("locale"), "de") << "the value is there at once";
    prefs->FinishWrites();
    const auto writes = files.Writes();
    ASSERT_FALSE(writes.empty());
    for (const auto& write : writes) {
        EXPECT_NE(write.thread, std::this_thread::get_id());
    }
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(std::get<std::string>(OnDisk()->at("locale")), "de");
}

// A burst of changes: every text written is a whole store, they reach the disk in the order
// asked, a burst costs fewer writes than changes, and the file ends with the last value.
TEST_F(PreferencesBackgroundTest, RapidWritesGoInOrderAndTheLastValueWins) {
    auto prefs = Store();
    files.Hold();
    prefs->SetInt("n", 0);
    files.WaitForWrites(1);  // the writer holds 0; what follows waits its turn
    constexpr int changes = 2000;
    for (int i = 1; i <= changes; ++i) {
        prefs->SetInt("n", i);
    }
    files.Open();
    prefs->FinishWrites();

    int previous = -1;
    const auto writes = files.Writes();
    for (const auto& write : writes) {
        std::string error;
        const auto entries = Preferences::Parse(write.text, error);
        ASSERT_TRUE(entries) << error;
        const int n = std::get<int>(entries->at("n"));
        EXPECT_GT(n, previous) << "an older value written after a newer one";
        previous = n;
    }
    EXPECT_EQ(previous, changes);
    EXPECT_LT(writes.size(), static_cast<std::size_t>(changes)) << "the burst coalesces";
    EXPECT_EQ(std::get<int>(OnDisk()->at("n")), changes);
}

TEST_F(PreferencesBackgroundTest, AFailureIsLoggedAndReachesTheHandlerThroughTheDispatcher) {
    auto prefs = Store();
    std::vector<FileFault> told;
    prefs->SetSaveFailedHandler([&](const FileError& failure) { told.push_back(failure.Fault()); });
    files.FailWith(ENOSPC);
    EXPECT_TRUE(prefs->SetString("locale", "pt")) << "the failure is not known yet";
    prefs->FinishWrites();
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save preferences: Cannot write " +
                                                      file.string() + ": No space left on device"));
    EXPECT_TRUE(told.empty()) << "the handler runs on the main thread, in the next frame";
    Frames(1);
    EXPECT_EQ(told, std::vector<FileFault>{FileFault::NoSpace});
    EXPECT_EQ(prefs->GetString("locale"), "pt") << "the value stays for this run";
    EXPECT_FALSE(OnDisk());
}

// The start writes back what it read before the app sets its handler: that write's failure
// is only logged, though it comes back after the handler was set.
TEST_F(PreferencesBackgroundTest, AFailedWriteAskedBeforeTheHandlerWasSetIsOnlyLogged) {
    auto prefs = Store();
    files.FailWith(EACCES);
    prefs->SetFloat("soundLv", 1.0f);
    int told = 0;
    prefs->SetSaveFailedHandler([&](const FileError&) { ++told; });
    prefs->FinishWrites();
    Frames(1);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save preferences"));
    prefs->SetFloat("soundLv", 0.5f);
    prefs->FinishWrites();
    Frames(1);
    EXPECT_EQ(told, 1);
}

TEST_F(PreferencesBackgroundTest, AFailureOfAStoreThatHasGoneReachesNobody) {
    auto prefs = Store();
    int told = 0;
    prefs->SetSaveFailedHandler([&](const FileError&) { ++told; });
    files.FailWith(EIO);
    prefs->SetInt("n", 1);
    prefs.reset();
    Frames(1);
    EXPECT_EQ(told, 0);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "Could not save preferences"));
}

// A normal exit loses no setting: what still waits its turn is written as the store goes.
TEST_F(PreferencesBackgroundTest, TheStoreWritesWhatStillWaitsWhenItGoes) {
    auto prefs = Store();
    files.Hold();
    prefs->SetString("locale", "ru");
    files.WaitForWrites(1);
    prefs->SetString("locale", "ja");  // waits behind the held write
    files.Open();
    prefs.reset();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(std::get<std::string>(OnDisk()->at("locale")), "ja");
}

}  // namespace
}  // namespace Engine
