/*
 * Turns the state of the simulated ad and review services into a list of shapes to draw, and
 * decides which pointer events and keys stop here instead of reaching the app. The services are
 * asked anew at each call; kept here are the press in progress, the chosen stars and the Tab
 * focus. Drawing, hit testing and the focus ring take their rectangles from the same layout, so a
 * button is pressed where it is seen. Clicks, Enter, Space and the back key end in one shared
 * activation step.
 */
#include "platform/desktop/window_overlays.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/screen.h"
#include "platform/desktop/focus_ring.h"
#include "platform/desktop/palette.h"
#include "platform/sim/sim_ad_network.h"
#include "platform/sim/sim_review_service.h"

namespace Larkspur::Platform::Desktop {
namespace {

using Engine::Color;
using Engine::Rect;

using Palette::Amber;
using Palette::Ink;
using Palette::InkSoft;
using Palette::Muted;
using Palette::Paper;
using Palette::Scrim;
using Palette::Violet;

// Pixels per reference unit: the canvas's own blend of width and height ratios (1080x1920).
float UnitScale(const Engine::Screen& screen) {
    // The geometric mean of the two ratios: 540x960 gives 0.5, while 2160x1920 gives about 1.41,
    // so doubling one side alone does not double the sizes.
    return std::sqrt(static_cast<float>(screen.Width()) / 1080.0f *
                     static_cast<float>(screen.Height()) / 1920.0f);
}

OverlayShape Fill(Rect rect, Color color) {
    return OverlayShape{rect, color, {}, 0, false, Engine::TextAlignment::Center, false};
}

// The "test ad" mark: one line in its amber box.
OverlayShape Badge(Rect rect, std::string text, float size) {
    return OverlayShape{rect, Ink, std::move(text), size, true, Engine::TextAlignment::Center,
                        true};
}

OverlayShape Label(Rect rect, Color color, std::string text, float size, bool bold,
                   Engine::TextAlignment alignment = Engine::TextAlignment::Center) {
    return OverlayShape{rect, color, std::move(text), size, bold, alignment, false};
}

// A button's label keeps clear of its edges.
Rect Inset(const Rect& rect, float by) {
    return {rect.x + by, rect.y, rect.width - 2 * by, rect.height};
}

std::string_view FormatTitleKey(Engine::AdFormat format) {
    switch (format) {
        case Engine::AdFormat::Interstitial:
            return "sim_ad_interstitial";
        case Engine::AdFormat::Rewarded:
            return "sim_ad_rewarded";
        case Engine::AdFormat::AppOpen:
        case Engine::AdFormat::Banner:  // never full-screen
            break;
    }
    return "sim_ad_appopen";
}

// The text with its "{0}" replaced by the number.
std::string WithNumber(std::string text, int number) {
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, std::to_string(number));
    }
    return text;
}

// Rounds up, so that 0 shows only once the time has run out: 5 s long and 4.2 s up gives 1. The
// 1e-9 absorbs floating-point noise, so a remainder of 3.0000000001 counts as 3 and not 4, and
// time past the end stays at 0.
int SecondsLeft(const SimAdStatus& status) {
    return std::max(
        0, static_cast<int>(std::ceil(status.adLengthSeconds - status.adUpSeconds - 1e-9)));
}

}  // namespace

std::string WindowOverlays::Text(std::string_view key) const {
    return texts ? texts(key) : std::string(key);
}

