// What is drawn is what was measured: the ink of a word spans the width its layout measured,
// at every scale, in the window's painter and in the headless program's screenshots.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/screen.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/ui_services.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"
#include "platform/desktop/frame_capture.h"
#include "platform/desktop/offscreen_drawing.h"
#include "platform/desktop/png_file.h"
#include "platform/desktop/sdl_library.h"
#include "platform/files/posix_durable_files.h"
#include "platform/headless/headless_app.h"

namespace Larkspur::Platform::Desktop {
namespace {

constexpr float FontSize = 100;
const Engine::Rect LabelPlace{90, 900, 900, 200};

// A white backdrop over the 1080x1920 canvas and one black unwrapped label on it.
Engine::RichText& BuildLabel(Engine::Runtime& runtime, const std::string& text) {
    Engine::SceneObject& canvas = runtime.Root().CreateChild("Canvas");
    canvas.AddComponent<Engine::Canvas>();
    canvas.AddComponent<Engine::RectTransform>();
    const auto place = [](Engine::SceneObject& object, Engine::Rect at) {
        auto& rect = object.AddComponent<Engine::RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({at.x, at.y});
        rect.SetSizeDelta({at.width, at.height});
    };
    Engine::SceneObject& backdrop = canvas.CreateChild("Backdrop");
    place(backdrop, {0, 0, 1080, 1920});
    backdrop.AddComponent<Engine::Image>().SetColor({1, 1, 1, 1});
    Engine::SceneObject& label = canvas.CreateChild("Label");
    place(label, LabelPlace);
    auto& richText = label.AddComponent<Engine::RichText>();
    richText.SetText(text);
    richText.SetFontSize(FontSize);
    richText.SetColor({0, 0, 0, 1});
    richText.SetWordWrap(false);
    return richText;
}

// The leftmost and rightmost columns with ink (dark pixels), in pixels.
struct Ink {
    int left = -1;
    int right = -1;
    [[nodiscard]] int Width() const { return right - left + 1; }
};

Ink InkOf(SDL_Surface* surface) {
    Ink ink;
    for (int y = 0; y < surface->h; ++y) {
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            if (row[x * 4] < 128) {
                ink.left = ink.left < 0 ? x : std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        }
    }
    return ink;
}

// The word's ink lies within what its layout measured, short of it only by the outer side
// bearings of its first and last letters (well under a fifth of the font size).
void ExpectInkSpansTheMeasure(const Ink& ink, const Engine::TextLayout& layout, float scale) {
    ASSERT_GE(ink.left, 0);
    const float measuredLeft = layout.characterBoxes.front().x;
    const float measuredRight = measuredLeft + layout.width;
    EXPECT_GE(static_cast<float>(ink.left) / scale, measuredLeft - 1 / scale);
    EXPECT_LE(static_cast<float>(ink.right + 1) / scale, measuredRight + 1 / scale);
    EXPECT_NEAR(static_cast<float>(ink.Width()) / scale, layout.width, FontSize * 0.2f);
}

class TextDrawingTest : public ::testing::Test {
protected:
    TextDrawingTest() : runtime(clock) {
        log.SetEchoToStderr(false);
        runtime.GetLog().SetEchoToStderr(false);
        runtime.Services().BindInstance<Engine::Screen>(screen);
        runtime.Services().BindInstance<Engine::TextMeasurer>(measurer);
        (void)Engine::InstallUiServices(runtime);
    }

    Ink Draw(int width, int height) {
        screen.SetSize(width, height);
        runtime.RunFrames(1);
        std::string error;
        SDL_Surface* surface = capture.Render(error);
        EXPECT_NE(surface, nullptr) << error;
        return surface != nullptr ? InkOf(surface) : Ink{};
    }

