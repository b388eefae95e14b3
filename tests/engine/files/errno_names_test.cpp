#include "engine/files/errno_names.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace Engine {
namespace {

// The cause travels as a word of the text: the desktop plug-in's "... (ENOSPC)" and a phone's
// IOException text "open failed: EACCES (Permission denied)" alike; the last one counts.
TEST(ErrnoNames, TheLastErrnoNamedAsAWordIsTheCause) {
    const struct {
        const char* text;
        int cause;
    } cases[] = {
        {"ApplyMod: Cannot write /d/x: No space left on device (ENOSPC)", ENOSPC},
        {"open failed: EACCES (Permission denied)", EACCES},
        {"ApplyMod: Cannot save /ENOENT/x: File name too long (ENAMETOOLONG)", ENAMETOOLONG},
        {"rename failed: EXDEV, then EROFS", EROFS},
        {"ENOSPCX and XENOSPC are other words", 0},
        {"no cause at all", 0},
        {"", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LastErrnoNamedIn(c.text), c.cause) << c.text;
    }
    EXPECT_EQ(ErrnoName(ENOTDIR), "ENOTDIR");
    EXPECT_EQ(ErrnoName(0), "");
}

}  // namespace
}  // namespace Engine