// Everything hangs on the safe area, with y growing upwards. On a 1080x1920 screen that is all
// safe, the unit is 1 pixel: the close button starts at (930, 1770) and the card at (90, 650), 900
// wide and 620 high.
WindowOverlays::Layout WindowOverlays::LayOut(const Engine::Screen& screen) {
    const float u = UnitScale(screen);
    const Rect safe = screen.SafeArea();
    Layout layout;
    layout.banner = {safe.x, safe.y, safe.width, 150 * u};
    const float close = 120 * u;
    layout.adClose = {safe.XMax() - close - 30 * u, safe.YMax() - close - 30 * u, close, close};
    const float cardWidth = std::min(900 * u, safe.width - 60 * u);
    const float cardHeight = 620 * u;
    layout.reviewCard = {safe.x + (safe.width - cardWidth) / 2,
                         safe.y + (safe.height - cardHeight) / 2, cardWidth, cardHeight};
    const Rect& card = layout.reviewCard;
    const float buttonWidth = (card.width - 90 * u) / 2;
    layout.reviewLater = {card.x + 30 * u, card.y + 30 * u, buttonWidth, 130 * u};
    layout.reviewSubmit = {card.x + 60 * u + buttonWidth, card.y + 30 * u, buttonWidth, 130 * u};
    layout.reviewStars = {card.x + (card.width - 600 * u) / 2, card.y + 200 * u, 600 * u, 120 * u};
    return layout;
}

// False without an ad network, and Shapes relies on that: it reads `ads` unchecked once this is
// true.
bool WindowOverlays::BannerShown() const {
    if (ads == nullptr) {
        return false;
    }
    const SimAdStatus status = ads->Status();
    return status.bannerRequest == BannerRequest::Shown && status.bannerLoaded;
}

std::optional<Engine::AdFormat> WindowOverlays::AdUp() const {
    return ads != nullptr ? ads->AdUp() : std::nullopt;
}

bool WindowOverlays::ReviewUp() const {
    return review != nullptr && review->DialogShown();
}

bool WindowOverlays::Blocking() const {
    return AdUp().has_value() || ReviewUp();
}

// Folds each value into a running product, so order counts as well as value; unsigned overflow
// simply wraps. Any new state that Shapes draws from has to be added here too, or a change in it
// goes unnoticed.
std::uint64_t WindowOverlays::Signature() const {
    std::uint64_t print = 1;
    auto add = [&print](std::uint64_t value) { print = print * 1000003ULL + value; };
    add(BannerShown() ? 1 : 0);
    if (ads != nullptr) {
        const SimAdStatus status = ads->Status();
        // The 1 added keeps a format of index 0 apart from no ad at all.
        add(status.adUp ? static_cast<std::uint64_t>(Engine::AdFormatIndex(*status.adUp)) + 1 : 0);
        // Whole seconds, rounded as the countdown is, so the value changes when the shown number
        // does and not at each frame.
        add(status.adUp ? static_cast<std::uint64_t>(SecondsLeft(status)) : 0);
        add(status.rewardGranted ? 1 : 0);
        const Color c = status.bannerBackground;
        add(static_cast<std::uint64_t>(c.r * 255) << 24 |
            static_cast<std::uint64_t>(c.g * 255) << 16 |
            static_cast<std::uint64_t>(c.b * 255) << 8 | static_cast<std::uint64_t>(c.a * 255));
    }
    add(ReviewUp() ? 1 : 0);
    add(static_cast<std::uint64_t>(rating));
    add(static_cast<std::uint64_t>(pressed));
    // Counted only while the ring shows, so an index left from a closed surface has no effect.
    add(static_cast<std::uint64_t>(FocusedStop() ? focused + 1 : 0));
    return print;
}

