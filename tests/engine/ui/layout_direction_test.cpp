#include "engine/ui/layout_direction.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input/input.h"
#include "engine/localization/localization.h"
#include "engine/localization/writing_direction.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/scroll_snap.h"
#include "engine/ui/text_field.h"
#include "tests/support/ui_fixture.h"

namespace Engine {
namespace {

// A parent rectangle from x 100 to 500 (y 200 to 800) of a 1080-unit canvas: read right to
// left it stands from x 580 to 980, the mirror image of its place.
class UiLayoutDirectionTest : public Testing::UiFixture {
protected:
    UiLayoutDirectionTest()
        : parent(Place(canvasObject.CreateChild("Parent"), {100, 200, 400, 600})) {}

    RectTransform& AddRect(RectTransform& in, const std::string& name, Vector2 anchorMin,
                           Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        auto& rect = in.Object().CreateChild(name).AddComponent<RectTransform>();
        rect.SetAnchorMin(anchorMin);
        rect.SetAnchorMax(anchorMax);
        rect.SetPivot(pivot);
        rect.SetAnchoredPosition(position);
        rect.SetSizeDelta(size);
        return rect;
    }
    void ReadRightToLeft(bool value) { ui.layoutDirection.SetRightToLeft(value); }

    RectTransform& parent;
};

struct MirrorCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    float leftToRightX, rightToLeftX;  // the rectangle's left edge, canvas units
    float y, width;
};

TEST_F(UiLayoutDirectionTest, RectanglesTakeTheMirrorImageOfTheirPlaceInTheParent) {
    const MirrorCase cases[] = {
        // A header's back button: 24 from the start edge.
        {"left edge, left pivot",
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {24, 0},
         {120, 120},
         124,
         836,
         440,
         120},
        // The sound switch: 36 from the end edge.
        {"right edge, right pivot",
         {1, 0.5f},
         {1, 0.5f},
         {1, 0.5f},
         {-36, 0},
         {176, 88},
         288,
         616,
         456,
         176},
        // A list item's text beside its picture.
        {"stretched, moved right",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {50, 0},
         {-200, 0},
         250,
         630,
         200,
         200},
        // The first of two buttons side by side.
        {"left half", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {12, 0}, {-72, 0}, 148, 804, 200, 128},
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         250,
         730,
         475,
         100},
        {"full width", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, 100, 580, 200, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rect = AddRect(parent, c.name, c.anchorMin, c.anchorMax, c.pivot,
                                      c.anchoredPosition, c.sizeDelta);
        ReadRightToLeft(false);
        EXPECT_EQ(rect.CanvasRect(), (Rect{c.leftToRightX, c.y, c.width, rect.Size().y}));
        EXPECT_FALSE(rect.Mirrored());
        ReadRightToLeft(true);
        EXPECT_EQ(rect.CanvasRect(), (Rect{c.rightToLeftX, c.y, c.width, rect.Size().y}));
        EXPECT_TRUE(rect.Mirrored());
        // The authored fields stay as written.
        EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
        EXPECT_EQ(rect.Pivot(), c.pivot);
        EXPECT_EQ(rect.AnchoredPosition(), c.anchoredPosition);
    }
}

TEST_F(UiLayoutDirectionTest, ATreeMirrorsAsAWholeAndTheCanvasStaysTheScreen) {
    RectTransform& button =
        AddRect(parent, "Button", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120});
    RectTransform& label = AddRect(button, "Label", {0, 0}, {0, 1}, {0, 0.5f}, {10, 0}, {30, 0});
    ReadRightToLeft(true);
    // 10 from the button's right edge, which is 24 from the parent's right edge.
    EXPECT_EQ(label.CanvasRect(), (Rect{836 + 120 - 10 - 30, 440, 30, 120}));
    EXPECT_EQ(canvasRect.CanvasRect(), (Rect{0, 0, 1080, 1920}));
    // The pivot stands mirrored with its rectangle (colliders are centred on it).
    EXPECT_EQ(button.WorldPivot(), (Vector2{956, 500}));
}

