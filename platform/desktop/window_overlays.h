#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/input/input.h"
#include "engine/services/ad_sdk.h"
#include "engine/ui/text_layout.h"

namespace Engine {
class Screen;
}  // namespace Engine

namespace Larkspur::Platform {
class SimAdNetwork;
class SimReviewService;
}  // namespace Larkspur::Platform

namespace Larkspur::Platform::Desktop {

// A rectangle or a line of text of an overlay, in screen pixels (origin bottom-left, y up).
struct OverlayShape {
    Engine::Rect rect;
    Engine::Color color;
    std::string text;    // empty: a filled rectangle
    float fontSize = 0;  // pixels
    bool bold = false;
    Engine::TextAlignment alignment = Engine::TextAlignment::Center;
    bool oneLine = false;  // a badge: the text never wraps, it shrinks to the box's width
};

// What the simulated services show over the app in the window, as a phone shows them over
// an app: the banner as a strip at the bottom of the safe area while the app wants it shown
// and it has loaded; a full-screen ad (interstitial, rewarded, app-open) marked as a test ad,
// with its countdown and a close button; the review dialog with its stars and two buttons.
//
// Input: a full-screen ad or the review dialog takes every pointer event, so nothing beneath
// is reached; the banner takes the presses that land on it. A button acts on release over the
// button the press began on. The close button closes the ad at any time; a rewarded ad earns
// its reward only when its countdown has run out (the network's timed rewards), so closing it
// earlier forfeits it.
//
// Keyboard: while an ad or the dialog is up it takes the navigation keys, so that nothing
// beneath moves. Its buttons are Tab stops like the app's (the ad's close button; the dialog's
// five stars, "not now" and submit), the first Tab shows the ring, Tab and Shift+Tab walk
// round, Enter or Space presses the one under the ring. The back key does what a phone's does
// there: it closes the ad (as the close button, so an unearned reward is forfeited) and
// dismisses the dialog.
//
// Their words come from the app's translations, in the app's current language, through
// `texts` (a key in, its text out); without it the keys themselves show. Either service may be
// absent. Main thread.
class WindowOverlays {
public:
    using TextLookup = std::function<std::string(std::string_view key)>;

    WindowOverlays(SimAdNetwork* ads, SimReviewService* review, TextLookup texts = {})
        : ads(ads), review(review), texts(std::move(texts)) {}

    // Whether anything covers the whole screen.
    [[nodiscard]] bool Blocking() const;
    // The shapes to draw over the app, bottom first.
    [[nodiscard]] std::vector<OverlayShape> Shapes(const Engine::Screen& screen) const;
    // Changes whenever what Shapes draws may have changed.
    [[nodiscard]] std::uint64_t Signature() const;

    // Returns true when the event belongs to the overlays and must not reach the app.
    bool OnPointer(const Engine::PointerEvent& event, const Engine::Screen& screen);
    // Returns true when the back key was taken.
    bool OnBackKey();
    // Tab, Shift+Tab, Enter and Space; returns true when the key was taken (anything covers
    // the screen), so that it must not reach the app.
    bool OnNavigationKey(Engine::Key key);

    // The controls, in screen pixels, for the window and for tests.
    struct Layout {
        Engine::Rect banner;
        Engine::Rect adClose;
        Engine::Rect reviewCard;
        Engine::Rect reviewLater;
        Engine::Rect reviewSubmit;
        Engine::Rect reviewStars;  // five equal cells, left to right
    };
    [[nodiscard]] static Layout LayOut(const Engine::Screen& screen);

private:
    enum class Control {
        None,
        Banner,
        AdClose,
        AdBody,
        ReviewLater,
        ReviewSubmit,
        ReviewStar,
        ReviewBody
    };

    [[nodiscard]] bool BannerShown() const;
    [[nodiscard]] std::optional<Engine::AdFormat> AdUp() const;
    [[nodiscard]] bool ReviewUp() const;
    [[nodiscard]] Control ControlAt(Engine::Vector2 point, const Layout& layout, int& star) const;
    void Activate(Control control, int star);
    [[nodiscard]] std::string Text(std::string_view key) const;

    // A Tab stop: a control, and for a star its number (1 to 5).
    struct Stop {
        Control control = Control::None;
        int star = 0;
    };
    // What covers the screen now, so that a focus left on one surface never shows on the next.
    enum class Surface { None, Ad, Review };
    [[nodiscard]] Surface Covering() const;
    [[nodiscard]] std::vector<Stop> Stops() const;
    [[nodiscard]] static Engine::Rect StopRect(const Stop& stop, const Layout& layout);
    [[nodiscard]] std::optional<Stop> FocusedStop() const;

    SimAdNetwork* ads;
    SimReviewService* review;
    TextLookup texts;
    Control pressed = Control::None;
    int pressedStar = 0;
    int rating = 0;  // stars chosen in the open review dialog
    Surface focusSurface = Surface::None;
    int focused = -1;  // index into Stops() on focusSurface; -1: no ring
};

}  // namespace Larkspur::Platform::Desktop
