// The text field's editing rules with the platform's Unicode boundaries.
#include <gtest/gtest.h>

#include "engine/ui/text_editing.h"
#include "platform/text/unicode_text_boundaries.h"

namespace Larkspur::Platform::Text {
namespace {

struct ClusterCase {
    const char* name;
    // Holds one element per code point, the unit in which the caret's position is counted.
    std::u32string text;
    std::size_t clusters;
};

class OneStepPerCluster : public testing::TestWithParam<ClusterCase> {};

// Counts the steps in both ways of moving back through the text; equal counts mean that neither
// stops inside a cluster.
TEST_P(OneStepPerCluster, BackspaceAndTheArrowsTakeAWholeClusterAtATime) {
    const UnicodeTextBoundaries boundaries;
    Engine::TextEditing editing(boundaries);
    editing.SetText(GetParam().text);
    std::size_t steps = 0;
    // SetText leaves the caret at the end, so walking back to 0 crosses the whole text.
    while (editing.Caret() > 0) {
        editing.MoveBack(false);
        ++steps;
    }
    EXPECT_EQ(steps, GetParam().clusters);
    // The walk ended at 0, where Backspace has nothing to remove and returns false.
    editing.MoveEnd(false);
    std::size_t removed = 0;
    while (editing.Backspace()) {
        ++removed;
    }
    EXPECT_EQ(removed, GetParam().clusters);
    EXPECT_TRUE(editing.Text().empty());
}

// "CombiningAccent" has five code points but four clusters, as the accent joins its letter. "Flag"
// has three: two regional indicators make one flag, and the exclamation mark is the second
// cluster. "FamilySequence" joins five into one.
INSTANTIATE_TEST_SUITE_P(
    Texts, OneStepPerCluster,
    testing::Values(ClusterCase{"CombiningAccent", U"cafe\u0301", 4},
                    ClusterCase{"Flag", U"\U0001F1E9\U0001F1EA!", 2},
                    ClusterCase{"EmojiWithSkinTone", U"\U0001F44B\U0001F3FD", 1},
                    ClusterCase{"FamilySequence", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", 1},
                    ClusterCase{"HangulJamo", U"\u1100\u1161\u11A8", 1},
                    ClusterCase{"Devanagari", U"\u0915\u093F", 1}),
    [](const testing::TestParamInfo<ClusterCase>& param) { return std::string(param.param.name); });

TEST(GraphemeEditing, DeleteAndTheSelectionStopAtClusterBoundaries) {
    const UnicodeTextBoundaries boundaries;
    Engine::TextEditing editing(boundaries);
    editing.SetText(U"e\u0301te\u0301");  // "été" with combining accents
    editing.MoveHome(false);
    editing.MoveForward(true);
    EXPECT_EQ(editing.SelectedText(), U"e\u0301");
    editing.MoveForward(false);  // collapses to the selection's end
    EXPECT_EQ(editing.Caret(), 2);
    // The caret stands at 2, before the "t", so one code point goes and the two accented letters
    // remain.
    EXPECT_TRUE(editing.Delete());
    EXPECT_EQ(editing.Text(), U"e\u0301e\u0301");
    // A place inside a cluster snaps to its nearest boundary.
    editing.PlaceCaret(3, false);
    // Position 3 lies midway between the boundaries 2 and 4, so either is accepted.
    EXPECT_TRUE(editing.Caret() == 2 || editing.Caret() == 4);
}

TEST(GraphemeEditing, TypedTextBeyondTheLimitIsCutBeforeACluster) {
    const UnicodeTextBoundaries boundaries;
    Engine::TextEditing editing(boundaries);
    editing.SetMaxLength(3);
    editing.Insert(U"ab");
    editing.Insert(U"e\u0301");  // two code points, one over the limit: the whole cluster stays out
    EXPECT_EQ(editing.Text(), U"ab");
    // One place is left under the limit of 3, so "x" goes in and the space and "y" are cut.
    editing.Insert(U"x\ny");  // a line break in a one-line field is a space
    EXPECT_EQ(editing.Text(), U"abx");
}

TEST(GraphemeEditing, ADoubleClickSelectsTheWordItLandsIn) {
    const UnicodeTextBoundaries boundaries;
    Engine::TextEditing editing(boundaries);
    editing.SetText(U"glowing mushrooms");
    // "glowing" covers positions 0 to 6, the space is 7 and "mushrooms" starts at 8, so 10 falls
    // inside the second word.
    editing.SelectWordAt(10);
    EXPECT_EQ(editing.SelectedText(), U"mushrooms");
    // A space between words is a segment of its own and does not attach to either neighbour.
    editing.SelectWordAt(7);
    EXPECT_EQ(editing.SelectedText(), U" ");
}

}  // namespace
}  // namespace Larkspur::Platform::Text
