#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/desktop/phone_viewport.h"
#include "platform/desktop/ui_renderer.h"

struct SDL_Renderer;
struct SDL_Window;
union SDL_Event;

namespace Engine {
class FocusNavigator;
class Input;
class Log;
class SceneObject;
class Screen;
}  // namespace Engine

namespace Larkspur::Platform::Desktop {

class FontSet;
class FontTextMeasurer;
class UiRenderer;
class WindowOverlays;

// The app's SDL window: portrait, 450x800 at scale 1 at start (fitted to the display and
// scaled with the desktop: PlaceFirstWindow, ChooseScale), resizable, drawn by SDL's software
// renderer: the UI is rectangles and small pictures, redrawn only when something changed, so
// the software path draws a frame in a few milliseconds and spares the start-up and the memory
// of a GL context. Naming a driver in SDL_RENDER_DRIVER (opengl, opengles2, ...) selects it,
// with vsync. It keeps the Screen the
// size of the phone area (PhoneViewport) and its safe area (whole, or with a simulated notch),
// translates window events into the engine's input, and presents the UI model.
//
// Events (HandleEvent):
// - the left mouse button and motion while it is held become pointer down, move and up; the
//   wheel becomes a wheel event at the pointer, in notches toward the end of a list (wheel
//   down, or right), fractions included. The overlays see them first; what they take never
//   reaches the app, and a press the app had when an overlay came up is ended off-screen so
//   that it cannot click what lies beneath;
// - Escape (and the phone back key) is the back key unless an overlay takes it; F2 switches the
//   simulated notch; Tab, Shift+Tab, Enter, Space, the arrows, PageUp, PageDown, Home and End
//   are the UI's navigation keys (FocusNavigator), or the overlay's while one covers the app,
//   all but Enter and Space repeating when held;
// - pointer positions are the window's points scaled to the drawable's pixels, which is what
//   the app draws at: on a high-DPI display the drawable is larger than the window;
// - the window's close button (or any quit request) makes QuitRequested true;
// - minimizing (or hiding) queues the app's pause, restoring queues its resume, each once;
//   focus changes are not pauses.
//
// Present draws only when the picture changed since the last present (what the frame paints,
// the overlays and the focus ring included, and the window size) or the window system lost
// the window's picture (exposed, restored), so an idle app presents nothing; it collects the
// draw list only after the scene's looks revision, the focus or the window changed, or when
// asked to look anyway (a script's every frame). With the software renderer it paints again
// only the regions that changed (FindDamage: a scrolled list's viewport, not the header and
// the banner around it) and hands only those to the window system; a lost picture, a resize
// or a moved phone area draw the whole window. The focus ring goes over the app and under the
// overlays. Needs SDL video (SdlLibrary). Main thread.
class AppWindow {
public:
    struct Settings {
        // The phone at scale 1; the first window is this times the desktop's scale (or
        // `scale`), fitted to the display's usable area (see window_placement.h).
        int width = 450;
        int height = 800;
        std::optional<double> scale;
        bool software = true;  // false: SDL's accelerated renderer, with vsync
        bool hidden = false;   // tests: never mapped on a display
    };

    AppWindow(const Settings& settings, Engine::Screen& screen, Engine::Input& input,
              Engine::FocusNavigator& focus, WindowOverlays& overlays, FontSet& fonts,
              const FontTextMeasurer& measurer, std::filesystem::path assetsFolder,
              Engine::Log& log);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    void HandleEvent(const SDL_Event& event);
    [[nodiscard]] bool QuitRequested() const { return quit; }
    [[nodiscard]] bool Minimized() const { return minimized; }

    // Draws the scene below `root` and the overlays; returns whether it presented. `look`:
    // see what the frame paints even where the scene's revisions say nothing changed.
    bool Present(Engine::SceneObject& root, bool look);

    void SetNotch(bool on);
    // Events of this type (pushed when a second start asks for this window) restore and raise
    // it.
    void SetRaiseEvent(std::uint32_t type) { raiseEvent = type; }
    [[nodiscard]] bool Notch() const { return notch; }

    [[nodiscard]] SDL_Window* Window() const { return window; }
    [[nodiscard]] const PhoneViewport& Viewport() const { return geometry.viewport; }
    // A rectangle of the screen (pixels, y up) in the window's points (y down).
    [[nodiscard]] Engine::Rect ToWindow(const Engine::Rect& screenRect) const;
    [[nodiscard]] std::uint64_t PresentCount() const { return presents; }
    // What the last present painted, in the screen's pixels (y down from its top): the whole
    // screen, or the regions that changed.
    [[nodiscard]] const std::vector<PixelRect>& Repainted() const { return repainted; }

private:
    void UpdateScreen();
    void Pointer(int kind, float windowX, float windowY, float scrollX, float scrollY);
    void SetMinimized(bool value);
    void OnKey(const SDL_Event& event);
    void PresentRegions(const std::vector<PixelRect>& regions);

    Engine::Screen& screen;
    Engine::Input& input;
    Engine::FocusNavigator& focus;
    WindowOverlays& overlays;
    Engine::Log& log;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<UiRenderer> painter;
    WindowGeometry geometry;
    bool quit = false;
    bool minimized = false;
    bool notch = false;
    std::uint32_t raiseEvent = 0;
    bool buttonDown = false;
    bool appPressed = false;   // the app saw a press that has not ended
    bool damaged = false;      // exposed or restored: the next Present draws whatever it sees
    bool software = false;     // SDL's software renderer, painting on the window's surface
    std::uint64_t looked = 0;  // what Present last saw of the scene and the window
    PaintList shown;           // what the window shows
    PixelRect shownArea;       // where, in the window's pixels
    std::vector<PixelRect> repainted;
    bool presentedOnce = false;
    std::uint64_t presents = 0;
};

}  // namespace Larkspur::Platform::Desktop
