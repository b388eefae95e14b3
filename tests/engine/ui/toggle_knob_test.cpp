/*
 * Checks how a switch's knob follows its toggle: put in place at once when it becomes visible, and
 * slid over several frames when the state changes in view. The knob is a child of the track that
 * carries the toggle, with one position and one colour for each state. Tests change the toggle by
 * click or setter, then step frames and read the knob's x.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/toggle.h"
#include "engine/ui/toggle_knob.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

constexpr Vector2 Off{-40, 0};
constexpr Vector2 On{40, 0};
constexpr Color OffColor{0.3f, 0.3f, 0.4f, 1};
constexpr Color OnColor{1, 1, 1, 1};

// A switch 200 units wide with a knob that stands at x -40 (off) or 40 (on).
class UiToggleKnobTest : public Testing::UiFixture {
protected:
    UiToggleKnobTest() {
        SceneObject& track = AddBox(canvasObject, "Track", {100, 100, 200, 100});
        toggle = &track.AddComponent<Toggle>();
        SceneObject& knobObject = track.CreateChild("Knob");
        knobRect = &knobObject.AddComponent<RectTransform>();
        knobImage = &knobObject.AddComponent<Image>();
        knob = &knobObject.AddComponent<ToggleKnob>();
        knob->SetTarget(toggle);
        knob->SetPositions(Off, On);
        knob->SetColors(OffColor, OnColor);
    }
    float KnobX() const { return knobRect->AnchoredPosition().x; }
    SceneObject& Track() { return toggle->Object(); }

    Toggle* toggle = nullptr;
    RectTransform* knobRect = nullptr;
    Image* knobImage = nullptr;
    ToggleKnob* knob = nullptr;
};

TEST_F(UiToggleKnobTest, TheKnobStandsWhereTheStateSaysWhenItShows) {
    // Set quietly before the start, so the knob has to read the state for itself.
    toggle->SetIsOnWithoutNotify(true);
    runtime.StartScene();
    EXPECT_EQ(KnobX(), On.x);
    EXPECT_EQ(knobImage->Color(), OnColor);
    Frames(1);
    EXPECT_FALSE(knob->IsSliding());
    // No frame runs between showing the track again and the checks, so the knob must take its
    // place on activation, without a slide.
    Track().SetActive(false);
    toggle->SetIsOn(false);
    Track().SetActive(true);
    EXPECT_EQ(KnobX(), Off.x) << "a switch changed while hidden shows in its new place";
    EXPECT_EQ(knobImage->Color(), OffColor);
}

TEST_F(UiToggleKnobTest, AClickSlidesTheKnobAcrossInAShortEaseOut) {
    runtime.StartScene();
    Frames(1);
    ASSERT_EQ(KnobX(), Off.x);
    // The middle of the track, which covers x 100 to 300 and y 100 to 200.
    ClickAt({200, 150});
    ASSERT_TRUE(toggle->IsOn());
    EXPECT_EQ(knobImage->Color(), OnColor) << "the knob's look changes as the slide begins";
    // The first entry is the position after the click, and each slide frame adds one: 0.15 s at 60
    // frames a second is nine frames, so ten entries. The cap of 60 ends a slide that never stops.
    std::vector<float> xs{KnobX()};
    while (knob->IsSliding() && xs.size() < 60) {
        Frames(1);
        xs.push_back(KnobX());
    }
    EXPECT_EQ(xs.size(), 10u) << "0.15 s: nine frames after the click's";
    EXPECT_EQ(xs.back(), On.x);
    for (std::size_t i = 1; i < xs.size(); ++i) {
        EXPECT_GT(xs[i], xs[i - 1]) << "frame " << i;
    }
    // Compares the third step with the eighth: the steps get shorter towards the end.
    EXPECT_GT(xs[3] - xs[2], xs[8] - xs[7]) << "eases out";
}

TEST_F(UiToggleKnobTest, AQuietChangeSlidesTooAndAFlipBackTurnsAroundMidway) {
    runtime.StartScene();
    Frames(1);
    toggle->SetIsOnWithoutNotify(true);
    // Four frames are fewer than the slide's nine, so the knob is caught between its two ends.
    Frames(4);
    const float midway = KnobX();
    ASSERT_GT(midway, Off.x);
    ASSERT_LT(midway, On.x);
    toggle->SetIsOn(false);
    Frames(1);
    // The first frame after the turn leaves the knob where it was; movement shows from the second
    // on.
    EXPECT_EQ(KnobX(), midway) << "the way back starts where the knob is";
    Frames(1);
    EXPECT_LT(KnobX(), midway);
    // More frames than a full slide takes, so the knob must have come to rest.
    Frames(20);
    EXPECT_EQ(KnobX(), Off.x);
    EXPECT_EQ(knobImage->Color(), OffColor);
}

}  // namespace
}  // namespace Engine
