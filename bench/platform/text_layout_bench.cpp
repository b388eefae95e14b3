// The text layout on the window's shaping (HarfBuzz runs, UAX #14 breaks, FriBidi levels):
// a frame in which nothing changed, where every text of a scene of 420 in six scripts answers
// from its cached layout (budget: 100 us for the scene); one paragraph shaped and laid out
// from scratch per script, which is what a text change or a language switch costs; and the
// same paragraph laid out again from its cached shaping, which is what a text in a scrolling
// list costs in a frame that moves it.
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/runtime.h"
#include "engine/time/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rich_text.h"
#include "engine/ui/ui_services.h"
#include "platform/desktop/font_set.h"
#include "platform/desktop/font_text_measurer.h"

namespace {

using namespace Engine;
using Larkspur::Platform::Desktop::FontSet;
using Larkspur::Platform::Desktop::FontTextMeasurer;

// Description-sized paragraphs, with markup as the app writes it.
const std::array<std::string, 6> Paragraphs = {
    "Adds <b>forty</b> new blocks to build with, from polished stone to glowing glass. Works "
    "with game version 1.20 and later; see <link=\"help\">help</link> for the install steps.",
    "Добавляет <b>сорок</b> новых блоков для строительства: от полированного камня до "
    "светящегося стекла. Работает с версией игры 1.20 и новее.",
    "يضيف <b>أربعين</b> كتلة جديدة للبناء، من الحجر المصقول إلى الزجاج المتوهج. يعمل مع "
    "إصدار اللعبة 1.20 وما بعده؛ راجع المساعدة لخطوات التثبيت.",
    "磨かれた石から光るガラスまで、<b>40</b>種類の新しいブロックを追加します。ゲームの"
    "バージョン1.20以降で動作します。",
    "광택 나는 돌부터 빛나는 유리까지 건축용 새 블록 <b>40</b>개를 추가합니다. 게임 버전 "
    "1.20 이상에서 작동합니다.",
    "पॉलिश किए गए पत्थर से लेकर चमकते काँच तक, बनाने के लिए <b>चालीस</b> नए ब्लॉक जोड़ता "
    "है। गेम संस्करण 1.20 और उसके बाद के साथ काम करता है।",
};

struct Scene {
    Log log;
    FontSet fonts{&log};
    FontTextMeasurer measurer{fonts};
    VirtualClock clock;
    std::unique_ptr<Runtime> runtime;
    std::vector<RichText*> texts;

    Scene() : runtime(std::make_unique<Runtime>(clock)) {
        log.SetEchoToStderr(false);
        runtime->GetLog().SetEchoToStderr(false);
        runtime->Services().BindInstance<TextMeasurer>(measurer);
        InstallUiServices(*runtime);
        SceneObject& root = runtime->Root().CreateChild("Canvas");
        root.AddComponent<Canvas>();
        root.AddComponent<RectTransform>();
        for (int i = 0; i < 420; ++i) {
            SceneObject& item = root.CreateChild("Text" + std::to_string(i));
            auto& rect = item.AddComponent<RectTransform>();
            rect.SetAnchorMin({0, 0});
            rect.SetAnchorMax({0, 0});
            rect.SetSizeDelta({900, 400});
            auto& text = item.AddComponent<RichText>();
            text.SetFontSize(40);
            text.SetText(Paragraphs[static_cast<std::size_t>(i) % Paragraphs.size()]);
            texts.push_back(&text);
        }
        runtime->StartScene();
    }

    float LayOutAll() {
        float sum = 0;
        for (RichText* text : texts) {
            sum += text->Layout().height;
        }
        return sum;
    }
};

void BM_ShapedTextLayoutCached(benchmark::State& state) {
    Scene scene;
    scene.LayOutAll();
    for (auto _ : state) {
        benchmark::DoNotOptimize(scene.LayOutAll());
    }
    state.counters["texts"] = static_cast<double>(scene.texts.size());
}
BENCHMARK(BM_ShapedTextLayoutCached)->Unit(benchmark::kMicrosecond);

// The paragraph of the script a paragraph bench runs for, parsed, with the fonts to shape it.
struct Paragraph {
    Log log;
    FontSet fonts{&log};
    const FontTextMeasurer measurer{fonts};
    const RichTextMarkup markup;

    explicit Paragraph(const benchmark::State& state)
        : markup(ParseRichText(Paragraphs[static_cast<std::size_t>(state.range(0))], 40, {})) {
        log.SetEchoToStderr(false);
    }
};

void BM_ShapedParagraphFromScratch(benchmark::State& state) {
    const Paragraph paragraph(state);
    const FontTextMeasurer& measurer = paragraph.measurer;
    const RichTextMarkup& markup = paragraph.markup;
    (void)measurer.Shape(markup, {});  // the faces open once, at the first text that needs them
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            LayOutText(markup, measurer, 40, Rect{0, 0, 900, 400}, true, TextAlignment::TopLeft));
    }
}
BENCHMARK(BM_ShapedParagraphFromScratch)
    ->ArgName("script")
    ->DenseRange(0, static_cast<int>(Paragraphs.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_ShapedParagraphMoved(benchmark::State& state) {
    const Paragraph paragraph(state);
    const FontTextMeasurer& measurer = paragraph.measurer;
    const RichTextMarkup& markup = paragraph.markup;
    const ShapedText shaped = measurer.Shape(markup, {});
    float y = 0;
    for (auto _ : state) {
        y = y > 1000 ? 0 : y + 1;
        benchmark::DoNotOptimize(LayOutText(markup, shaped, measurer, 40, Rect{0, y, 900, 400},
                                            true, TextAlignment::TopLeft));
    }
}
BENCHMARK(BM_ShapedParagraphMoved)
    ->ArgName("script")
    ->DenseRange(0, static_cast<int>(Paragraphs.size()) - 1)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
