#include "engine/loading/deferred_instances.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/sprite.h"
#include "engine/injection/container.h"
#include "engine/loading/scene_loader.h"
#include "engine/loading/template_lists.h"
#include "engine/register_engine_components.h"
#include "engine/scene/installer.h"
#include "engine/scene/reflect.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/scene_assets.h"
#include "tests/support/temp_folder.h"

namespace Engine::SceneLoading {
namespace {

// References of every kind, and a log line for each step it runs, with the frame.
class Part : public Component {
public:
    int id = -1;
    std::string label;
    Sprite* picture = nullptr;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    Part* peer = nullptr;
    std::vector<Part*> peers;
    ListenerList<> onPress;
    std::vector<std::string> calls;

    void Reflect(Reflector& r) override {
        Component::Reflect(r);
        r.Field("id", id);
        r.Field("label", label);
        r.Field("picture", picture);
        r.Field("target", target);
        r.Field("targets", targets);
        r.Field("peer", peer);
        r.Field("peers", peers);
        r.Listeners("onPress", onPress);
        r.Op("Ping", std::function<void()>([this] { calls.push_back("Ping"); }));
    }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }

private:
    void Write(const std::string& step) {
        GetRuntime().GetLog().Info(step + " " + Object().Path() + " @" +
                                   std::to_string(GetRuntime().GetTime().FrameCount()));
    }
};

class Binds : public Installer {
public:
    void InstallBindings(Container&) override {}
};

// Needs a service nobody binds.
struct Missing {};
class Needy : public Component {
public:
    void Inject(Container& container) override { (void)container.Resolve<Missing>(); }
};

// A scene loaded into a runtime of its own, so that two loads of one text can be compared.
struct Loaded {
    explicit Loaded(const std::filesystem::path& folder) : runtime(clock), assets(folder) {
        runtime.GetLog().SetEchoToStderr(false);
        RegisterEngineComponents(registry);
        registry.Register<Part>("Part");
        registry.Register<Binds>("Binds");
        registry.Register<Needy>("Needy");
    }

    void Load(const std::string& text) {
        SceneLoader(runtime, registry, assets).LoadText("scene.json", text);
    }

    // Every object in scene order with its components, their references as paths and what
    // their authored listeners do, after pressing every Part's listeners once.
    std::string Describe() {
        std::vector<Part*> parts = runtime.Root().GetComponentsInChildren<Part>(true);
        for (Part* part : parts) {
            part->onPress.Invoke();
        }
        std::string text;
        Walk(runtime.Root(), text);
        return text;
    }

    VirtualClock clock;
    Runtime runtime;
    LogCapture capture{runtime.GetLog()};
    ComponentRegistry registry;
    AssetStore assets;

private:
    static std::string PathOf(const SceneObject* o) { return o == nullptr ? "null" : o->Path(); }

