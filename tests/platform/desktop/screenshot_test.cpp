#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "engine/ui/rich_text.h"
#include "platform/headless/console.h"
#include "tests/platform/desktop/desktop_fixture.h"

namespace Larkspur::Platform::Desktop {
namespace {

class ScreenshotTest : public Testing::DesktopFixture {
protected:
    ScreenshotTest() {
        folder = app->DataPath() / "shots";
        AddBackdrop({1, 1, 1, 1});
    }
    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, AScreenshotIsAPngOfTheScreensSize) {
    app->GetRuntime().StartScene();
    Frames(1);
    std::string error;
    const auto file = folder / "frame.png";
    ASSERT_TRUE(app->Capture().SavePng(file, error)) << error;
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    EXPECT_EQ(picture->w, 450);
    EXPECT_EQ(picture->h, 800);
    SDL_FreeSurface(picture);
    EXPECT_FALSE(std::filesystem::exists(folder / "frame.png.partial"));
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
    app->GetRuntime().StartScene();
    std::ostringstream out;
    Console::Console console(app->World(), out);
    Console::Command command;
    command.kind = Console::Command::Kind::Screenshot;
    command.text = (folder / "console.png").string();
    const auto failure = console.Execute(command);
    EXPECT_FALSE(failure.has_value()) << failure->found;
    EXPECT_TRUE(std::filesystem::exists(folder / "console.png"));
}

TEST_F(ScreenshotTest, TextIsDrawnInsideItsRectangle) {
    Engine::SceneObject& label = canvasObject->CreateChild("Title");
    Place(label, {90, 1500, 900, 200});
    auto& text = label.AddComponent<Engine::RichText>();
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
            if (p[0] > 128) {
                continue;  // white backdrop
            }
            const Engine::Vector2 at{static_cast<float>(x) + 0.5f,
                                     static_cast<float>(surface->h - y) - 0.5f};
            (area.Contains(at) ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 300);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
