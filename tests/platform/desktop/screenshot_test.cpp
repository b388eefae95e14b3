/*
 * Builds small scenes through the desktop fixture, starts them, and captures them to a PNG file or
 * to a surface in memory. Saved files come back through Load as plain 0xRRGGBB pixels, and
 * ShowsTheScene probes a few of these against the expected layout. Content is added before
 * StartScene, and captures come after it. Besides the picture itself, the tests check what a save
 * leaves on disk: no partial file after success or failure, and nothing written through a planted
 * link.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/ui/rich_text.h"
#include "platform/console/console.h"
#include "platform/desktop/png_file.h"
#include "tests/platform/desktop/desktop_fixture.h"
#include "tests/support/temp_folder.h"

namespace Larkspur::Platform::Desktop {
namespace {

class ScreenshotTest : public Testing::DesktopFixture {
protected:
    ScreenshotTest() {
        // Only the path is built here; the folder is not created.
        folder = app->DataPath() / "shots";
        // White wherever a test adds nothing, so ShowsTheScene can expect 0xFFFFFF and the text
        // test can take a dark pixel for text.
        AddBackdrop({1, 1, 1, 1});
    }

    // Makes the lower-left quarter of the screen red, so a picture shows where it came from.
    void AddRedQuarter() { AddBox(*canvasObject, "Quarter", {0, 0, 540, 960}, {1, 0, 0, 1}); }

    // The colour of a pixel of a PNG file (x from the left, y from the top), as 0xRRGGBB.
    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<std::uint32_t> pixels;
        [[nodiscard]] std::uint32_t At(int x, int y) const {
            // Rows lie one after another from the top, so (112, 600) in a picture 450 wide is
            // index 600 * 450 + 112 = 270112. The index is not checked; x and y must lie inside
            // the picture.
            return pixels[static_cast<std::size_t>(y * width + x)];
        }
    };
    // A failure is recorded as non-fatal and gives nullopt, so callers must assert that there is a
    // picture before they dereference it.
    static std::optional<Picture> Load(const std::filesystem::path& file) {
        std::string error;
        SDL_Surface* loaded = LoadPng(file, error);
        if (loaded == nullptr) {
            ADD_FAILURE() << error;
            return std::nullopt;
        }
        // Whatever layout the PNG loads with, this gives 32 bits per pixel with red in bits 16 to
        // 23. The result is a surface of its own, so the loaded one is freed before the check and
        // the early return leaks nothing.
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
        SDL_FreeSurface(loaded);
        if (rgb == nullptr) {
            ADD_FAILURE() << SDL_GetError();
            return std::nullopt;
        }
        Picture picture{rgb->w, rgb->h, {}};
        for (int y = 0; y < rgb->h; ++y) {
            // Rows are stepped by pitch, which counts bytes and may include padding after the last
            // pixel, so width * 4 would not do.
            const auto* row = reinterpret_cast<const std::uint32_t*>(
                static_cast<const std::uint8_t*>(rgb->pixels) + y * rgb->pitch);
            picture.pixels.insert(picture.pixels.end(), row, row + rgb->w);
        }
        SDL_FreeSurface(rgb);
        for (std::uint32_t& pixel : picture.pixels) {
            // The top byte carries no colour in this format; clearing it lets pixels be compared
            // with 0xRRGGBB values directly.
            pixel &= 0xFFFFFF;
        }
        return picture;
    }
    // Whether the picture shows the scene with its red quarter: red in the lower-left
    // quarter, white elsewhere.
    static ::testing::AssertionResult ShowsTheScene(const Picture& picture) {
        // The size comes first because At does not check its index: the probes reach x 444 and y
        // 795, which fit only once the size is known.
        if (picture.width != 450 || picture.height != 800) {
            return ::testing::AssertionFailure()
                   << "the picture is " << picture.width << "x" << picture.height;
        }
        // The red quarter is 225x400 pixels here: x below 225 and y from 400 down. The probes take
        // its middle, its outer corner, a point to its right, a point above it and the opposite
        // corner. A picture turned upside down would fail, with white at (112, 600).
        const struct {
            int x, y;
            std::uint32_t colour;
        } probes[] = {{112, 600, 0xFF0000},
                      {5, 795, 0xFF0000},
                      {337, 600, 0xFFFFFF},
                      {112, 200, 0xFFFFFF},
                      {444, 5, 0xFFFFFF}};
        for (const auto& probe : probes) {
            if (picture.At(probe.x, probe.y) != probe.colour) {
                return ::testing::AssertionFailure()
                       << "the pixel at " << probe.x << "," << probe.y << " is " << std::hex
                       << picture.At(probe.x, probe.y) << ", not " << probe.colour;
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, AScreenshotIsAPngOfWhatTheScreenShows) {
    AddRedQuarter();
    app->GetRuntime().StartScene();
    Frames(1);
    std::string error;
    const auto file = folder / "frame.png";
    ASSERT_TRUE(app->Capture().SavePng(file, error)) << error;
    const auto picture = Load(file);
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ShowsTheScene(*picture));
    EXPECT_FALSE(std::filesystem::exists(folder / "frame.png.partial"));
}

// A link planted where an older build wrote its partial picture leads to someone's file; the
// screenshot goes through the durable-file layer and never writes through it.
TEST_F(ScreenshotTest, ALinkPlantedBesideTheScreenshotIsNeverWrittenThrough) {
    app->GetRuntime().StartScene();
    Frames(1);
    const auto victim = folder / "victim.txt";
    Engine::Testing::TempFolder::Write(victim, "not yours");
    // A save that opened this name for writing would follow the link and overwrite victim.txt.
    std::filesystem::create_symlink(victim, folder / "shot.png.partial");
    std::string error;
    ASSERT_TRUE(app->Capture().SavePng(folder / "shot.png", error)) << error;
    EXPECT_EQ(Engine::Testing::TempFolder::Read(victim), "not yours");
    EXPECT_TRUE(Load(folder / "shot.png"));
    // The link must survive too: the save neither follows it nor replaces or removes it.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "shot.png.partial"));
}

TEST_F(ScreenshotTest, AScreenshotThatCannotBeWrittenFailsAndLeavesNoFile) {
    app->GetRuntime().StartScene();
    std::filesystem::create_directories(folder / "taken.png");  // a folder where the file should go
    std::string error;
    EXPECT_FALSE(app->Capture().SavePng(folder / "taken.png", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "taken.png.partial"));
}

TEST_F(ScreenshotTest, TheConsoleScreenshotCommandWritesThePicture) {
    AddRedQuarter();
    app->GetRuntime().StartScene();
    std::ostringstream out;
    Console::Console console(app->World(), out);
    // The command is built by hand, so this covers its execution and not the parsing of typed
    // text.
    Console::Command command;
    command.kind = Console::Command::Kind::Screenshot;
    command.text = (folder / "console.png").string();
    const auto failure = console.Execute(command);
    ASSERT_FALSE(failure.has_value()) << failure->found;
    const auto picture = Load(folder / "console.png");
    ASSERT_TRUE(picture);
    EXPECT_TRUE(ShowsTheScene(*picture));
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRectangle) {
    Engine::SceneObject& label = canvasObject->CreateChild("Title");
    Place(label, {90, 1500, 900, 200});
    auto& text = label.AddComponent<Engine::RichText>();
    // Markup and Cyrillic letters in one string, so both a bold run and non-Latin glyphs have to
    // land in the rectangle.
    text.SetText("<b>Larkspur</b> Моды");
    text.SetFontSize(96);
    text.SetColor({0, 0, 0, 1});
    text.SetAlignment(Engine::TextAlignment::Center);
    app->GetRuntime().StartScene();
    std::string error;
    SDL_Surface* surface = app->Capture().Render(error);
    ASSERT_NE(surface, nullptr) << error;
    const Engine::Rect area = label.GetComponent<Engine::RectTransform>()->WorldRect();
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < surface->h; ++y) {
        for (int x = 0; x < surface->w; ++x) {
            const Uint8* p =
                static_cast<const Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
            // Black text on white makes one byte enough. Smoothed edge pixels count as text only
            // from half dark: 100 counts, 200 does not.
            if (p[0] > 128) {
                continue;  // white backdrop
            }
            // Surface rows run down from the top while the rectangle's y runs up from the bottom,
            // and the half steps to the pixel's centre. With a height of 800, row 0 becomes 799.5
            // and row 799 becomes 0.5.
            const Engine::Vector2 at{static_cast<float>(x) + 0.5f,
                                     static_cast<float>(surface->h - y) - 0.5f};
            (area.Contains(at) ? inside : outside)++;
        }
    }
    // Without this lower bound a blank picture would pass, since it has no dark pixels outside
    // either.
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