    static void Walk(const SceneObject& object, std::string& text) {
        text += object.Path() + (object.ActiveSelf() ? "" : " (inactive)") + "\n";
        for (const auto& c : object.Components()) {
            text += "  " + ReadableTypeName(typeid(*c)) + (c->Enabled() ? "" : " (disabled)") +
                    (c->IsActiveAndEnabled() ? " live" : "");
            if (const auto* part = dynamic_cast<const Part*>(c.get())) {
                text += " id=" + std::to_string(part->id) + " label=" + part->label +
                        " target=" + PathOf(part->target) + " targets=";
                for (const SceneObject* o : part->targets) {
                    text += PathOf(o) + ",";
                }
                text += " peer=" + PathOf(part->peer == nullptr ? nullptr : &part->peer->Object()) +
                        " peers=";
                for (const Part* p : part->peers) {
                    text += PathOf(p == nullptr ? nullptr : &p->Object()) + ",";
                }
                text += " calls=" + std::to_string(part->calls.size());
            }
            text += "\n";
        }
        for (const auto& child : object.Children()) {
            Walk(*child, text);
        }
    }
};

class DeferredInstancesTest : public ::testing::Test {
protected:
    DeferredInstancesTest() {
        Testing::TempFolder::Write(folder / "art/a.png", Testing::PngHeader(4, 4));
        Testing::TempFolder::Write(folder / "art/b.png", Testing::PngHeader(4, 4));
        std::string entries;
        for (int i = 0; i < 40; ++i) {
            entries += std::string(i == 0 ? "" : ",") + R"({"title": "t)" + std::to_string(i) +
                       R"(", "picture": "art/)" + (i % 2 == 0 ? "a" : "b") + R"(.png"})";
        }
        Testing::TempFolder::Write(folder / "many.json", "{\"data\": [" + entries + "]}");
        Testing::TempFolder::Write(folder / "three.json", R"({"data": [
            {"title": "t0", "picture": "art/a.png"}, {"title": "t1", "picture": "art/b.png"},
            {"title": "t2", "picture": "art/a.png"}]})");
        Testing::TempFolder::Write(folder / "uneven.json",
                                   R"({"data": [{"title": "a"}, {"title": "b"}, {}]})");
        Testing::TempFolder::Write(folder / "gaps.json", R"({"data": [
            {"picture": "art/a.png"}, {"picture": "art/b.png"}, {"picture": "art/gone.png"}]})");
    }

    // The scene text with DEFERRED in each template replaced by the flag.
    static std::string With(std::string text, bool deferred) {
        const std::string mark = "DEFERRED";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), deferred ? "\"deferred\": true" : "\"deferred\": false");
        }
        return text;
    }

    std::unique_ptr<Loaded> Load(const std::string& text) {
        auto loaded = std::make_unique<Loaded>(folder.Path());
        loaded->Load(text);
        return loaded;
    }

    Testing::TempFolder folder;
};

struct Fixture {
    const char* name;
    std::string text;
};

void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.name;
}

class DeferredMatchesEager : public DeferredInstancesTest,
                             public ::testing::WithParamInterface<Fixture> {};

TEST_P(DeferredMatchesEager, OnceCompletedOrBuiltFrameByFrame) {
    const std::string eager = Load(With(GetParam().text, false))->Describe();

    auto forced = Load(With(GetParam().text, true));
    EXPECT_TRUE(forced->runtime.HasPendingBuilds());
    forced->runtime.CompletePendingBuilds();
    EXPECT_FALSE(forced->runtime.HasPendingBuilds());
    EXPECT_EQ(forced->Describe(), eager);

    auto stepped = Load(With(GetParam().text, true));
    for (int frame = 0; frame < 10 && stepped->runtime.HasPendingBuilds(); ++frame) {
        stepped->runtime.RunFrame();
    }
    EXPECT_FALSE(stepped->runtime.HasPendingBuilds());
    // Frames ran here, so pages started; the tree and its references are what count.
    EXPECT_EQ(stepped->Describe(), Load(With(GetParam().text, false))->Describe());
}

INSTANTIATE_TEST_SUITE_P(
    Table, DeferredMatchesEager,
    ::testing::Values(Fixture{"InactiveObjectsNestedChildrenAndSiblingsAround", R"({"objects": [
          {"name": "List", "children": [
            {"name": "Header", "components": [{"type": "Part"}]},
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "Item{index}", "components": [
                 {"type": "Part", "fields": {"id": "{index}", "label": "{title}",
                  "picture": "{picture}", "target": "Body/Deep"}},
                 {"type": "Part", "enabled": false}],
               "children": [
                 {"name": "Body", "children": [{"name": "Deep", "components": [{"type": "Part"}]}]},
                 {"name": "Off", "active": false, "components": [{"type": "Part"}]}]}}},
            {"name": "Footer", "components": [{"type": "Part"}]}]}]})"},
                      Fixture{"ReferencesBetweenInstances", R"({"objects": [
          {"name": "List", "children": [
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "Item{index}", "components": [{"type": "Part", "fields": {
                 "target": "../Item2/Icon", "peer": "/List/Item1", "peers": ["../*"],
                 "onPress": [{"target": "../Item0", "operation": "Ping"}]}}],
               "children": [{"name": "Icon"}]}}}]}]})"},
                      Fixture{"ReferencesFromOutsideByWildcardPathAndListener", R"({"objects": [
          {"name": "Owner", "components": [{"type": "Part", "fields": {
             "targets": ["/Header", "/List/*", "/Header"], "peers": ["/List/*"],
             "peer": "/List/Item2", "target": "/List/Item1/Icon",
             "onPress": [{"target": "/Header", "operation": "Ping"},
                         {"target": "/List/Item1", "operation": "Ping"}]}}]},
          {"name": "Header", "components": [{"type": "Part"}]},
          {"name": "List", "children": [
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "Item{index}", "components": [{"type": "Part"}],
               "children": [{"name": "Icon"}]}}}]}]})"},
                      Fixture{"TwoTemplatesInOneParentAmongObjects", R"({"objects": [
          {"name": "Owner", "components": [{"type": "Part", "fields": {"targets": ["/List/*"]}}]},
          {"name": "List", "children": [
            {"name": "A"},
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "X{index}", "components": [{"type": "Part"}]}}},
            {"name": "B"},
            {"template": {"source": "many.json", "list": "data", DEFERRED, "object":
              {"name": "Y{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}},
            {"name": "C"}]}]})"}),
    [](const ::testing::TestParamInfo<Fixture>& param) { return std::string(param.param.name); });

