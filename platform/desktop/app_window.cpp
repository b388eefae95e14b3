#include "platform/desktop/app_window.h"

#include <SDL.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/screen.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window_overlays.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Far outside any screen: a press ended here clicks nothing.
constexpr Engine::Vector2 Nowhere{-1e6f, -1e6f};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    return (a ^ b) * 1099511628211ULL + 0x9e3779b97f4a7c15ULL;
}

}  // namespace

AppWindow::AppWindow(const Settings& settings, Engine::Screen& appScreen, Engine::Input& appInput,
                     WindowOverlays& windowOverlays, FontSet& fonts,
                     const FontTextMeasurer& measurer, std::filesystem::path assetsFolder,
                     Engine::Log& logTo)
    : screen(appScreen), input(appInput), overlays(windowOverlays), log(logTo) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window = SDL_CreateWindow("Larkspur Mods", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                              settings.width, settings.height, flags);
    if (window == nullptr) {
        throw std::runtime_error(std::string("the window cannot open: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (!settings.software || (driver != nullptr && driver[0] != '\0')) {
        // Presents at the display's rate; the frame loop also caps itself at 60 Hz.
        renderer =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    }
    if (renderer == nullptr) {
        // The window's own framebuffer (X11 shared memory) rather than SDL's default of
        // presenting the software picture through a GL texture, which would load a GL driver
        // for nothing.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        const std::string reason = SDL_GetError();
        SDL_DestroyWindow(window);
        throw std::runtime_error("the window has no renderer: " + reason);
    }
    painter =
        std::make_unique<UiRenderer>(renderer, fonts, measurer, std::move(assetsFolder), &log);
    UpdateScreen();
}

AppWindow::~AppWindow() {
    painter.reset();  // its textures belong to the renderer
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
}

void AppWindow::UpdateScreen() {
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    pixelsPerPoint =
        windowWidth > 0 ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth) : 1;
    viewport = PhoneViewport::Fit(outputWidth, outputHeight);
    if (screen.Width() != viewport.width || screen.Height() != viewport.height) {
        screen.SetSize(viewport.width, viewport.height);
    }
    SetNotch(notch);
}

void AppWindow::SetNotch(bool on) {
    notch = on;
    if (!on) {
        screen.ClearSafeArea();
        return;
    }
    const auto h = static_cast<float>(screen.Height());
    const float top = h * NotchTop;
    const float bottom = h * NotchBottom;
    screen.SetSafeArea({0, bottom, static_cast<float>(screen.Width()), h - top - bottom});
}

void AppWindow::SetMinimized(bool value) {
    if (value == minimized) {
        return;
    }
    minimized = value;
    input.QueuePause(value);
}

void AppWindow::Pointer(int kind, float windowX, float windowY, float scrollX, float scrollY) {
    Engine::PointerEvent event;
    event.kind = static_cast<Engine::PointerEvent::Kind>(kind);
    event.position = viewport.ToScreen(windowX * pixelsPerPoint, windowY * pixelsPerPoint);
    event.scroll = {scrollX, scrollY};
    if (overlays.OnPointer(event, screen)) {
        if (appPressed) {
            input.QueuePointer({Engine::PointerEvent::Kind::Up, Nowhere, {}});
            appPressed = false;
        }
        return;
    }
    if (event.kind == Engine::PointerEvent::Kind::Down) {
        appPressed = true;
    } else if (event.kind == Engine::PointerEvent::Kind::Up) {
        appPressed = false;
    }
    input.QueuePointer(event);
}

void AppWindow::HandleEvent(const SDL_Event& event) {
    using Kind = Engine::PointerEvent::Kind;
    switch (event.type) {
        case SDL_QUIT:
            quit = true;
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    quit = true;
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                case SDL_WINDOWEVENT_HIDDEN:
                    SetMinimized(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    SetMinimized(false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreen();
                    break;
                default:
                    break;  // focus changes are not pauses
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) {
                buttonDown = true;
                Pointer(static_cast<int>(Kind::Down), static_cast<float>(event.button.x),
                        static_cast<float>(event.button.y), 0, 0);
            }
            break;
        case SDL_MOUSEMOTION:
            if (buttonDown) {
                Pointer(static_cast<int>(Kind::Move), static_cast<float>(event.motion.x),
                        static_cast<float>(event.motion.y), 0, 0);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT && buttonDown) {
                buttonDown = false;
                Pointer(static_cast<int>(Kind::Up), static_cast<float>(event.button.x),
                        static_cast<float>(event.button.y), 0, 0);
            }
            break;
        case SDL_MOUSEWHEEL: {
            int x = 0;
            int y = 0;
            SDL_GetMouseState(&x, &y);
            const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Pointer(static_cast<int>(Kind::Wheel), static_cast<float>(x), static_cast<float>(y),
                    event.wheel.preciseX * flip, event.wheel.preciseY * flip);
            break;
        }
        case SDL_KEYDOWN:
            if (event.key.repeat != 0) {
                break;
            }
            if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) {
                if (!overlays.OnBackKey()) {
                    input.PressKey(Engine::Key::Escape);
                }
            } else if (event.key.keysym.sym == SDLK_F2) {
                SetNotch(!notch);
            }
            break;
        default:
            break;
    }
}

bool AppWindow::Present(Engine::SceneObject& root, bool force) {
    // The scene's looks revision tells, without a walk, that nothing drawn from it changed.
    std::uint64_t looks = Mix(root.GetRuntime().Revisions().Looks(), overlays.Signature());
    looks = Mix(looks, static_cast<std::uint64_t>(viewport.width) << 32 |
                           static_cast<std::uint64_t>(viewport.height));
    looks = Mix(looks, Mix(screen.Revision(), notch ? 1 : 0));
    if (!force && presentedOnce && looks == looked) {
        return false;
    }
    looked = looks;
    const DrawList list = CollectDrawList(
        root, {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    std::uint64_t signature = Mix(list.signature, overlays.Signature());
    signature = Mix(signature, static_cast<std::uint64_t>(viewport.width) << 32 |
                                   static_cast<std::uint64_t>(viewport.height));
    signature = Mix(signature, notch ? 1 : 0);
    if (!force && presentedOnce && signature == presented) {
        return false;
    }
    SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 8, 10, 24, 255);
    SDL_RenderClear(renderer);
    const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer, &area);
    std::vector<OverlayShape> shapes = overlays.Shapes(screen);
    if (notch) {
        // The phone's unsafe edges: a camera cut-out above, the gesture bar below.
        const auto w = static_cast<float>(screen.Width());
        const auto h = static_cast<float>(screen.Height());
        const Engine::Rect safe = screen.SafeArea();
        shapes.push_back({{0, safe.YMax(), w, h - safe.YMax()}, {0, 0, 0, 1}, {}, 0, false, {}});
        shapes.push_back({{0, 0, w, safe.y}, {0, 0, 0, 1}, {}, 0, false, {}});
        shapes.push_back({{w * 0.4f, safe.y * 0.35f, w * 0.2f, safe.y * 0.3f},
                          Palette::Muted,
                          {},
                          0,
                          false,
                          {}});
    }
    painter->Draw(list, shapes, viewport.width, viewport.height, Palette::Ink);
    SDL_RenderPresent(renderer);
    presented = signature;
    presentedOnce = true;
    ++presents;
    return true;
}

}  // namespace Larkspur::Platform::Desktop