// The blocks run in stacking order: banner, ad, dialog, focus ring. ControlAt asks in the opposite
// order, so a change to one needs the other.
std::vector<OverlayShape> WindowOverlays::Shapes(const Engine::Screen& screen) const {
    std::vector<OverlayShape> shapes;
    const float u = UnitScale(screen);
    const Layout layout = LayOut(screen);
    const Rect whole{0, 0, static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};

    if (BannerShown()) {
        const Color background = ads->Status().bannerBackground;
        shapes.push_back(Fill(layout.banner, background.a > 0 ? background : Ink));
        const Rect& b = layout.banner;
        shapes.push_back(Fill({b.x, b.YMax() - 3 * u, b.width, 3 * u}, Violet));
        shapes.push_back(Fill({b.x + 24 * u, b.y + 45 * u, 160 * u, 60 * u}, Amber));
        shapes.push_back(
            Badge({b.x + 32 * u, b.y + 45 * u, 144 * u, 60 * u}, Text("sim_ad_test"), 30 * u));
        shapes.push_back(Label({b.x + 210 * u, b.y, b.width - 240 * u, b.height}, Paper,
                               Text("sim_ad_banner"), 38 * u, false, Engine::TextAlignment::Left));
    }

    if (const auto format = AdUp()) {
        const SimAdStatus status = ads->Status();
        const Rect safe = screen.SafeArea();
        shapes.push_back(Fill(whole, Ink));
        shapes.push_back(Fill({safe.x + 60 * u, safe.y + safe.height * 0.30f, safe.width - 120 * u,
                               safe.height * 0.40f},
                              InkSoft));
        shapes.push_back(Fill({safe.x + 30 * u, safe.YMax() - 130 * u, 220 * u, 80 * u}, Amber));
        shapes.push_back(Badge({safe.x + 42 * u, safe.YMax() - 130 * u, 196 * u, 80 * u},
                               Text("sim_ad_test"), 40 * u));
        const float middle = safe.y + safe.height / 2;
        // The card's width less a margin each side; the title keeps a gap above the subtitle.
        const float textWidth = safe.width - 200 * u;
        shapes.push_back(Label({safe.x + 100 * u, middle + 50 * u, textWidth, 110 * u}, Paper,
                               Text(FormatTitleKey(*format)), 80 * u, true));
        shapes.push_back(Label({safe.x + 100 * u, middle - 60 * u, textWidth, 80 * u}, Muted,
                               Text("sim_ad_network"), 44 * u, false));
        const int left = SecondsLeft(status);
        std::string countdown;
        // A rewarded ad goes by the network's grant and not by the clock, so it never claims a
        // reward that has not been given, even at 0 seconds left.
        if (*format == Engine::AdFormat::Rewarded) {
            countdown = status.rewardGranted ? Text("sim_ad_reward_earned")
                                             : WithNumber(Text("sim_ad_reward_in"), left);
        } else {
            countdown = left > 0 ? WithNumber(Text("sim_ad_ends_in"), left) : Text("sim_ad_ended");
        }
        shapes.push_back(Label({safe.x, safe.y + safe.height * 0.18f, safe.width, 90 * u},
                               status.rewardGranted ? Amber : Paper, countdown, 52 * u, true));
        const Rect& c = layout.adClose;
        const bool down = pressed == Control::AdClose;
        shapes.push_back(Fill(c, down ? Violet : InkSoft));
        shapes.push_back(Label(c, Paper, "×", 96 * u, true));
    }

    if (ReviewUp()) {
        shapes.push_back(Fill(whole, Scrim));
        const Rect& card = layout.reviewCard;
        shapes.push_back(Fill(card, Paper));
        shapes.push_back(Fill({card.x, card.YMax() - 12 * u, card.width, 12 * u}, Violet));
        shapes.push_back(
            Label({card.x + 40 * u, card.YMax() - 150 * u, card.width - 80 * u, 100 * u}, Ink,
                  Text("review_title"), 56 * u, true));
        shapes.push_back(
            Label({card.x + 40 * u, card.YMax() - 250 * u, card.width - 80 * u, 80 * u}, InkSoft,
                  Text("review_text"), 38 * u, false));
        const Rect& stars = layout.reviewStars;
        const float cell = stars.width / 5;
        // Star numbers start at 1 and `i` at 0, so a rating of 3 fills cells 0, 1 and 2.
        for (int i = 0; i < 5; ++i) {
            shapes.push_back(
                Label({stars.x + cell * static_cast<float>(i), stars.y, cell, stars.height},
                      i < rating ? Amber : Muted, i < rating ? "★" : "☆", 96 * u, false));
        }
        const bool laterDown = pressed == Control::ReviewLater;
        const bool submitDown = pressed == Control::ReviewSubmit;
        shapes.push_back(
            Fill(layout.reviewLater, laterDown ? Muted : Color{0.90f, 0.90f, 0.93f, 1}));
        shapes.push_back(
            Label(Inset(layout.reviewLater, 20 * u), Ink, Text("review_later"), 44 * u, true));
        shapes.push_back(Fill(layout.reviewSubmit, submitDown ? InkSoft : Violet));
        shapes.push_back(
            Label(Inset(layout.reviewSubmit, 20 * u), Paper, Text("review_submit"), 44 * u, true));
    }
    if (const auto stop = FocusedStop()) {
        const std::vector<OverlayShape> ring =
            FocusRingShapes(StopRect(*stop, layout), screen.Height());
        shapes.insert(shapes.end(), ring.begin(), ring.end());
    }
    return shapes;
}