    SdlLibrary sdl{0};
    Engine::Log log;
    FontSet fonts{&log};
    FontTextMeasurer measurer{fonts};
    Engine::Screen screen{450, 800};
    Engine::VirtualClock clock;
    Engine::Runtime runtime;
    FileIo io = FileIo::System();
    PosixDurableFiles files{io};
    SoftwareFrameCapture capture{
        runtime.Root(), screen,  fonts, measurer, std::string(LARKSPUR_SOURCE_DIR) + "/assets",
        &log,           nullptr, files};
};

TEST_F(TextDrawingTest, TheInkOfAWordSpansItsMeasuredWidthAtEveryScale) {
    Engine::RichText& label = BuildLabel(runtime, "Hilfe <b>Mods</b> AVATAR");
    runtime.StartScene();
    float unitsAtFirstScale = 0;
    for (const auto& [width, height] : {std::pair{450, 800}, {1080, 1920}, {1620, 2880}}) {
        SCOPED_TRACE(width);
        const float scale = static_cast<float>(width) / 1080;
        const Ink ink = Draw(width, height);
        ExpectInkSpansTheMeasure(ink, label.Layout(), scale);
        // The same word in canvas units at every scale, to the rounding of a pixel or two.
        const float units = static_cast<float>(ink.Width()) / scale;
        if (unitsAtFirstScale == 0) {
            unitsAtFirstScale = units;
        }
        EXPECT_NEAR(units, unitsAtFirstScale, 3 / (450.0f / 1080));
    }
}

// A link is hit where it is drawn, in a right-to-left paragraph too: the middle of its
// (red) ink is on the link, the middle of the black words around it is not.
TEST_F(TextDrawingTest, ALinkIsHitWhereItsGlyphsAreDrawn) {
    Engine::RichText& label =
        BuildLabel(runtime, "افتح <link=\"p\"><color=#FF0000>سياسة الخصوصية</color></link> الآن");
    runtime.StartScene();
    screen.SetSize(1080, 1920);
    runtime.RunFrames(1);
    std::string error;
    SDL_Surface* surface = capture.Render(error);
    ASSERT_NE(surface, nullptr) << error;
    Ink red;
    Ink black;
    int row = -1;
    for (int y = 0; y < surface->h; ++y) {
        const auto* pixels = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < surface->w; ++x) {
            const Uint8* p = pixels + x * 4;
            Ink* ink = p[0] > 160 && p[1] < 90 ? &red : p[0] < 90 ? &black : nullptr;
            if (ink != nullptr) {
                ink->left = ink->left < 0 ? x : std::min(ink->left, x);
                ink->right = std::max(ink->right, x);
                row = ink == &red ? y : row;
            }
        }
    }
    ASSERT_GE(red.left, 0);
    // The first word read ("open") is on the right of the link, the last ("now") on its left.
    EXPECT_GT(black.right, red.right);
    EXPECT_LT(black.left, red.left);
    const float y = static_cast<float>(surface->h - row);
    EXPECT_EQ(label.FindIntersectingLink({static_cast<float>(red.left + red.right) / 2, y}), 0);
    EXPECT_EQ(label.FindIntersectingLink({static_cast<float>(black.right - 10), y}), -1);
    EXPECT_EQ(label.FindIntersectingLink({static_cast<float>(black.left + 10), y}), -1);
}

// The headless program lays its texts out with the window's fonts, so its full-size
// screenshots draw the letters where the layout put them.
TEST(HeadlessTextDrawingTest, HeadlessScreenshotsDrawTheLayoutTheAppMeasured) {
    AppOptions options;
    options.assetsDir = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
    HeadlessApp app(options, MakeOffscreenDrawing);
    app.GetRuntime().GetLog().SetEchoToStderr(false);
    Engine::RichText& label = BuildLabel(app.GetRuntime(), "Hilfe Mods");
    app.GetRuntime().StartScene();
    app.GetRuntime().RunFrames(1);
    // Measured by the window's shaping: DejaVu Sans gives these letters and the space 10697 of
    // its 2048 units to the em, at 100 px (the fixed-width measure would give 500).
    EXPECT_FLOAT_EQ(label.PreferredWidth(), 522.314453f);

    const auto file = app.DataPath() / "label.png";
    std::string error;
    Console::FrameCapture* capture = app.World().capture;
    ASSERT_NE(capture, nullptr);
    ASSERT_TRUE(capture->SavePng(file, error)) << error;
    SDL_Surface* picture = LoadPng(file, error);
    ASSERT_NE(picture, nullptr) << error;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(picture);
    ASSERT_EQ(rgba->w, app.GetScreen().Width());
    ExpectInkSpansTheMeasure(InkOf(rgba), label.Layout(), static_cast<float>(rgba->w) / 1080);
    SDL_FreeSurface(rgba);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