TEST_F(DeferredInstancesTest, InstancesAreBuiltAFewPerFrameFromTheSecondAndStartInThatFrame) {
    auto loaded = Load(R"({"objects": [
      {"name": "Core", "components": [{"type": "Part"}]},
      {"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}],
           "children": [{"name": "Off", "active": false, "components": [{"type": "Part"}]}]}}}]}]})");
    Runtime& runtime = loaded->runtime;
    SceneObject& list = *runtime.Root().Find("List");
    // The load built and started the rest; no instance, not even the one built to check them.
    EXPECT_EQ(list.ChildCount(), 0u);
    EXPECT_EQ(runtime.NextDueIn(), 0);
    runtime.RunFrame();
    EXPECT_EQ(list.ChildCount(), 0u);

    const std::size_t perFrame = Runtime::PendingBuildsPerFrame;
    const std::size_t total = 40;
    for (std::int64_t frame = 2; list.ChildCount() < total; ++frame) {
        loaded->capture.Clear();
        runtime.RunFrame();
        const std::size_t built = std::min(total, perFrame * static_cast<std::size_t>(frame - 1));
        ASSERT_EQ(list.ChildCount(), built) << "frame " << frame;
        std::vector<std::string> expected;
        const std::size_t first = perFrame * static_cast<std::size_t>(frame - 2);
        const std::string at = " @" + std::to_string(frame);
        for (std::size_t i = first; i < built; ++i) {
            expected.push_back("Awake /List/Item" + std::to_string(i) + at);
            expected.push_back("OnEnable /List/Item" + std::to_string(i) + at);
        }
        for (std::size_t i = first; i < built; ++i) {
            expected.push_back("Start /List/Item" + std::to_string(i) + at);
        }
        std::vector<std::string> lines;
        for (const auto& line : loaded->capture.Lines()) {
            lines.push_back(line.text);
        }
        EXPECT_EQ(lines, expected) << "frame " << frame;
    }
    EXPECT_FALSE(runtime.HasPendingBuilds());
    EXPECT_EQ(list.Child(7).Name(), "Item7");
}

TEST_F(DeferredInstancesTest, DestroyingAParentWhilePendingBuildsNothingIntoIt) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"targets": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]},
      {"name": "Other", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]})");
    Runtime& runtime = loaded->runtime;
    runtime.RunFrames(2);
    ASSERT_EQ(runtime.Root().Find("List")->ChildCount(), Runtime::PendingBuildsPerFrame);
    runtime.Root().Find("List")->Destroy();
    // The component waiting for the list goes too; nothing may reach it any more.
    runtime.Root().Find("Owner")->Destroy();
    runtime.RunFrames(4);
    EXPECT_EQ(runtime.Root().Find("List"), nullptr);
    EXPECT_EQ(runtime.Root().Find("Other")->ChildCount(), 3u);
    EXPECT_FALSE(runtime.HasPendingBuilds());
}

