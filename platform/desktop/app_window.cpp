#include "platform/desktop/app_window.h"

#include <SDL.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string_view>

#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/runtime/runtime.h"
#include "engine/ui/focus_navigator.h"
#include "engine/ui/screen.h"
#include "platform/desktop/damage.h"
#include "platform/desktop/display_check.h"
#include "platform/desktop/display_scale.h"
#include "platform/desktop/draw_list.h"
#include "platform/desktop/focus_ring.h"
#include "platform/desktop/palette.h"
#include "platform/desktop/ui_renderer.h"
#include "platform/desktop/window_overlays.h"
#include "platform/desktop/window_placement.h"
#include "platform/desktop/window_system_error.h"

namespace Larkspur::Platform::Desktop {
namespace {

// Far outside any screen: a press ended here clicks nothing.
constexpr Engine::Vector2 Nowhere{-1e6f, -1e6f};

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) {
    return (a ^ b) * 1099511628211ULL + 0x9e3779b97f4a7c15ULL;
}

// The UI's navigation keys; Ctrl, Alt and the system key leave them to the desktop.
std::optional<Engine::Key> NavigationKey(const SDL_Keysym& key) {
    if ((key.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) != 0) {
        return std::nullopt;
    }
    switch (key.sym) {
        case SDLK_TAB:
            return (key.mod & KMOD_SHIFT) != 0 ? Engine::Key::ShiftTab : Engine::Key::Tab;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return Engine::Key::Return;
        case SDLK_SPACE:
            return Engine::Key::Space;
        case SDLK_LEFT:
            return Engine::Key::Left;
        case SDLK_RIGHT:
            return Engine::Key::Right;
        case SDLK_UP:
            return Engine::Key::Up;
        case SDLK_DOWN:
            return Engine::Key::Down;
        case SDLK_PAGEUP:
            return Engine::Key::PageUp;
        case SDLK_PAGEDOWN:
            return Engine::Key::PageDown;
        case SDLK_HOME:
            return Engine::Key::Home;
        case SDLK_END:
            return Engine::Key::End;
        default:
            return std::nullopt;
    }
}

// The editing keys of a focused text field; none of them moves the focus, so they are not
// the navigator's.
std::optional<Engine::Key> EditingKey(const SDL_Keysym& key) {
    const bool shift = (key.mod & KMOD_SHIFT) != 0;
    const bool ctrl = (key.mod & KMOD_CTRL) != 0;
    if ((key.mod & (KMOD_ALT | KMOD_GUI)) != 0) {
        return std::nullopt;
    }
    if (ctrl) {
        switch (key.sym) {
            case SDLK_a:
                return Engine::Key::SelectAll;
            case SDLK_c:
                return Engine::Key::Copy;
            case SDLK_x:
                return Engine::Key::Cut;
            case SDLK_v:
                return Engine::Key::Paste;
            default:
                return std::nullopt;
        }
    }
    switch (key.sym) {
        case SDLK_BACKSPACE:
            return Engine::Key::Backspace;
        case SDLK_DELETE:
            return Engine::Key::Delete;
        case SDLK_HOME:
            return shift ? Engine::Key::ShiftHome : Engine::Key::Home;
        case SDLK_END:
            return shift ? Engine::Key::ShiftEnd : Engine::Key::End;
        case SDLK_LEFT:
            return shift ? std::optional(Engine::Key::ShiftLeft) : std::nullopt;
        case SDLK_RIGHT:
            return shift ? std::optional(Engine::Key::ShiftRight) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// The first window: on a desktop (X11, Wayland) the phone times the desktop's scale, fitted
// to the usable area of the display it opens on; elsewhere (tests' dummy driver) the phone
// times --scale, centred.
WindowPlacement FirstPlacement(const AppWindow::Settings& settings, std::string_view driver) {
    const bool desktop = driver == "x11" || driver == "wayland";
    // Wayland sizes windows in points and scales them itself (the drawable has the pixels),
    // so there only --scale multiplies.
    const double scale = driver == "wayland" && !settings.scale
                             ? 1.0
                             : ChooseScale(ReadDesktopScale(settings.scale, driver));
    SDL_Rect usable{};
    if (desktop && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        return PlaceFirstWindow({usable.x, usable.y, usable.w, usable.h}, settings.width,
                                settings.height, scale);
    }
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
            static_cast<int>(std::lround(settings.width * scale)),
            static_cast<int>(std::lround(settings.height * scale))};
}

}  // namespace

AppWindow::AppWindow(const Settings& settings, Engine::Screen& appScreen, Engine::Input& appInput,
                     Engine::FocusNavigator& focusNavigator, WindowOverlays& windowOverlays,
                     FontSet& fonts, const FontTextMeasurer& measurer,
                     std::filesystem::path assetsFolder, Engine::Log& logTo)
    : screen(appScreen),
      input(appInput),
      focus(focusNavigator),
      overlays(windowOverlays),
      log(logTo) {
    const char* video = SDL_GetCurrentVideoDriver();
    const std::string_view videoDriver = video != nullptr ? video : "";
    if (const std::string reason = UnreachableDisplayReason(videoDriver); !reason.empty()) {
        throw NoDisplayError(reason);
    }
    const WindowPlacement place = FirstPlacement(settings, videoDriver);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    window = SDL_CreateWindow("Larkspur Mods", place.x, place.y, place.width, place.height, flags);
    if (window == nullptr) {
        throw WindowSystemError(std::string("the window cannot open: ") + SDL_GetError());
    }
    SDL_SetWindowMinimumSize(window, 180, 320);
    // SDL starts text input with its video; here it runs only while a text field has the
    // focus (SdlTextInputMethod), so no input method is woken for a window nobody types in.
    SDL_StopTextInput();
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
        throw WindowSystemError("the window has no renderer: " + reason);
    }
    SDL_RendererInfo info{};
    software =
        SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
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
    // The renderer's output is the drawable in pixels (larger than the window on a high-DPI
    // display); the screen is laid out and drawn at that size.
    int outputWidth = 0;
    int outputHeight = 0;
    SDL_GetRendererOutputSize(renderer, &outputWidth, &outputHeight);
    int windowWidth = 0;
    int windowHeight = 0;
    SDL_GetWindowSize(window, &windowWidth, &windowHeight);
    geometry = WindowGeometry::Measure(windowWidth, windowHeight, outputWidth, outputHeight);
    const PhoneViewport& viewport = geometry.viewport;
    if (screen.Width() != viewport.width || screen.Height() != viewport.height) {
        screen.SetSize(viewport.width, viewport.height);
    }
    SetNotch(notch);
}