// Asks the topmost surface first and stops there: with the dialog up, a point outside its controls
// is ReviewBody, even over the ad's close button. `star` is written only for ReviewStar, so the
// caller sets it beforehand.
WindowOverlays::Control WindowOverlays::ControlAt(Engine::Vector2 point, const Layout& layout,
                                                  int& star) const {
    if (ReviewUp()) {
        if (layout.reviewLater.Contains(point)) {
            return Control::ReviewLater;
        }
        if (layout.reviewSubmit.Contains(point)) {
            return Control::ReviewSubmit;
        }
        if (layout.reviewStars.Contains(point)) {
            const float cell = layout.reviewStars.width / 5;
            // With cells of 120, an offset of 250 gives 2 + 1 = star 3. An offset of 600, the
            // right edge, would give 6 and is held at 5.
            star = std::clamp(static_cast<int>((point.x - layout.reviewStars.x) / cell) + 1, 1, 5);
            return Control::ReviewStar;
        }
        return Control::ReviewBody;
    }
    if (AdUp()) {
        return layout.adClose.Contains(point) ? Control::AdClose : Control::AdBody;
    }
    if (BannerShown() && layout.banner.Contains(point)) {
        return Control::Banner;
    }
    return Control::None;
}

// `ads` and `review` are used unchecked: AdClose and the review controls come up only while the
// service behind them shows something.
void WindowOverlays::Activate(Control control, int star) {
    switch (control) {
        case Control::AdClose:
            (void)ads->CloseAd();
            // Otherwise the next ad could open with the ring already on its close button.
            focused = -1;
            break;
        case Control::ReviewStar:
            rating = star;
            break;
        case Control::ReviewLater:
        case Control::ReviewSubmit:
            // Both buttons just dismiss the dialog: the stars are cleared and not handed to the
            // service. Clearing rating and focus lets the next dialog start blank.
            review->DismissDialog();
            rating = 0;
            focused = -1;
            break;
        default:
            break;  // the banner and the bodies take the press and do nothing
    }
}

bool WindowOverlays::OnPointer(const Engine::PointerEvent& event, const Engine::Screen& screen) {
    const Layout layout = LayOut(screen);
    int star = 0;
    const Control under = ControlAt(event.position, layout, star);
    switch (event.kind) {
        case Engine::PointerEvent::Kind::Down:
            pressed = under;
            pressedStar = star;
            return under != Control::None;
        case Engine::PointerEvent::Kind::Move:
        case Engine::PointerEvent::Kind::Wheel:
            // A press begun on the banner keeps its moves after leaving the strip, since the app
            // never saw it start.
            return Blocking() || pressed != Control::None;
        case Engine::PointerEvent::Kind::Up: {
            const Control was = pressed;
            pressed = Control::None;
            // Star 2 pressed and star 4 released does nothing: the control is the same, but the
            // star is not.
            if (was != Control::None && was == under &&
                (was != Control::ReviewStar || star == pressedStar)) {
                Activate(was, star);
            }
            // `was` is needed here: after the close button has acted, Blocking may already be
            // false, and the release would fall through to the app.
            return was != Control::None || Blocking();
        }
    }
    return false;
}

