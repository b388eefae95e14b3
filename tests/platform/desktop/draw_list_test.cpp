#include "platform/desktop/draw_list.h"

#include <gtest/gtest.h>

#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rich_text.h"
#include "tests/support/ui_fixture.h"

namespace Larkspur::Platform::Desktop {
namespace {

// A masked 400x400 view at (100, 100) with fills inside it, across its edge and beyond it,
// and a text beyond it.
class DrawListTest : public Engine::Testing::UiFixture {
protected:
    DrawListTest() {
        Engine::SceneObject& view = AddBox(canvasObject, "View", {100, 100, 400, 400});
        view.AddComponent<Engine::RectMask2D>();
        inside = AddBox(view, "Inside", {10, 10, 50, 50}).GetComponent<Engine::Image>();
        across = AddBox(view, "Across", {380, 10, 50, 50}).GetComponent<Engine::Image>();
        beyond = AddBox(view, "Beyond", {10, 600, 50, 50}).GetComponent<Engine::Image>();
        Engine::SceneObject& label = view.CreateChild("Label");
        Place(label, {10, 700, 50, 50});
        text = &label.AddComponent<Engine::RichText>();
        text->SetText("x");
        offScreen =
            AddBox(canvasObject, "OffScreen", {2000, 10, 50, 50}).GetComponent<Engine::Image>();
    }
    [[nodiscard]] bool Drawn(const Engine::Graphic* graphic) {
        const DrawList list = CollectDrawList(Root(), {0, 0, 1080, 1920});
        for (const DrawItem& item : list.items) {
            if (item.graphic == graphic) {
                return true;
            }
        }
        return false;
    }
    Engine::Image* inside = nullptr;
    Engine::Image* across = nullptr;
    Engine::Image* beyond = nullptr;
    Engine::Image* offScreen = nullptr;
    Engine::RichText* text = nullptr;
};

TEST_F(DrawListTest, WhatAMaskCutsAwayWholeOrTheScreenMissesIsNotDrawn) {
    runtime.StartScene();
    EXPECT_TRUE(Drawn(inside));
    EXPECT_TRUE(Drawn(across));
    EXPECT_FALSE(Drawn(beyond));
    EXPECT_FALSE(Drawn(offScreen));
    // A text's lines may run out of its rectangle, so it is left to the clip.
    EXPECT_TRUE(Drawn(text));
}

}  // namespace
}  // namespace Larkspur::Platform::Desktop