TEST_F(DeferredInstancesTest, AReferenceTheChangedSceneNoLongerResolvesIsLoggedAndLeftEmpty) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"targets": ["/List/*"],
         "peer": "/List/Item1"}}]},
      {"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]})");
    Runtime& runtime = loaded->runtime;
    runtime.Root().Find("List")->SetName("Renamed");
    runtime.RunFrames(2);
    EXPECT_FALSE(runtime.HasPendingBuilds());
    EXPECT_EQ(runtime.Root().Find("Renamed")->ChildCount(), 3u);
    const Part& owner = *runtime.Root().Find("Owner")->GetComponent<Part>();
    EXPECT_TRUE(owner.targets.empty());
    EXPECT_EQ(owner.peer, nullptr);
    EXPECT_TRUE(loaded->capture.Contains(LogLevel::Error, "path \"/List\" names no object"));
    EXPECT_TRUE(loaded->capture.Contains(LogLevel::Error, "path \"/List/Item1\" names no object"));
}

TEST_F(DeferredInstancesTest, ARuntimeGoingAwayWithBuildsPendingFreesThem) {
    auto loaded = Load(R"({"objects": [{"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]})");
    loaded->runtime.RunFrames(2);
    EXPECT_TRUE(loaded->runtime.HasPendingBuilds());
    loaded.reset();  // the sanitizers' builds check that nothing leaks or is touched after
}

