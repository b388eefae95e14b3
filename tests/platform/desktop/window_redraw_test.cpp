// The window paints again only what changed, and what it then shows is, pixel for pixel, what
// drawing the whole window shows.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "tests/platform/desktop/desktop_fixture.h"

namespace Larkspur::Platform::Desktop {
namespace {

// A header over a masked list of rows (a card, a picture, a title) and a strip at the bottom.
class WindowRedrawTest : public Testing::DesktopFixture {
protected:
    // Places everything in canvas units, 1080 wide for 450 pixels. The view is 1380 high and rows
    // are 300 apart, so four rows show whole, the fifth is cut by the mask (its card runs from
    // -120 to 150) and the sixth lies below until the list scrolls.
    WindowRedrawTest() {
        AddBackdrop({0.1f, 0.1f, 0.2f, 1});
        header = &AddLabel(*canvasObject, {60, 1740, 900, 120}, "All mods");
        // Works out to 25 pixels from the left and from the top, 375 wide and 50 high: the
        // header's top is at 775 with y up, and 800 - 775 = 25.
        headerPixels = ScreenPixels({60 * Scale, 1740 * Scale, 900 * Scale, 120 * Scale});
        Engine::Image& view =
            AddBox(*canvasObject, "View", {40, 300, 1000, 1380}, {0.2f, 0.2f, 0.3f, 1});
        view.Object().AddComponent<Engine::RectMask2D>();
        Engine::SceneObject& contentObject = view.Object().CreateChild("Content");
        content = &Place(contentObject, {0, 0, 1000, 1380});
        for (int i = 0; i < 6; ++i) {
            const float y = 1380 - 300 * static_cast<float>(i + 1);
            // Card, picture and title are siblings under Content, not nested, so a change to one
            // card leaves its picture and title as they are.
            cards.push_back(
                &AddBox(contentObject, "Card", {20, y, 960, 270}, {0.95f, 0.95f, 1, 1}));
            Engine::Image& picture =
                AddBox(contentObject, "Picture", {40, y + 20, 410, 230}, {1, 1, 1, 1});
            picture.SetSprite(&sprite);
            titles.push_back(&AddLabel(contentObject, {480, y + 130, 480, 100}, "Garden Snail"));
        }
        AddBox(*canvasObject, "Banner", {0, 0, 1080, 120}, {0.05f, 0.05f, 0.1f, 1});
        // The view's world rectangle is already in screen pixels, so it is not multiplied by Scale
        // as the header's is.
        viewPixels = ScreenPixels(view.Object().GetComponent<Engine::RectTransform>()->WorldRect());
    }

    Engine::RichText& AddLabel(Engine::SceneObject& parent, Engine::Rect placement,
                               const std::string& text) {
        Engine::SceneObject& object = parent.CreateChild("Label");
        Place(object, placement);
        auto& label = object.AddComponent<Engine::RichText>();
        label.SetText(text);
        label.SetFontSize(56);
        label.SetColor({0.1f, 0.1f, 0.2f, 1});
        return label;
    }
    // A screen rectangle (y up) as the window's pixels (y down), rounded outward.
    static PixelRect ScreenPixels(const Engine::Rect& r) {
        // Flipping y swaps the edges: the rectangle's top, YMax, gives the smaller row.
        const int top = static_cast<int>(std::floor(800 - r.YMax()));
        const int bottom = static_cast<int>(std::ceil(800 - r.y));
        const int left = static_cast<int>(std::floor(r.x));
        // The width is taken between the rounded edges. From 16.67 to 433.33 that is 434 - 16 =
        // 418; rounding up the width itself, 416.67, would give 417 and lose the last column.
        return {left, top, static_cast<int>(std::ceil(r.XMax())) - left, bottom - top};
    }

    // What the window's surface holds now.
    std::vector<Uint8> WindowPixels() {
        SDL_Renderer* renderer = SDL_GetRenderer(app->Window().Window());
        int w = 0;
        int h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        // The cast comes first so that the product is computed in size_t rather than int. Four
        // bytes a pixel match the RGBA32 format and the pitch of w * 4.
        std::vector<Uint8> pixels(static_cast<std::size_t>(w) * h * 4);
        // With no rectangle given, SDL reads the current viewport, so it is set back to the whole
        // output first.
        SDL_RenderSetViewport(renderer, nullptr);
        EXPECT_EQ(
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4),
            0)
            << SDL_GetError();
        return pixels;
    }