Engine::Rect AppWindow::ToWindow(const Engine::Rect& screenRect) const {
    const PhoneViewport& viewport = geometry.viewport;
    const Engine::Vector2 scale = geometry.pixelsPerPoint;
    const float top = static_cast<float>(viewport.y + viewport.height) - screenRect.YMax();
    return {(screenRect.x + static_cast<float>(viewport.x)) / scale.x, top / scale.y,
            screenRect.width / scale.x, screenRect.height / scale.y};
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
    event.position = geometry.ToScreen(windowX, windowY);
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
    if (event.kind == Engine::PointerEvent::Kind::Wheel) {
        input.QueueWheel(event);
    } else {
        input.QueuePointer(event);
    }
}

void AppWindow::HandleEvent(const SDL_Event& event) {
    using Kind = Engine::PointerEvent::Kind;
    if (raiseEvent != 0 && event.type == raiseEvent) {
        SDL_RestoreWindow(window);
        SDL_RaiseWindow(window);
        damaged = true;
        return;
    }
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
                    damaged = true;
                    break;
                case SDL_WINDOWEVENT_EXPOSED:
                    // The window system lost what the window showed (it was covered, or
                    // restored): the picture must be drawn again even though it did not change.
                    damaged = true;
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_DISPLAY_CHANGED:  // another display may have another scale
                    UpdateScreen();
                    damaged = true;  // a new surface, whose pixels are not the last picture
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
            // SDL's y is positive when the wheel turns away from the user, which is toward the
            // start of a list; the engine counts toward the end. The precise values keep the
            // fractions of a notch that smooth wheels and touchpads send. A system set to
            // natural scrolling (SDL_MOUSEWHEEL_FLIPPED) has already turned the values round,
            // and that choice is the user's, so they are taken as they come.
            Pointer(static_cast<int>(Kind::Wheel), static_cast<float>(x), static_cast<float>(y),
                    event.wheel.preciseX, -event.wheel.preciseY);
            break;
        }
        case SDL_KEYDOWN:
            OnKey(event);
            break;
        case SDL_TEXTINPUT:
            input.QueueText({Engine::TextEvent::Kind::Commit, event.text.text, 0});
            break;
        case SDL_TEXTEDITING:
            input.QueueText({Engine::TextEvent::Kind::Compose, event.edit.text, event.edit.start});
            break;
        default:
            break;
    }
}

