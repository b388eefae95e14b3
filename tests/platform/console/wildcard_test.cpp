/*
 * Checks wildcard matching at three levels: a pattern against one name, a path pattern against a
 * path cut at each '/', and a path pattern against real files in a temporary folder. The first two
 * are plain string tests; the last reads the disk and returns paths relative to the folder it was
 * given.
 */
#include "platform/console/wildcard.h"

#include <gtest/gtest.h>

#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Console {
namespace {

TEST(Wildcard, StarAndQuestionMarkMatchWithinOneName) {
    // A pattern must cover the whole text. For a*b*c and aXbYbZc the first star can take X and the
    // second YbZ, running past a b on the way.
    const struct {
        const char* pattern;
        const char* text;
        bool matches;
    } cases[] = {
        {"*", "", true},
        {"*", "anything", true},
        {"a*", "abc", true},
        {"*c", "abc", true},
        {"a*c", "ac", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.mcaddon", "larkspur_snail.mcaddon", true},
        {"*.mcaddon", "larkspur_snail.mcpack", false},
        {"a*b*c", "aXbYbZc", true},
        {"a*b*c", "aXbYbZ", false},
        {"exact", "exact", true},
        {"exact", "exactly", false},
        {"**?", "x", true},
        {"?", "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WildcardMatch(c.pattern, c.text), c.matches) << c.pattern << " ~ " << c.text;
    }
}

TEST(Wildcard, PathsMatchSegmentBySegment) {
    EXPECT_TRUE(PathMatch("addons/*.zip", "addons/x.zip"));
    EXPECT_TRUE(PathMatch("addons//x.zip", "addons/x.zip"));
    EXPECT_TRUE(PathMatch("./addons/x.zip", "addons/x.zip"));
    EXPECT_FALSE(PathMatch("*", "addons/x.zip")) << "a star never crosses a '/'";
    EXPECT_FALSE(PathMatch("addons/*", "addons"));
}

TEST(Wildcard, FindMatchesWalksOnlyTheFoldersThePatternNames) {
    Engine::Testing::TempFolder root;
    Engine::Testing::TempFolder::Write(root / "addons/a.zip", "");
    Engine::Testing::TempFolder::Write(root / "addons/b.zip", "");
    Engine::Testing::TempFolder::Write(root / "downloads/a.zip", "");
    // The vectors are compared in order, so the matches must come sorted by path.
    EXPECT_EQ(FindMatches(root.Path(), "*/a.zip"),
              (std::vector<std::string>{"addons/a.zip", "downloads/a.zip"}));
    EXPECT_EQ(FindMatches(root.Path(), "addons/?.zip"),
              (std::vector<std::string>{"addons/a.zip", "addons/b.zip"}));
    // a.zip is a file, so nothing can lie below it; the result is an empty list, not an error.
    EXPECT_TRUE(FindMatches(root.Path(), "addons/a.zip/x").empty());
    EXPECT_TRUE(FindMatches(root.Path(), "missing/*").empty());
}

}  // namespace
}  // namespace Larkspur::Platform::Console