    // The six pictures share this one sprite by address, so it has to stay in place while they are
    // drawn.
    Engine::Sprite sprite{"art/mods/garden_snail.png", 512, 288};
    Engine::RichText* header = nullptr;
    Engine::RectTransform* content = nullptr;
    std::vector<Engine::Image*> cards;
    std::vector<Engine::RichText*> titles;
    static constexpr float Scale = 450.0f / 1080;
    PixelRect viewPixels;
    PixelRect headerPixels;
};

TEST_F(WindowRedrawTest, WhatChangedIsPaintedAgainAsTheWholeWindowWouldPaintIt) {
    app->GetRuntime().StartScene();
    AppWindow& window = app->Window();
    // The first frame paints and presents the window, so that each change below starts from a
    // finished picture.
    Frames(1);
    struct Change {
        const char* name;
        std::function<void()> make;
        // A reference to the fixture's own rectangle, which outlives the table.
        const PixelRect& within;  // what holds every repainted region
    };
    // The changes add up: each one starts from the state that the one before left, so their order
    // matters. The moved title, for instance, relies on the scroll before it.
    const Change changes[] = {
        {"scrolled by a fraction of a pixel",
         [&] {
             // 97.3 units are about 40.54 pixels, so the edges of the rows fall between pixels.
             content->SetAnchoredPosition({0, 97.3f});
         },
         viewPixels},
        {"scrolled so that the mask cuts a picture",
         [&] {
             // The second row's picture spans 800 to 1030 in the content. Raised by 407.9 it
             // reaches 1437.9, past the view's top at 1380.
             content->SetAnchoredPosition({0, 407.9f});
         },
         viewPixels},
        {"a title moved over a picture the mask cuts",
         [&] {
             // With the scroll, the title spans 1257.9 to 1357.9, still inside the view, and from
             // x 300 it covers part of the picture, which ends at 450.
             Place(titles[1]->Object(), {300, 850, 480, 100});
         },
         viewPixels},
        {"a card's colour",
         [&] {
             cards[2]->SetColor({0.8f, 0.9f, 1, 1});
         },
         viewPixels},
        {"a title's text", [&] { titles[3]->SetText("Night Sky"); }, viewPixels},
        {"a row hidden", [&] { cards[1]->Object().SetActive(false); }, viewPixels},
        {"scrolled back up",
         [&] {
             // Brings back rows that were changed while scrolled, so the earlier changes have to
             // show in the newly uncovered parts too.
             content->SetAnchoredPosition({0, 0});
         },
         viewPixels},
        {"the header's text", [&] { header->SetText("Favourites"); }, headerPixels},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        ASSERT_TRUE(window.Present(Root(), false));
        ASSERT_FALSE(window.Repainted().empty());
        // Each repainted region has to lie inside the changed part; a full repaint would give the
        // right pixels and still fail here.
        for (const PixelRect& region : window.Repainted()) {
            EXPECT_TRUE(change.within.Contains(region))
                << region.x << "," << region.y << " " << region.width << "x" << region.height;
        }
        // Copied before the window is drawn whole, since that draw replaces what the surface
        // holds.
        const std::vector<Uint8> painted = WindowPixels();
        // A window that lost its picture draws it whole.
        PushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
        app->PumpEvents();
        ASSERT_TRUE(window.Present(Root(), false));
        // Proves that the reference picture really is a full draw; otherwise the comparison could
        // set one partial repaint against another.
        ASSERT_EQ(window.Repainted().size(), 1u);
        ASSERT_EQ(window.Repainted()[0], (PixelRect{0, 0, 450, 800}));
        const std::vector<Uint8> whole = WindowPixels();
        std::size_t differing = 0;
        // Steps by one pixel of four bytes and counts the pixels that differ, which says more on
        // failure than two unequal buffers.
        for (std::size_t i = 0; i < whole.size(); i += 4) {
            differing += std::memcmp(&painted[i], &whole[i], 4) != 0 ? 1 : 0;
        }
        EXPECT_EQ(differing, 0u) << "pixels that differ from the whole window's";
    }
}

TEST_F(WindowRedrawTest, AnUnchangedFrameIsNotPresentedAndAResizeIsDrawnWhole) {
    app->GetRuntime().StartScene();
    AppWindow& window = app->Window();
    Frames(1);
    // Frames(1) has already shown this state, so there is nothing to paint and Present returns
    // false.
    EXPECT_FALSE(window.Present(Root(), false));
    SDL_SetWindowSize(window.Window(), 500, 800);
    // The event is pushed by hand, so the test does not depend on the video driver to send one. It
    // must be pumped before Present, or the window would not have handled the new size.
    PushWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED);
    app->PumpEvents();
    ASSERT_TRUE(window.Present(Root(), false));
    ASSERT_EQ(window.Repainted().size(), 1u);
    EXPECT_EQ(window.Repainted()[0],
              (PixelRect{0, 0, window.Viewport().width, window.Viewport().height}));
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