// One layer at a time: with both up, the first press dismisses the dialog and the next closes the
// ad.
bool WindowOverlays::OnBackKey() {
    if (ReviewUp()) {
        Activate(Control::ReviewLater, 0);
        return true;
    }
    if (AdUp()) {
        Activate(Control::AdClose, 0);
        return true;
    }
    return false;
}

WindowOverlays::Surface WindowOverlays::Covering() const {
    // The dialog is drawn over an ad, so its controls are the ones reached.
    return ReviewUp() ? Surface::Review : AdUp() ? Surface::Ad : Surface::None;
}

// The order is the Tab order and `focused` indexes it: on the dialog 0 to 4 are the stars, 5 is
// "later" and 6 submit. An empty list means that nothing covers the screen.
std::vector<WindowOverlays::Stop> WindowOverlays::Stops() const {
    switch (Covering()) {
        case Surface::Ad:
            return {{Control::AdClose, 0}};
        case Surface::Review: {
            std::vector<Stop> stops;
            for (int star = 1; star <= 5; ++star) {
                stops.push_back({Control::ReviewStar, star});
            }
            stops.push_back({Control::ReviewLater, 0});
            stops.push_back({Control::ReviewSubmit, 0});
            return stops;
        }
        case Surface::None:
            break;
    }
    return {};
}

Rect WindowOverlays::StopRect(const Stop& stop, const Layout& layout) {
    switch (stop.control) {
        case Control::AdClose:
            return layout.adClose;
        case Control::ReviewLater:
            return layout.reviewLater;
        case Control::ReviewSubmit:
            return layout.reviewSubmit;
        case Control::ReviewStar: {
            const float cell = layout.reviewStars.width / 5;
            return {layout.reviewStars.x + cell * static_cast<float>(stop.star - 1),
                    layout.reviewStars.y, cell, layout.reviewStars.height};
        }
        default:
            return {};
    }
}

// An index alone is not enough: 0 is the close button on an ad but the first star on the dialog,
// so the surface it was set on must still be the covering one.
std::optional<WindowOverlays::Stop> WindowOverlays::FocusedStop() const {
    const std::vector<Stop> stops = Stops();
    if (focused < 0 || focusSurface != Covering() || focused >= static_cast<int>(stops.size())) {
        return std::nullopt;
    }
    return stops[static_cast<std::size_t>(focused)];
}

bool WindowOverlays::OnNavigationKey(Engine::Key key) {
    const std::vector<Stop> stops = Stops();
    if (stops.empty()) {
        return false;
    }
    const auto count = static_cast<int>(stops.size());
    const auto current = FocusedStop();
    // Enter and Space too only show the ring here; they press nothing until it is visible.
    if (!current) {
        // The first key shows the ring on the first control, as the app's focus does.
        if (key == Engine::Key::Tab || key == Engine::Key::ShiftTab || key == Engine::Key::Return ||
            key == Engine::Key::Space) {
            focusSurface = Covering();
            focused = 0;
        }
        return true;
    }
    if (key == Engine::Key::Tab || key == Engine::Key::ShiftTab) {
        // Going back adds count - 1 so that the sum is never negative: among 7 stops, Shift+Tab
        // from 0 gives 6, and Tab from 6 gives 0.
        focused = (focused + (key == Engine::Key::Tab ? 1 : count - 1)) % count;
    } else if (key == Engine::Key::Return || key == Engine::Key::Space) {
        Activate(current->control, current->star);
    }
    return true;  // the arrows and the rest do nothing beneath a covering overlay
}

}  // namespace Larkspur::Platform::Desktop
