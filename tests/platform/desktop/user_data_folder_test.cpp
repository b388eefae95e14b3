/*
 * Checks how the desktop app picks its user data folder from XDG_DATA_HOME and HOME, and that it
 * throws when neither is set. Each test overrides both variables through scoped guards, whose
 * destructors restore the process-wide environment even when a test leaves early.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/desktop/desktop_app.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Sets (or unsets) an environment variable for one test and puts it back afterwards.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : name(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the setenv or unsetenv below may invalidate the pointer
            // from getenv.
            earlier = old;
        }
        if (value != nullptr) {
            ::setenv(name, value, 1);
        } else {
            ::unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (earlier) {
            ::setenv(name, earlier->c_str(), 1);
        } else {
            ::unsetenv(name);
        }
    }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    // Not copied, so the name must outlive the guard; the string literals used here do.
    const char* name;
    // Empty optional means the variable was unset, which differs from set to an empty string.
    std::optional<std::string> earlier;
};

TEST(UserDataFolder, FollowsXdgDataHomeThenHome) {
    {
        ScopedVariable xdg("XDG_DATA_HOME", "/data/home");
        ScopedVariable home("HOME", "/home/u");
        EXPECT_EQ(DesktopApp::UserDataFolder(), "/data/home/larkspur");
    }
    // A relative value is passed over, so HOME's /home/u gives /home/u/.local/share/larkspur.
    ScopedVariable xdg("XDG_DATA_HOME", "relative/is/ignored");
    ScopedVariable home("HOME", "/home/u");
    EXPECT_EQ(DesktopApp::UserDataFolder(), "/home/u/.local/share/larkspur");
}

TEST(UserDataFolder, WithoutAnyIsAClearStartErrorNeverASharedFolder) {
    ScopedVariable xdg("XDG_DATA_HOME", nullptr);
    ScopedVariable home("HOME", nullptr);
    try {
        (void)DesktopApp::UserDataFolder();
        // Reached only when the call returns instead of throwing.
        ADD_FAILURE() << "a folder was made up";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("neither XDG_DATA_HOME nor HOME"), std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("--data-dir"), std::string::npos);
    }
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