void AppWindow::OnKey(const SDL_Event& event) {
    const SDL_Keysym& key = event.key.keysym;
    const bool repeat = event.key.repeat != 0;
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) {
        if (!repeat && !overlays.OnBackKey()) {
            input.PressKey(Engine::Key::Escape);
        }
    } else if (key.sym == SDLK_F2) {
        if (!repeat) {
            SetNotch(!notch);
        }
    } else if (const auto editing = EditingKey(key); editing && !overlays.Blocking()) {
        input.PressKey(*editing);  // held, Backspace goes on deleting
    } else if (const auto navigation = NavigationKey(key)) {
        // Held, Tab walks on and the arrows page or scroll on; a held Enter or Space presses
        // only once.
        const bool walks = *navigation != Engine::Key::Return && *navigation != Engine::Key::Space;
        if ((!repeat || walks) && !overlays.OnNavigationKey(*navigation)) {
            input.PressKey(*navigation);
        }
    }
}

bool AppWindow::Present(Engine::SceneObject& root, bool look) {
    const PhoneViewport& viewport = geometry.viewport;
    // The scene's looks revision tells, without a walk, that nothing drawn from it changed;
    // the focus ring moves with the focus, and with the scene.
    std::uint64_t looks = Mix(root.GetRuntime().Revisions().Looks(), overlays.Signature());
    looks = Mix(looks, static_cast<std::uint64_t>(viewport.width) << 32 |
                           static_cast<std::uint64_t>(viewport.height));
    looks = Mix(looks, Mix(screen.Revision(), notch ? 1 : 0));
    looks = Mix(looks, focus.RingVisible() ? focus.Revision() + 1 : 0);
    if (!look && !damaged && presentedOnce && looks == looked) {
        return false;
    }
    looked = looks;
    const DrawList list = CollectDrawList(
        root, {0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())});
    std::vector<OverlayShape> shapes;
    if (focus.RingVisible()) {
        focus.Refresh();  // screens may have changed since the input phase
        if (const std::optional<Engine::Rect> ring = focus.RingRect()) {
            shapes = FocusRingShapes(*ring, screen.Height());
        }
    }
    const std::vector<OverlayShape> above = overlays.Shapes(screen);
    shapes.insert(shapes.end(), above.begin(), above.end());
    if (notch) {
        // The phone's unsafe edges: a camera cut-out above, the gesture bar below.
        const auto w = static_cast<float>(screen.Width());
        const auto h = static_cast<float>(screen.Height());
        const Engine::Rect safe = screen.SafeArea();
        shapes.push_back(
            {{0, safe.YMax(), w, h - safe.YMax()}, {0, 0, 0, 1}, {}, 0, false, {}, false});
        shapes.push_back({{0, 0, w, safe.y}, {0, 0, 0, 1}, {}, 0, false, {}, false});
        shapes.push_back({{w * 0.4f, safe.y * 0.35f, w * 0.2f, safe.y * 0.3f},
                          Palette::Muted,
                          {},
                          0,
                          false,
                          {},
                          false});
    }
    const SDL_Rect area{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderSetViewport(renderer, &area);
    PaintList plan = painter->Plan(list, shapes, viewport.height);
    const PixelRect placed{viewport.x, viewport.y, viewport.width, viewport.height};
    // Only the software renderer keeps the last picture to paint over; anything else, or a
    // picture the window system lost, or a window that moved its phone area, is drawn whole.
    if (damaged || !presentedOnce || !software || plan.generation != shown.generation ||
        placed != shownArea) {
        SDL_RenderSetViewport(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 8, 10, 24, 255);
        SDL_RenderClear(renderer);
        SDL_RenderSetViewport(renderer, &area);
        painter->Paint(plan, Palette::Ink);
        SDL_RenderPresent(renderer);
        repainted = {{0, 0, viewport.width, viewport.height}};
    } else {
        const std::vector<PixelRect> damage =
            FindDamage(shown.areas, plan.areas, {0, 0, viewport.width, viewport.height});
        if (damage.empty()) {
            return false;
        }
        painter->Paint(plan, damage, Palette::Ink);
        PresentRegions(damage);
        repainted = damage;
    }
    shown = std::move(plan);
    shownArea = placed;
    presentedOnce = true;
    damaged = false;
    ++presents;
    return true;
}

void AppWindow::PresentRegions(const std::vector<PixelRect>& regions) {
    // The window's surface is what the software renderer paints on: hand the window system
    // only what changed of it.
    SDL_RenderFlush(renderer);
    const PhoneViewport& viewport = geometry.viewport;
    std::vector<SDL_Rect> rects;
    rects.reserve(regions.size());
    for (const PixelRect& region : regions) {
        rects.push_back(
            {region.x + viewport.x, region.y + viewport.y, region.width, region.height});
    }
    if (SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) != 0) {
        SDL_RenderPresent(renderer);
    }
}

}  // namespace Larkspur::Platform::Desktop
