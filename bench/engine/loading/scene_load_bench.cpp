// Loading a scene of 500 objects and 1,500 components, references resolved and components
// built (the whole checked, all-or-nothing load; the start that follows is not included).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/loading/scene_loader.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/reflect.h"

namespace {

// Generates one JSON scene text in memory and times two things on it: the whole build through
// SceneLoader, and Json::Parse alone. MakeScene writes the text, and its type, field and operation
// names must match what Panel's Reflect declares and what the registry is given. The fields cover
// plain values, a list, references to objects and components, and listeners, so a load exercises
// each of these kinds.
class Panel : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Engine::Vector2 size;
    Engine::Color tint;
    std::vector<std::string> keys;
    Engine::SceneObject* target = nullptr;
    Panel* peer = nullptr;
    std::vector<Panel*> peers;
    Engine::ListenerList<> onPress;

    void Reflect(Engine::Reflector& r) override {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("ratio", ratio);
        r.Field("label", label);
        r.Field("size", size);
        r.Field("tint", tint);
        r.Field("keys", keys);
        r.Field("target", target);
        r.Field("peer", peer);
        r.Field("peers", peers);
        r.Listeners("onPress", onPress);
        // Does nothing when called; it gives the "onPress" entries in the scene text an operation
        // of that name to refer to.
        r.Op("Ping", std::function<void()>([] {}));
    }
};

// 50 screens of 10 objects (a screen and 9 children), 3 components each.
std::string MakeScene() {
    std::string s = R"({"objects": [)";
    for (int screen = 0; screen < 50; ++screen) {
        const std::string name = "Screen" + std::to_string(screen);
        if (screen > 0) {
            s += ",";
        }
        // Even-numbered screens are written active and odd ones inactive, so 25 of the 50 start
        // switched off.
        s += R"({"name": ")" + name + R"(", "active": )" + (screen % 2 ? "false" : "true") +
             R"(, "children": [)";
        for (int child = 0; child < 9; ++child) {
            if (child > 0) {
                s += ",";
            }
            s += R"({"name": "Item)" + std::to_string(child) + R"(", "components": [)";
            for (int c = 0; c < 3; ++c) {
                if (c > 0) {
                    s += ",";
                }
                // References are written in several forms: relative paths, absolute paths and an
                // object with a type. In Screen7, for example, the first peer is "/Screen7/Item1".
                // The line breaks inside the raw strings fall between JSON tokens, where
                // whitespace is allowed.
                s +=
                    R"({"type": "Panel", "fields": {"flag": true, "count": )" + std::to_string(c) +
                    R"(, "ratio": 0.5, "label": "label text", "size": [100, 40], "tint": "#FFFFFF80",
                     "keys": ["a", "b"], "target": "..", "peer": "../Item0",
                     "peers": ["/)" +
                    name + R"(/Item1", {"object": ".", "type": "Panel"}],
                     "onPress": [{"target": "/)" +
                    name + R"(", "operation": "Ping"}]}})";
            }
            s += "]}";
        }
        // A screen's own three panels carry no fields, so 150 components are bare and the other
        // 1,350 (50 x 9 x 3) are filled in.
        s += R"(], "components": [{"type": "Panel"}, {"type": "Panel"}, {"type": "Panel"}]})";
    }
    return s + "]}";
}

void BM_SceneLoad500Objects1500Components(benchmark::State& state) {
    const std::string text = MakeScene();
    Engine::ComponentRegistry registry;
    registry.Register<Panel>("Panel");
    Engine::AssetStore assets(std::filesystem::temp_directory_path());
    for (auto _ : state) {
        // Each iteration needs a fresh runtime, as a build adds its objects to the one it is
        // given. Making it, and destroying the loaded scene below, happen with the timer paused.
        state.PauseTiming();
        Engine::VirtualClock clock;
        auto runtime = std::make_unique<Engine::Runtime>(clock);
        Engine::SceneLoader loader(*runtime, registry, assets);
        state.ResumeTiming();
        loader.BuildText("bench.json", text);
        benchmark::DoNotOptimize(runtime->Root().ChildCount());
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SceneLoad500Objects1500Components)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The JSON part of the load alone, to see where the time goes.
void BM_SceneJsonParse(benchmark::State& state) {
    const std::string text = MakeScene();
    for (auto _ : state) {
        // The parsed value is a temporary, so freeing it is part of the measured time.
        benchmark::DoNotOptimize(Engine::Json::Parse(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_SceneJsonParse)->Unit(benchmark::kMillisecond);

}  // namespace
