/*
 * Checks the arithmetic that decides where the first window opens and at what scale.
 * PlaceFirstWindow is given a display's usable area, the phone's 450x800 and a scale; ChooseScale
 * picks a scale from the desktop's hints; XftDpiOf reads one of those hints out of the X resources
 * text. The tests are tables of plain values and open no window.
 */
#include "platform/desktop/window_placement.h"

#include <gtest/gtest.h>

#include "platform/desktop/display_scale.h"

namespace Larkspur::Platform::Desktop {
namespace {

struct PlacementCase {
    const char* name;
    WindowPlacement usable;
    // Multiplies the title bar's allowance as well as the phone's size: at 2 the window wants
    // 900x1600 below a bar of 80.
    double scale;
    WindowPlacement expected;
};

class FirstWindow : public testing::TestWithParam<PlacementCase> {};

// The window is centred in what the title bar leaves. In RoomEnough, 1080 - 40 leaves 1040 rows,
// so y is 40 + (1040 - 800) / 2 = 160 and x is (1920 - 450) / 2 = 735. Halves are cut:
// SmallScreen's 354.5 becomes 354.
TEST_P(FirstWindow, FitsTheUsableAreaBelowItsTitleBarKeepingThePhonesShape) {
    const PlacementCase& c = GetParam();
    const WindowPlacement place = PlaceFirstWindow(c.usable, 450, 800, c.scale);
    EXPECT_EQ(place.x, c.expected.x);
    EXPECT_EQ(place.y, c.expected.y);
    EXPECT_EQ(place.width, c.expected.width);
    EXPECT_EQ(place.height, c.expected.height);
    // These two bounds hold whatever the table expects. SmallScreen meets the lower one exactly:
    // 40 + 560 = 600.
    EXPECT_GE(place.y, c.usable.y);
    EXPECT_LE(place.y + place.height, c.usable.y + c.usable.height);
}

INSTANTIATE_TEST_SUITE_P(
    Displays, FirstWindow,
    testing::Values(
        // 600 rows less the title bar's 40: 560 tall, 315 wide (9:16), 40 below the top.
        PlacementCase{"SmallScreen", {0, 0, 1024, 600}, 1, {354, 40, 315, 560}},
        // A panel of 32 at the top: the area starts below it.
        PlacementCase{"SmallScreenWithAPanel", {0, 32, 1024, 568}, 1, {363, 72, 297, 528}},
        PlacementCase{"RoomEnough", {0, 0, 1920, 1080}, 1, {735, 160, 450, 800}},
        PlacementCase{"DoubleScale", {0, 0, 2560, 1800}, 2, {830, 140, 900, 1600}},
        // At 2x on 1080 rows: 1080 - 80 = 1000 rows for the phone.
        PlacementCase{"DoubleScaleTooTall", {0, 0, 1920, 1080}, 2, {679, 80, 562, 1000}},
        PlacementCase{"SecondDisplay", {1920, 0, 1280, 1024}, 1, {2335, 132, 450, 800}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// The hints stand in order of precedence: the option, GDK_SCALE as text, the Xft dots per inch,
// then the screen's.
struct ScaleCase {
    const char* name;
    DesktopScaleHints hints;
    double expected;
};

class DesktopScale : public testing::TestWithParam<ScaleCase> {};

TEST_P(DesktopScale, TheOptionThenGdkScaleThenTheDotsPerInchDecide) {
    // Exact equality works on these doubles because the scales are multiples of a quarter. Dots
    // per inch count against 96: 120 gives 1.25, 100 gives about 1.04 and rounds to 1, 72 is held
    // up at 1 and 960 would be 10 but stops at 4.
    EXPECT_EQ(ChooseScale(GetParam().hints), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Hints, DesktopScale,
                         testing::Values(ScaleCase{"Nothing", {}, 1},
                                         ScaleCase{"OptionWins", {1.5, "2", 192.0, 96.0}, 1.5},
                                         ScaleCase{"OptionMayShrink", {0.5, "", {}, {}}, 0.5},
                                         ScaleCase{"GdkScale", {{}, "2", 96.0, {}}, 2},
                                         ScaleCase{
                                             "GdkScaleNotAWholeNumber", {{}, "1.5", {}, {}}, 1},
                                         ScaleCase{"GdkScaleZero", {{}, "0", 144.0, {}}, 1.5},
                                         ScaleCase{"XftDpi", {{}, "", 192.0, 96.0}, 2},
                                         ScaleCase{"XftDpiToAQuarter", {{}, "", 120.0, {}}, 1.25},
                                         ScaleCase{"ScreenDpi", {{}, "", {}, 192.0}, 2},
                                         ScaleCase{"AHundredDpiStaysAtOne", {{}, "", {}, 100.0}, 1},
                                         ScaleCase{"LowDpiNeverShrinks", {{}, "", 72.0, {}}, 1},
                                         ScaleCase{"HugeDpiCapped", {{}, "", 960.0, {}}, 4}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A value that is missing, not a number or negative gives no result rather than a default, so that
// ChooseScale can go on to the next hint. Both a tab and a space may follow the colon.
TEST(XftDpi, IsReadFromItsOwnLineOfTheResources) {
    EXPECT_EQ(XftDpiOf("Xft.antialias:\t1\nXft.dpi:\t192\nXft.hinting:\t1\n"), 192.0);
    EXPECT_EQ(XftDpiOf("Xft.dpi: 144.5"), 144.5);
    EXPECT_FALSE(XftDpiOf("Xft.antialias:\t1\n"));
    EXPECT_FALSE(XftDpiOf("Xft.dpi:\tlarge\n"));
    EXPECT_FALSE(XftDpiOf("Xft.dpi:\t-96\n"));
    EXPECT_FALSE(XftDpiOf("MyXft.dpi:\t192\n")) << "only the resource itself";
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
