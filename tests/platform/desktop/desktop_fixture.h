#pragma once

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "platform/desktop/app_window.h"
#include "platform/desktop/desktop_app.h"
#include "platform/desktop/frame_capture.h"
#include "platform/sim/sim_ad_network.h"

namespace Larkspur::Platform::Desktop::Testing {

// The window backend in script mode under SDL's dummy video driver (no display needed), with
// a hidden 450x800 window, an empty scene and one canvas (1080x1920 reference units) to build
// on. Clicks go through the window's own input path: SDL mouse events, hit-tested.
class DesktopFixture : public ::testing::Test {
protected:
    DesktopFixture() {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        AppOptions options;
        options.assetsDir = std::string(LARKSPUR_SOURCE_DIR) + "/assets";
        app = std::make_unique<DesktopApp>(options, DesktopApp::Mode::Script,
                                           DesktopWindowSettings{true, true});
        app->GetRuntime().GetLog().SetEchoToStderr(false);
        canvasObject = &Root().CreateChild("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::RectTransform>();
    }

    Engine::SceneObject& Root() { return app->GetRuntime().Root(); }
    void Frames(int n) { app->GetRuntime().RunFrames(n); }

    // A rectangle with its lower-left corner at (x, y) of its parent, in canvas units.
    static Engine::RectTransform& Place(Engine::SceneObject& object, Engine::Rect placement) {
        auto* rect = object.GetComponent<Engine::RectTransform>();
        if (rect == nullptr) {
            rect = &object.AddComponent<Engine::RectTransform>();
        }
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({0, 0});
        rect->SetPivot({0, 0});
        rect->SetAnchoredPosition({placement.x, placement.y});
        rect->SetSizeDelta({placement.width, placement.height});
        return *rect;
    }
    Engine::Image& AddBox(Engine::SceneObject& parent, std::string name, Engine::Rect placement,
                          Engine::Color color) {
        Engine::SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, placement);
        auto& image = object.AddComponent<Engine::Image>();
        image.SetColor(color);
        return image;
    }
    // A full-screen backdrop, so that every pixel belongs to something.
    void AddBackdrop(Engine::Color color) {
        AddBox(*canvasObject, "Backdrop", {0, 0, 1080, 1920}, color);
    }

    // The centre of an object's rectangle in screen pixels.
    static Engine::Vector2 Centre(Engine::SceneObject& object) {
        const Engine::Rect r = object.GetComponent<Engine::RectTransform>()->WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    // SDL mouse events at a screen point, as the window receives them.
    void PushButton(Uint32 type, Engine::Vector2 screenPoint) {
        const PhoneViewport& viewport = app->Window().Viewport();
        SDL_Event event{};
        event.type = type;
        event.button.windowID = SDL_GetWindowID(app->Window().Window());
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = viewport.x + static_cast<int>(screenPoint.x);
        event.button.y = viewport.y + viewport.height - static_cast<int>(screenPoint.y);
        SDL_PushEvent(&event);
    }
    // Press and release at a screen point; the frame that takes them runs.
    void ClickAt(Engine::Vector2 screenPoint) {
        PushButton(SDL_MOUSEBUTTONDOWN, screenPoint);
        PushButton(SDL_MOUSEBUTTONUP, screenPoint);
        Frames(1);
    }
    void PushWindowEvent(Uint8 what) {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(app->Window().Window());
        event.window.event = what;
        SDL_PushEvent(&event);
    }
    void PushKey(SDL_Keycode key) {
        SDL_Event event{};
        event.type = SDL_KEYDOWN;
        event.key.windowID = SDL_GetWindowID(app->Window().Window());
        event.key.keysym.sym = key;
        SDL_PushEvent(&event);
    }

    // The colour of a screen pixel of a fresh software rendering (RGBA bytes).
    SDL_Color PixelAt(Engine::Vector2 screenPoint) {
        std::string error;
        SDL_Surface* surface = app->Capture().Render(error);
        EXPECT_NE(surface, nullptr) << error;
        if (surface == nullptr) {
            return {};
        }
        const int x = std::clamp(static_cast<int>(screenPoint.x), 0, surface->w - 1);
        const int y =
            std::clamp(surface->h - 1 - static_cast<int>(screenPoint.y), 0, surface->h - 1);
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        const Uint8* p = row + x * 4;
        return SDL_Color{p[0], p[1], p[2], p[3]};
    }

    // Puts an interstitial up on the simulated network (initialised, loaded, shown).
    void ShowInterstitial() {
        SimAdNetwork& ads = app->Ads();
        ads.SetSdkKey("test-key");
        ads.InitializeSdk({});
        Frames(61);
        ads.LoadInterstitial("inter");
        Frames(61);
        ads.ShowInterstitial("inter");
        Frames(1);
    }

    std::unique_ptr<DesktopApp> app;
    Engine::SceneObject* canvasObject = nullptr;
};

inline bool Near(SDL_Color c, int r, int g, int b, int tolerance = 6) {
    return std::abs(c.r - r) <= tolerance && std::abs(c.g - g) <= tolerance &&
           std::abs(c.b - b) <= tolerance;
}

}  // namespace Larkspur::Platform::Desktop::Testing
