// Any input ends in a built scene or a SceneLoadError; anything else escaping, a crash or a
// hang is a bug. The assets folder holds a small catalogue so templates are exercised.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "engine/assets/asset_store.h"
#include "engine/core/listener_list.h"
#include "engine/loading/scene_loader.h"
#include "engine/runtime/runtime.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/reflect.h"

namespace {

class Probe : public Engine::Component {
public:
    bool flag = false;
    int count = 0;
    float ratio = 0;
    std::string label;
    Engine::Vector2 size;
    Engine::Color tint;
    std::vector<std::string> keys;
    std::vector<float> weights;
    Engine::SceneObject* target = nullptr;
    std::vector<Engine::SceneObject*> targets;
    Probe* peer = nullptr;
    std::vector<Probe*> peers;
    Engine::ListenerList<> onPress;

    void Reflect(Engine::Reflector& r) override {
        r.Field("flag", flag);
        r.Field("count", count);
        r.Field("ratio", ratio);
        r.Field("label", label);
        r.Field("size", size);
        r.Field("tint", tint);
        r.Field("keys", keys);
        r.Field("weights", weights);
        r.Field("target", target);
        r.Field("targets", targets);
        r.Field("peer", peer);
        r.Field("peers", peers);
        r.Listeners("onPress", onPress);
        r.Op("Ping", std::function<void()>([] {}));
        r.Op("Set", std::function<void(int)>([this](int v) { count = v; }));
    }
};

// A fresh folder of this process's own (mkdtemp), removed when the fuzzer exits: a fixed
// name under /tmp could be planted by another user, or be shared by two fuzzers at once.
class AssetsFolderOfOurOwn {
public:
    AssetsFolderOfOurOwn() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "larkspur-scene-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        path = pattern;
        std::ofstream(path / "catalogue.json")
            << R"({"data": [{"fileName": "a_A.x", "titleKey": "t0"}, {"fileName": "b_B.x", "titleKey": "t1"}]})";
    }
    ~AssetsFolderOfOurOwn() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    AssetsFolderOfOurOwn(const AssetsFolderOfOurOwn&) = delete;
    AssetsFolderOfOurOwn& operator=(const AssetsFolderOfOurOwn&) = delete;

    std::filesystem::path path;
};

const std::filesystem::path& AssetsFolder() {
    static const AssetsFolderOfOurOwn folder;
    return folder.path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Engine::VirtualClock clock;
    Engine::Runtime runtime(clock);
    runtime.GetLog().SetEchoToStderr(false);
    Engine::ComponentRegistry registry;
    registry.Register<Probe>("Probe");
    Engine::AssetStore assets(AssetsFolder());
    Engine::SceneLoader loader(runtime, registry, assets);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        loader.BuildText("scene.json", text);
    } catch (const Engine::SceneLoadError&) {
        if (runtime.Root().ChildCount() != 0) {
            __builtin_trap();  // a failed load must leave nothing behind
        }
    }
    return 0;
}