struct Broken {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

std::string Deferred(const std::string& object, const std::string& before = "") {
    return R"({"objects": [)" + before +
           R"({"name": "List", "children": [{"template": {"source": "three.json", "list": "data", "deferred": true, "object": )" +
           object + "}}]}]}";
}

class DeferredFaults : public DeferredInstancesTest,
                       public ::testing::WithParamInterface<Broken> {};

TEST_P(DeferredFaults, StopTheLoadBeforeAnythingRan) {
    Loaded loaded(folder.Path());
    std::string error;
    try {
        loaded.Load(GetParam().text);
    } catch (const SceneLoadError& e) {
        error = e.what();
    }
    ASSERT_NE(error, "") << "accepted";
    EXPECT_EQ(error.rfind("scene.json", 0), 0u) << error;
    for (const std::string& part : GetParam().parts) {
        EXPECT_NE(error.find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << error;
    }
    EXPECT_FALSE(loaded.runtime.HasPendingBuilds());
    for (const auto& line : loaded.capture.Lines()) {
        EXPECT_EQ(line.text.find("Awake"), std::string::npos) << line.text;
    }
}

const std::string T = "$.objects[0].children[0].template";

INSTANTIATE_TEST_SUITE_P(
    Table, DeferredFaults,
    ::testing::Values(
        Broken{
            "MissingParameterInALaterEntry",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"label": "{title}{index1}{subtitle}"}}]})"),
            {T + ".object.components[0].fields.label", "\"subtitle\" is missing",
             "entry 0 of three.json"}},
        Broken{
            "ParameterMissingInALaterEntryOnly",
            R"({"objects": [{"name": "List", "children": [{"template": {"source": "uneven.json", "list": "data", "deferred": true, "object": {"name": "I{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]}]})",
            {T + ".object.components[0].fields.label", "\"title\" is missing",
             "entry 2 of uneven.json"}},
        Broken{
            "NameParameterMissingInALaterEntryOnly",
            R"({"objects": [{"name": "List", "children": [{"template": {"source": "uneven.json", "list": "data", "deferred": true, "object": {"name": "I{title}"}}}]}]})",
            {T + ".object.name", "\"title\" is missing", "entry 2 of uneven.json"}},
        Broken{"UnknownComponent",
               Deferred(R"({"name": "I{index}", "components": [{"type": "Prat"}]})"),
               {"unknown component type \"Prat\""}},
        Broken{
            "BadField",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"id": "x"}}]})"),
            {T + ".object.components[0].fields.id", "expected an integer"}},
        Broken{
            "BadParameterValueInALaterEntry",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"picture": "art/{title}.png"}}]})"),
            {"art/t0.png: no such asset file", "entry 0 of three.json"}},
        Broken{
            "MissingAssetOfOneEntry",
            R"({"objects": [{"name": "List", "children": [{"template": {"source": "gaps.json", "list": "data", "deferred": true, "object": {"name": "I{index}", "components": [{"type": "Part", "fields": {"picture": "{picture}"}}]}}}]}]})",
            {"art/gone.png: no such asset file", "entry 2 of gaps.json"}},
        Broken{
            "UnresolvablePathInside",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"target": "Nope"}}]})"),
            {"path \"Nope\" names no object (from /List/I0)"}},
        Broken{
            "PathFromOutsideIntoAPendingInstance",
            Deferred(
                R"({"name": "I{index}", "children": [{"name": "Icon"}]})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"target": "/List/I2/Nope"}}]}, )"),
            {"$.objects[0].components[0].fields.target", "path \"/List/I2/Nope\" names no object"}},
        Broken{
            "WrongTypeThroughAWildcard",
            Deferred(
                R"({"name": "I{index}"})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"peers": ["/List/*"]}}]}, )"),
            {"no Part on /List/I0"}},
        Broken{
            "ParameterInAReference",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"target": "../I{index}"}}]})"),
            {T + ".object.components[0].fields.target", "holds parameters only in"}},
        Broken{"ParameterInAChildName",
               Deferred(R"({"name": "I{index}", "children": [{"name": "C{index}"}]})"),
               {T + ".object.children[0].name", "holds parameters only in"}},
        Broken{"DuplicateNames",
               Deferred(R"({"name": "Item"})"),
               {"duplicate object path \"/List/Item\"", "entry 1 of three.json"}},
        Broken{"AnInstallerInside",
               Deferred(R"({"name": "I{index}", "components": [{"type": "Binds"}]})"),
               {T, "cannot hold an Installer"}},
        Broken{"AMissingBinding",
               Deferred(R"({"name": "I{index}", "components": [{"type": "Needy"}]})"),
               {"the scene cannot start"}}),
    [](const ::testing::TestParamInfo<Broken>& param) { return std::string(param.param.name); });

// Entries appended while the app runs: one instance per template made from that list, after
// the pending ones, and none for a list no template reads.
TEST_F(DeferredInstancesTest, AnAppendedEntryIsBuiltAfterThePendingInstancesOfItsTemplate) {
    Testing::TempFolder::Write(folder / "flat.json", R"([{"title": "f0"}])");
    auto loaded = Load(R"({"objects": [
      {"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]},
      {"name": "Flat", "children": [
        {"template": {"source": "flat.json", "object":
          {"name": "F{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]}]})");
    auto& lists = loaded->runtime.Services().Resolve<TemplateLists>();
    const Json::Value entry = Json::Parse(R"({"title": "new", "picture": "art/a.png"})");

    const std::vector<SceneObject*> listed = lists.Append("three.json", "data", entry, 7);
    ASSERT_EQ(listed.size(), 1u);
    const SceneObject& list = *loaded->runtime.Root().Find("List");
    ASSERT_EQ(list.ChildCount(), 4u);
    EXPECT_EQ(list.Children().back().get(), listed[0]);
    EXPECT_EQ(listed[0]->Path(), "/List/Item7");
    EXPECT_EQ(listed[0]->GetComponent<Part>()->label, "new");

    // A template whose source is the list itself is reached with no list name.
    const std::vector<SceneObject*> flat = lists.Append("flat.json", "", entry, 1);
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0]->Path(), "/Flat/F1");

    EXPECT_TRUE(lists.Append("three.json", "other", entry, 8).empty());
    EXPECT_TRUE(lists.Append("flat.json", "data", entry, 8).empty());
    EXPECT_FALSE(loaded->capture.Contains(LogLevel::Error, ""));
}

TEST_F(DeferredInstancesTest, AnAppendedEntryThatCannotBeBuiltIsLeftOutWithOneError) {
    auto loaded = Load(R"({"objects": [{"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "object":
          {"name": "Item{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]}]})");
    auto& lists = loaded->runtime.Services().Resolve<TemplateLists>();
    loaded->capture.Clear();

    const struct {
        const char* entry;
        std::size_t index;
        const char* error;
    } cases[] = {
        {R"({"picture": "art/a.png"})", 5, "title"},
        {R"({"title": "again"})", 1, "duplicate object path \"/List/Item1\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_TRUE(lists.Append("three.json", "data", Json::Parse(c.entry), c.index).empty());
        EXPECT_EQ(loaded->capture.Lines().size(), 1u);
        EXPECT_TRUE(loaded->capture.Contains(LogLevel::Error, c.error));
        loaded->capture.Clear();
    }
    EXPECT_EQ(loaded->runtime.Root().Find("List")->ChildCount(), 3u);
}

}  // namespace
}  // namespace Engine::SceneLoading
