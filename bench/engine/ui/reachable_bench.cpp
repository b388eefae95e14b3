// Finding what the keyboard may reach, which the window does on every presented frame while
// the focus ring shows: a catalogue list of 800 items (each a card button with a picture) in a
// scroll view, with and without a popup backdrop over it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/reachable_controls.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_services.h"

namespace {

using namespace Engine;

struct ListScene {
    VirtualClock clock;
    std::unique_ptr<Runtime> runtime;
    SceneObject* popup = nullptr;

    // Builds the list first and the popup after it as a later child of the same canvas. The popup
    // starts active, so a benchmark that wants the bare list has to switch it off.
    ListScene() : runtime(std::make_unique<Runtime>(clock)) {
        runtime->GetLog().SetEchoToStderr(false);
        InstallUiServices(*runtime);
        SceneObject& canvas = runtime->Root().CreateChild("Canvas");
        canvas.AddComponent<Canvas>();
        canvas.AddComponent<RectTransform>();
        SceneObject& list = Box(canvas, "List", {0, 400, 1080, 1000});
        list.AddComponent<RectMask2D>();
        SceneObject& content = list.CreateChild("Content");
        // The content's top is at -199000 + 200000 = 1000, the height of the list, so the list
        // stands scrolled to its start. It gets no Image, unlike what Box makes.
        Place(content, {0, -199000, 1080, 200000});
        for (int i = 0; i < 800; ++i) {
            // Items are 200 high and 250 apart. In the list's coordinates item 0 spans 750 to 950
            // and item 3 spans 0 to 200; item 4 begins at -250, so only four of the 800 lie inside
            // the list. Item 799 ends up at 0, the bottom of the content.
            SceneObject& item =
                Box(content, "Item" + std::to_string(i), {40, 199750 - 250.0f * i, 1000, 200});
            item.AddComponent<Button>();
            Box(item, "Picture", {20, 20, 160, 160});
        }
        // The same rectangle as the area the benchmarks search, so the backdrop covers the whole
        // list.
        popup = &Box(canvas, "Popup", {0, 0, 1080, 1920});
        Box(*popup, "Close", {800, 1700, 200, 200}).AddComponent<Button>();
    }

    // With both anchors and the pivot at zero, placement.x and placement.y are offsets from the
    // parent's origin corner, and the size delta is the size itself.
    static void Place(SceneObject& object, Rect placement) {
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({0, 0});
        rect.SetPivot({0, 0});
        rect.SetAnchoredPosition({placement.x, placement.y});
        rect.SetSizeDelta({placement.width, placement.height});
    }
    // Returns the new child so that the caller can add a Button or children of its own to it.
    static SceneObject& Box(SceneObject& parent, std::string name, Rect placement) {
        SceneObject& object = parent.CreateChild(std::move(name));
        Place(object, placement);
        object.AddComponent<Image>();
        return object;
    }
};

void BM_ReachableUnderPopup(benchmark::State& state) {
    ListScene scene;
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindReachableUi(scene.runtime->Root(), {0, 0, 1080, 1920}));
    }
}
BENCHMARK(BM_ReachableUnderPopup)->Unit(benchmark::kMicrosecond);

void BM_ReachableList(benchmark::State& state) {
    ListScene scene;
    // Done once, before the timing. The tree is otherwise the one BM_ReachableUnderPopup searches,
    // so the two results differ by the popup alone.
    scene.popup->SetActive(false);
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindReachableUi(scene.runtime->Root(), {0, 0, 1080, 1920}));
    }
}
BENCHMARK(BM_ReachableList)->Unit(benchmark::kMicrosecond);

}  // namespace