TEST_F(UiLayoutDirectionTest, AnOptedOutRectangleKeepsItsAuthoredPlaceAndItsChildrenMirror) {
    RectTransform& kept = AddRect(parent, "Kept", {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    kept.SetKeepLeftToRight(true);
    RectTransform& inside =
        AddRect(kept, "Inside", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {10, 0}, {20, 20});
    ReadRightToLeft(true);
    // The left half of the mirrored parent (580..980), as authored.
    EXPECT_EQ(kept.CanvasRect(), (Rect{580, 200, 200, 600}));
    EXPECT_FALSE(kept.Mirrored());
    EXPECT_EQ(inside.CanvasRect(), (Rect{580 + 200 - 10 - 20, 490, 20, 20}));
}

struct AlignmentCase {
    TextAlignment authored, rightToLeft;
};

TEST_F(UiLayoutDirectionTest, TextsAlignToTheOtherSideAndKeepTheirRow) {
    const AlignmentCase cases[] = {
        {TextAlignment::TopLeft, TextAlignment::TopRight},
        {TextAlignment::Top, TextAlignment::Top},
        {TextAlignment::TopRight, TextAlignment::TopLeft},
        {TextAlignment::Left, TextAlignment::Right},
        {TextAlignment::Center, TextAlignment::Center},
        {TextAlignment::Right, TextAlignment::Left},
        {TextAlignment::BottomLeft, TextAlignment::BottomRight},
        {TextAlignment::Bottom, TextAlignment::Bottom},
        {TextAlignment::BottomRight, TextAlignment::BottomLeft},
    };
    RectTransform& rect = AddRect(parent, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& text = rect.Object().AddComponent<RichText>();
    text.SetText("Sound");
    RectTransform& keptRect = AddRect(parent, "Kept", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    keptRect.SetKeepLeftToRight(true);
    auto& kept = keptRect.Object().AddComponent<RichText>();
    kept.SetText("Sound");
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.authored));
        text.SetAlignment(c.authored);
        kept.SetAlignment(c.authored);
        ReadRightToLeft(false);
        EXPECT_EQ(text.PlacedAlignment(), c.authored);
        const float leftToRightStart = text.Layout().characterBoxes.front().x - rect.CanvasRect().x;
        ReadRightToLeft(true);
        EXPECT_EQ(text.PlacedAlignment(), c.rightToLeft);
        EXPECT_EQ(kept.PlacedAlignment(), c.authored);
        // Laid out again for the new side, measured from the rectangle's left edge.
        const float rightToLeftStart = text.Layout().characterBoxes.front().x - rect.CanvasRect().x;
        if (c.authored == c.rightToLeft) {
            EXPECT_FLOAT_EQ(rightToLeftStart, leftToRightStart);
        } else {
            EXPECT_NE(rightToLeftStart, leftToRightStart);
        }
    }
}

TEST_F(UiLayoutDirectionTest, ASignThatPointsShowsItsMirrorTextWhileMirrored) {
    RectTransform& rect = AddRect(parent, "Back", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& arrow = rect.Object().AddComponent<RichText>();
    arrow.SetText("<b>\xE2\x86\x90</b>");             // ←
    arrow.SetRightToLeftText("<b>\xE2\x86\x92</b>");  // →
    auto& plain = AddRect(parent, "Plain", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})
                      .Object()
                      .AddComponent<RichText>();
    plain.SetText("Mods");
    EXPECT_EQ(arrow.VisibleText(), "\xE2\x86\x90");
    ReadRightToLeft(true);
    EXPECT_EQ(arrow.VisibleText(), "\xE2\x86\x92");
    EXPECT_EQ(arrow.Text(), "<b>\xE2\x86\x90</b>");  // what was written stays
    EXPECT_EQ(plain.VisibleText(), "Mods");
    ReadRightToLeft(false);
    EXPECT_EQ(arrow.VisibleText(), "\xE2\x86\x90");
}

TEST_F(UiLayoutDirectionTest, TheDirectionFollowsTheSelectedLanguageLive) {
    Localization localization(runtime.GetLog());
    localization.AddTable("Translations",
                          StringTable::FromCsv("Translations.csv", "key,en,ar,he\nhi,Hi,a,b\n"));
    RectTransform& button =
        AddRect(parent, "Button", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {24, 0}, {120, 120});
    FollowWritingDirection(ui.layoutDirection, localization);
    EXPECT_FALSE(ui.layoutDirection.RightToLeft());
    EXPECT_EQ(button.CanvasRect().x, 124);
    localization.SetSelectedLocale(localization.GetLocale("ar"));
    EXPECT_TRUE(ui.layoutDirection.RightToLeft());
    EXPECT_EQ(button.CanvasRect().x, 836);
    localization.SetSelectedLocale(localization.GetLocale("he"));
    EXPECT_EQ(button.CanvasRect().x, 836);
    localization.SetSelectedLocale(localization.GetLocale("en"));
    EXPECT_EQ(button.CanvasRect().x, 124);
}

// The caret is placed from the laid-out text, which already stands mirrored: it stays at the
// end of what was typed, and an empty field's caret stands where typing starts.
TEST_F(UiLayoutDirectionTest, AFieldsCaretStandsWhereItsTextEndsInEitherDirection) {
    RectTransform& fieldRect =
        AddRect(parent, "Field", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, -500});
    RectTransform& textRect =
        AddRect(fieldRect, "Text", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, 0});
    auto& text = textRect.Object().AddComponent<RichText>();
    text.SetAlignment(TextAlignment::Left);
    RectTransform& caretRect = AddRect(textRect, "Caret", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {4, 4});
    auto& field = fieldRect.Object().AddComponent<TextField>();
    field.textComponent = &text;
    field.caret = &caretRect.Object().AddComponent<Image>();
    runtime.StartScene();
    Frames(1);
    field.OnFocusChanged(true);
    for (const bool rightToLeft : {false, true}) {
        SCOPED_TRACE(rightToLeft ? "right to left" : "left to right");
        ReadRightToLeft(rightToLeft);
        field.SetText("");
        const Rect area = textRect.CanvasRect();
        EXPECT_EQ(caretRect.CanvasRect().x, rightToLeft ? area.XMax() : area.x);
        field.SetText("abc");
        const Rect last = text.Layout().characterBoxes.back();
        EXPECT_EQ(caretRect.CanvasRect().x, last.XMax());
        EXPECT_EQ(rightToLeft, last.XMax() == area.XMax()) << "the text stands at the start side";
    }
}

