// Resolving the layout of a typical scene: 500 UI objects with 1,500 components, laid out
// under one canvas, when nothing changed since the last frame (cached) and after a change
// that invalidates the whole tree (from scratch).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/raycast.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_services.h"

namespace {

using namespace Engine;

// Ten screens of fifty objects: a page stretched over the canvas, rows in it, items in rows.
struct Scene {
    // Declared before runtime, so it is constructed before the runtime's initializer uses it and
    // destroyed after the runtime.
    VirtualClock clock;
    std::unique_ptr<Runtime> runtime;
    Canvas* canvas = nullptr;
    // The canvas's own rect comes first, then the others in creation order, parents before
    // children. The pointers lead into the runtime's scene and are only good while it lives.
    std::vector<RectTransform*> rects;

    Scene() : runtime(std::make_unique<Runtime>(clock)) {
        runtime->GetLog().SetEchoToStderr(false);
        InstallUiServices(*runtime);
        SceneObject& root = runtime->Root().CreateChild("Canvas");
        canvas = &root.AddComponent<Canvas>();
        rects.push_back(&root.AddComponent<RectTransform>());
        // Each screen is 1 page + 7 rows + 7 * 6 items = 50 objects, and each of those gets three
        // components, counting the RectTransform from Add.
        for (int s = 0; s < 10; ++s) {
            SceneObject& screen = root.CreateChild("Screen" + std::to_string(s));
            auto& page = Add(screen, {0, 0}, {1, 1}, {0, 0});
            (void)page;
            screen.AddComponent<Image>();
            screen.AddComponent<Button>();
            for (int r = 0; r < 7; ++r) {
                SceneObject& row = screen.CreateChild("Row" + std::to_string(r));
                // Rows hang from the page's top edge. The step of 200 equals the row height, so
                // row 6 sits at -1200.
                Add(row, {0, 1}, {1, 1}, {0, 200}).SetAnchoredPosition({0, -200.0f * r});
                row.AddComponent<Image>();
                row.AddComponent<Button>();
                for (int i = 0; i < 6; ++i) {
                    SceneObject& item = row.CreateChild("Item" + std::to_string(i));
                    // Each item takes a sixth of the row by its anchors: item 2 runs from 2/6 to
                    // 3/6, or 0.333 to 0.5.
                    Add(item, {i / 6.0f, 0}, {(i + 1) / 6.0f, 1}, {-10, -10});
                    item.AddComponent<Image>();
                    item.AddComponent<RichText>().SetText("Item <b>label</b>");
                }
            }
        }
        runtime->StartScene();
    }

    // Also records the rect in rects. One added without this method would be left out of
    // ResolveAll.
    RectTransform& Add(SceneObject& object, Vector2 min, Vector2 max, Vector2 sizeDelta) {
        auto& rect = object.AddComponent<RectTransform>();
        rect.SetAnchorMin(min);
        rect.SetAnchorMax(max);
        rect.SetSizeDelta(sizeDelta);
        rects.push_back(&rect);
        return rect;
    }

    // Asks every recorded rect for its world position. The sum has no meaning of its own; it gives
    // DoNotOptimize a result that depends on each read.
    float ResolveAll() {
        float sum = 0;
        for (RectTransform* rect : rects) {
            sum += rect->WorldRect().x;
        }
        return sum;
    }
};

void BM_LayoutCached(benchmark::State& state) {
    Scene scene;
    // An untimed pass first, so that the loop measures only the cached answers.
    scene.ResolveAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.ResolveAll());
    }
    // Reports 501: the 500 objects on the screens and the canvas.
    state.counters["objects"] = static_cast<double>(scene.rects.size());
}
BENCHMARK(BM_LayoutCached)->Unit(benchmark::kMicrosecond);

void BM_LayoutFromScratch(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        // Needed in each iteration, because the ResolveAll that follows leaves the layout resolved
        // again. The cost of marking is part of the time.
        scene.canvas->MarkLayoutDirty();
        benchmark::DoNotOptimize(scene.ResolveAll());
    }
}
BENCHMARK(BM_LayoutFromScratch)->Unit(benchmark::kMicrosecond);

void BM_RaycastTopmost(benchmark::State& state) {
    Scene scene;
    // Resolves the layout beforehand, so that the first raycast does not pay for it.
    scene.ResolveAll();
    for (auto _ : state) {
        // The ten pages have the same anchors and lie on top of one another, so the point has
        // candidates on each of them.
        benchmark::DoNotOptimize(RaycastTopmost(scene.runtime->Root(), {540, 960}));
    }
}
BENCHMARK(BM_RaycastTopmost)->Unit(benchmark::kMicrosecond);

}  // namespace
