/*
 * Checks which problems FindOverlayFitProblems reports for hand-made lists of overlay shapes,
 * measured with a monospace font so that widths can be worked out by hand. Two small builders make
 * the labels and the filled boxes; a table then checks the kinds found for each list, and a second
 * test checks the texts and the area reported for one overlap.
 */
#include "platform/desktop/overlay_fit_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/text_measurer.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Kind = Engine::TextFitProblem::Kind;

// With the monospace measure a character is half its size wide: at size 40, 20 pixels.
OverlayShape Text(Engine::Rect box, std::string text, bool oneLine = true,
                  Engine::TextAlignment alignment = Engine::TextAlignment::Left) {
    return OverlayShape{box, {1, 1, 1, 1}, std::move(text), 40, false, alignment, oneLine};
}
// A box with no text. The default alpha makes it opaque, so it hides what was drawn before it; at
// 0.55 the label beneath still counts.
OverlayShape Fill(Engine::Rect box, float alpha = 1) {
    return OverlayShape{box, {0, 0, 0, alpha}, {}, 0, false, Engine::TextAlignment::Center, false};
}

struct Case {
    const char* what;
    // In drawing order: a later shape lies over the earlier ones.
    std::vector<OverlayShape> shapes;
    std::vector<Kind> found;  // in order
};

// "THREE WORDS LONG" has 16 characters, 320 pixels at size 40 and still 160 at half size, so it
// runs out of an 80 pixel box.
TEST(OverlayFitCheck, FindsTheLabelsThatDoNotShowWholeOrMeet) {
    const Engine::Rect screen{0, 0, 1080, 1920};
    const Case cases[] = {
        {"a label inside its box", {Text({100, 100, 400, 60}, "Ad ends")}, {}},
        {"a badge too long even at half size",
         {Text({100, 100, 80, 60}, "THREE WORDS LONG")},
         {Kind::RunsOut}},
        {"a wrapped title that shrinks into its box",
         {Text({100, 100, 300, 60}, "Larkspur's simulated ad network", false)},
         {}},
        {"a label past the screen's left edge", {Text({-60, 100, 300, 60}, "Reward")}, {Kind::Cut}},
        {"two labels on one line",
         {Text({100, 100, 400, 60}, "Not now"), Text({200, 100, 400, 60}, "Submit")},
         {Kind::Overlaps}},
        {"an opaque card drawn between them",
         {Text({100, 100, 400, 60}, "Not now"), Fill({0, 0, 1080, 400}),
          Text({200, 100, 400, 60}, "Submit")},
         {}},
        {"a translucent scrim between them",
         {Text({100, 100, 400, 60}, "Not now"), Fill({0, 0, 1080, 400}, 0.55f),
          Text({200, 100, 400, 60}, "Submit")},
         {Kind::Overlaps}},
        {"a badge under a full-screen ad drawn after it",
         {Text({100, 100, 80, 60}, "THREE WORDS LONG"), Fill(screen)},
         {}},
    };
    const Engine::MonospaceTextMeasurer measurer;
    for (const Case& c : cases) {
        std::vector<Kind> found;
        for (const auto& problem : FindOverlayFitProblems(c.shapes, screen, measurer)) {
            found.push_back(problem.kind);
        }
        // Compares whole lists, so an extra problem fails a case just as a missing one does.
        EXPECT_EQ(found, c.found) << c.what;
    }
}

TEST(OverlayFitCheck, SaysWhichTextsAndWhere) {
    const Engine::MonospaceTextMeasurer measurer;
    const auto problems = FindOverlayFitProblems(
        {Text({100, 100, 400, 60}, "Not now"), Text({200, 100, 400, 60}, "Submit")},
        {0, 0, 1080, 1920}, measurer);
    // Stops the test here unless there is exactly one problem, since the lines below index it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].text, "Not now");
    EXPECT_EQ(problems[0].other, "Submit");
    // "Not now" runs from 100 to 240 and "Submit" from 200: they meet over 40 pixels.
    EXPECT_FLOAT_EQ(problems[0].box.x, 200);
    EXPECT_FLOAT_EQ(problems[0].box.width, 40);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