// A sideways scroll view read right to left: its content hangs from the right edge, follows
// the finger, and content narrower than the view rests where reading starts, at the right.
TEST_F(UiLayoutDirectionTest, AMirroredScrollViewStartsAtTheRightAndFollowsTheFinger) {
    SceneObject& view = AddBox(parent.Object(), "View", {0, 100, 400, 400});  // mirrored: 580..980
    RectTransform& content = AddRect(*view.GetComponent<RectTransform>(), "Content", {0, 1}, {0, 1},
                                     {0, 1}, {0, 0}, {1000, 400});
    content.Object().AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetContent(&content);
    scroll.SetVertical(false);
    scroll.SetInertia(false);
    ReadRightToLeft(true);
    runtime.StartScene();
    Frames(1);
    EXPECT_EQ(content.CanvasRect().XMax(), 980);
    // To the right: what lies further on, at the left, comes into view.
    DragAcross({800, 500}, {900, 500}, 4);
    EXPECT_EQ(content.CanvasRect().XMax(), 1080);
    DragAcross({900, 500}, {600, 500}, 4);  // back left, held at the start
    EXPECT_EQ(content.CanvasRect().XMax(), 980);

    content.SetSizeDelta({200, 400});
    content.SetAnchoredPosition({50, 0});
    scroll.SetHorizontalNormalizedPosition(0);
    EXPECT_EQ(content.CanvasRect(), (Rect{780, 300, 200, 400}));
}

// A strip of three 600-unit pages read right to left: page 0 at the right, the next ones to
// its left; the strip follows the finger, and arrow keys and a sideways wheel turn it the way
// they point.
TEST_F(UiLayoutDirectionTest, AMirroredStripRunsFromTheRightAndEverythingMovesItTheWayItPoints) {
    SceneObject& strip = AddBox(canvasObject, "Strip", {0, 0, 600, 400});
    // Kept at the canvas's left so that pointer positions read as in a left-to-right test.
    strip.GetComponent<RectTransform>()->SetKeepLeftToRight(true);
    auto& content = strip.CreateChild("Content").AddComponent<RectTransform>();
    for (int i = 0; i < 3; ++i) {
        AddBox(content.Object(), "Page" + std::to_string(i), {0, 0, 10, 10});
    }
    auto& snap = strip.AddComponent<ScrollSnap>();
    snap.SetContent(&content);
    ReadRightToLeft(true);
    runtime.StartScene();
    Frames(1);
    EXPECT_EQ(snap.Panels()[0]->CanvasRect(), (Rect{0, 0, 600, 400}));
    EXPECT_EQ(snap.Panels()[1]->CanvasRect(), (Rect{-600, 0, 600, 400}));
    // A swipe to the right brings the page on the left: the next one.
    DragAcross({200, 200}, {280, 200}, 4);
    for (int n = 0; snap.IsMoving() && n < 60; ++n) {
        Frames(1);
    }
    EXPECT_EQ(snap.CenteredPanel(), 1);
    EXPECT_EQ(snap.Panels()[1]->CanvasRect(), (Rect{0, 0, 600, 400}));

    runtime.GetInput().PressKey(Key::Left);  // the next page is on the left
    Frames(60);
    EXPECT_EQ(snap.CenteredPanel(), 2);
    Wheel({300, 200}, {1, 0});  // a sideways wheel to the right: the page on the right
    Frames(60);
    EXPECT_EQ(snap.CenteredPanel(), 1);
    Wheel({300, 200}, {0, 1});  // a vertical wheel turning down: the next page
    Frames(60);
    EXPECT_EQ(snap.CenteredPanel(), 2);
}

}  // namespace
}  // namespace Engine
