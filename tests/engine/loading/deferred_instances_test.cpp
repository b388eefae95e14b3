/*
 * Checks scene templates whose instances are built on request, largely by comparison with what an
 * ordinary load makes. The scenes are JSON texts that refer to list files in a temporary folder,
 * and each one is loaded into a Loaded with its own clock, runtime, registry and log capture.
 * Tests then ask for instances by index through an InstanceList or by name through
 * BuildPendingChild, and look at the objects, references and log lines that result. Further tests
 * feed the loader faulty scenes, which must fail before a component wakes, and append entries to
 * lists after the load.
 */
#include "engine/loading/deferred_instances.h"

#include <gtest/gtest.h>

#include <algorithm>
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
#include "engine/scene/template_instances.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/scene_assets.h"
#include "tests/support/temp_folder.h"

namespace Engine::SceneLoading {
namespace {

// References of every kind, and a log line for each step it runs, with the frame.
class Part : public Component {
public:
    // Entry indices start at 0, so -1 shows that the scene text set no id.
    int id = -1;
    std::string label;
    Sprite* picture = nullptr;
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    // Refers to a component, so a path given here must lead to an object that carries a Part, not
    // just to an object.
    Part* peer = nullptr;
    std::vector<Part*> peers;
    InstanceList<Part> parts;
    ListenerList<> onPress;
    // Grows by one entry per Ping, which lets Describe show how often authored listeners reached
    // this Part.
    std::vector<std::string> calls;

    // These names are the keys used under "fields" in the scene texts below, so renaming one here
    // breaks those texts.
    void Reflect(Reflector& r) override {
        Component::Reflect(r);
        r.Field("id", id);
        r.Field("label", label);
        r.Field("picture", picture);
        r.Field("target", target);
        r.Field("targets", targets);
        r.Field("peer", peer);
        r.Field("peers", peers);
        r.Field("parts", parts);
        r.Listeners("onPress", onPress);
        // Gives authored listeners an operation they can name. The lambda holds `this`, so it must
        // not be called after the Part is gone.
        r.Op("Ping", std::function<void()>([this] { calls.push_back("Ping"); }));
    }

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }

private:
    void Write(const std::string& step) {
        // Writes lines such as "Awake /List/Item7 @3": the step, the object's path and the frame.
        // The order test compares whole lines, so the format matters.
        GetRuntime().GetLog().Info(step + " " + Object().Path() + " @" +
                                   std::to_string(GetRuntime().GetTime().FrameCount()));
    }
};

// Binds nothing; being an Installer is enough to make a deferred template that holds it invalid.
class Binds : public Installer {
public:
    void InstallBindings(Container&) override {}
};

// Needs a service nobody binds.
struct Missing {};
class Needy : public Component {
public:
    // Throws an InjectionError when the service is missing, which has to surface as a failed load
    // and not when an instance is first asked for.
    void Inject(Container& container) override { (void)container.Resolve<Missing>(); }
};

// A scene loaded into a runtime of its own, so that two loads of one text can be compared.
struct Loaded {
    // The clock must be declared before the runtime that is built from it. The component types are
    // registered here because the loader looks them up by the names in the scene text.
    explicit Loaded(const std::filesystem::path& folder) : runtime(clock), assets(folder) {
        // The lines still reach the capture; this stops only the echo, which would print the
        // errors that the fault tests expect.
        runtime.GetLog().SetEchoToStderr(false);
        RegisterEngineComponents(registry);
        registry.Register<Part>("Part");
        registry.Register<Binds>("Binds");
        registry.Register<Needy>("Needy");
    }

    // The loader is a temporary that is gone once the text is loaded, so instances built later
    // cannot rely on it. A faulty text leaves here as a SceneLoadError whose message starts with
    // the file name given.
    void Load(const std::string& text) {
        SceneLoader(runtime, registry, assets).LoadText("scene.json", text);
    }

    // Every object in scene order with its components, their references as paths and what
    // their authored listeners do, after pressing every Part's listeners once.
    std::string Describe() {
        // The argument true takes in Parts on inactive objects as well, so their listeners are
        // pressed too.
        std::vector<Part*> parts = runtime.Root().GetComponentsInChildren<Part>(true);
        // All presses come before the walk, because a press can add a call to a Part that the walk
        // reaches earlier, such as the one on the header.
        for (Part* part : parts) {
            part->onPress.Invoke();
        }
        std::string text;
        Walk(runtime.Root(), text);
        return text;
    }

    VirtualClock clock;
    Runtime runtime;
    // Declared after the runtime because it attaches to that runtime's log; it is also destroyed
    // before it.
    LogCapture capture{runtime.GetLog()};
    ComponentRegistry registry;
    AssetStore assets;

private:
    static std::string PathOf(const SceneObject* o) { return o == nullptr ? "null" : o->Path(); }

    // Writes a parent before its children and siblings in order, so an instance put in the wrong
    // place changes the text just as a wrong reference does.
    static void Walk(const SceneObject& object, std::string& text) {
        text += object.Path() + (object.ActiveSelf() ? "" : " (inactive)") + "\n";
        for (const auto& c : object.Components()) {
            text += "  " + ReadableTypeName(typeid(*c)) + (c->Enabled() ? "" : " (disabled)") +
                    (c->IsActiveAndEnabled() ? " live" : "");
            // For a component that is not a Part the cast yields null, and its line ends after the
            // type and state.
            if (const auto* part = dynamic_cast<const Part*>(c.get())) {
                text += " id=" + std::to_string(part->id) + " label=" + part->label +
                        " target=" + PathOf(part->target) + " targets=";
                for (const SceneObject* o : part->targets) {
                    text += PathOf(o) + ",";
                }
                // The peer is tested before Object() is called on it, so a missing peer is written
                // as "null" and not dereferenced.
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
        // The pictures have to exist, since a path to a missing asset is an error even for an
        // instance that nobody has asked for.
        Testing::TempFolder::Write(folder / "art/a.png", Testing::PngHeader(4, 4));
        Testing::TempFolder::Write(folder / "art/b.png", Testing::PngHeader(4, 4));
        std::string entries;
        for (int i = 0; i < 40; ++i) {
            // Entry 7 becomes title "t7" with "art/b.png": even entries take picture a and odd
            // ones b. The comma goes in front of every entry but the first.
            entries += std::string(i == 0 ? "" : ",") + R"({"title": "t)" + std::to_string(i) +
                       R"(", "picture": "art/)" + (i % 2 == 0 ? "a" : "b") + R"(.png"})";
        }
        Testing::TempFolder::Write(folder / "many.json", "{\"data\": [" + entries + "]}");
        Testing::TempFolder::Write(folder / "three.json", R"({"data": [
            {"title": "t0", "picture": "art/a.png"}, {"title": "t1", "picture": "art/b.png"},
            {"title": "t2", "picture": "art/a.png"}]})");
        // The last entry has no title, so a scene that uses {title} is sound for entries 0 and 1
        // and fails at 2.
        Testing::TempFolder::Write(folder / "uneven.json",
                                   R"({"data": [{"title": "a"}, {"title": "b"}, {}]})");
        // Both entries share a title and only the first has "sub", so entry 1 can fail in two ways
        // and the test can tell which check comes first.
        Testing::TempFolder::Write(folder / "twice.json",
                                   R"({"data": [{"title": "a", "sub": "x"}, {"title": "a"}]})");
        // The file art/gone.png is never written, so entry 2 names an asset that does not exist.
        Testing::TempFolder::Write(folder / "gaps.json", R"({"data": [
            {"picture": "art/a.png"}, {"picture": "art/b.png"}, {"picture": "art/gone.png"}]})");
    }

    // The scene text with DEFERRED in each template replaced by the flag.
    static std::string With(std::string text, bool deferred) {
        const std::string mark = "DEFERRED";
        // The replacement holds the word in lower case, which the search does not match, so each
        // pass removes one mark and the loop ends.
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark)) {
            text.replace(at, mark.size(), deferred ? "\"deferred\": true" : "\"deferred\": false");
        }
        return text;
    }

    // Held by pointer so that a test can end the runtime early with reset().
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

// GoogleTest finds this function by argument-dependent lookup. Without it the parameter would be
// printed as raw bytes instead of by name.
void PrintTo(const Fixture& f, std::ostream* os) {
    *os << f.name;
}

class DeferredMatchesEager : public DeferredInstancesTest,
                             public ::testing::WithParamInterface<Fixture> {};

// Built in any order, each instance is what the eager load makes of it, in the same place.
TEST_P(DeferredMatchesEager, OnceEveryInstanceIsAskedFor) {
    // The eager runtime is destroyed at the end of this statement and only its description stays,
    // so the two loads never exist side by side.
    const std::string eager = Load(With(GetParam().text, false))->Describe();

    auto deferred = Load(With(GetParam().text, true));
    Runtime& runtime = deferred->runtime;
    SceneObject& list = *runtime.Root().Find("List");
    EXPECT_EQ(list.ChildCount(), 0u);
    // The order 2, 0, 1 differs from the list order, so the final comparison fails if instances
    // are placed in the order of the requests.
    for (const char* name : {"Item2", "Item0", "Item1"}) {
        SceneObject* built = runtime.BuildPendingChild(list, name);
        ASSERT_NE(built, nullptr) << name;
        EXPECT_EQ(runtime.BuildPendingChild(list, name), built) << "built once";
    }
    // The list has entries 0 to 2, so this name belongs to no instance and the answer is null, not
    // an error.
    EXPECT_EQ(runtime.BuildPendingChild(list, "Item3"), nullptr);
    EXPECT_EQ(deferred->Describe(), eager);
}

// The first scene mixes inactive objects, a disabled component and a path to a nested child. The
// second has references that leave the instance, and listeners that ping both the header and the
// instance itself. With three instances, Describe must show 3 calls on the header and 1 on each
// item.
INSTANTIATE_TEST_SUITE_P(
    Table, DeferredMatchesEager,
    ::testing::Values(Fixture{"InactiveObjectsAndNestedChildren", R"({"objects": [
          {"name": "Header", "components": [{"type": "Part"}]},
          {"name": "List", "children": [
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "Item{index}", "components": [
                 {"type": "Part", "fields": {"id": "{index}", "label": "{title}",
                  "picture": "{picture}", "target": "Body/Deep"}},
                 {"type": "Part", "enabled": false}],
               "children": [
                 {"name": "Body", "children": [{"name": "Deep", "components": [{"type": "Part"}]}]},
                 {"name": "Off", "active": false, "components": [{"type": "Part"}]}]}}}]},
          {"name": "Footer", "components": [{"type": "Part"}]}]})"},
                      Fixture{"ReferencesInsideAnInstanceAndOut", R"({"objects": [
          {"name": "Header", "components": [{"type": "Part"}]},
          {"name": "List", "children": [
            {"template": {"source": "three.json", "list": "data", DEFERRED, "object":
              {"name": "Item{index}", "components": [{"type": "Part", "fields": {
                 "target": "Icon", "peer": "/Header", "peers": ["Icon/*"], "targets": [".."],
                 "onPress": [{"target": "/Header", "operation": "Ping"},
                             {"target": ".", "operation": "Ping"}]}}],
               "children": [{"name": "Icon", "children": [
                 {"name": "A", "components": [{"type": "Part"}]}]}]}}}]}]})"}),
    [](const ::testing::TestParamInfo<Fixture>& param) { return std::string(param.param.name); });

TEST_F(DeferredInstancesTest, AnInstanceIsBuiltWhenAskedForAmongTheBuiltOnesAndStartsNextFrame) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}],
           "children": [{"name": "Off", "active": false, "components": [{"type": "Part"}]}]}}}]}]})");
    Runtime& runtime = loaded->runtime;
    SceneObject& list = *runtime.Root().Find("List");
    // Requests go through a const list: building an instance does not count as changing the list.
    const InstanceList<Part>& parts = runtime.Root().Find("Owner")->GetComponent<Part>()->parts;
    // Not even the instance built to check the template is left, and nothing waits.
    EXPECT_EQ(list.ChildCount(), 0u);
    // Running frames must build nothing by itself. It also brings the frame count to 3, the number
    // seen in the log lines expected below.
    runtime.RunFrames(3);
    EXPECT_EQ(list.ChildCount(), 0u);
    // No due time means that unbuilt instances schedule no work of their own.
    EXPECT_EQ(runtime.NextDueIn(), std::nullopt);
    ASSERT_EQ(parts.size(), 40u);

    // Removes what the owner logged while starting, so the lines compared below belong to the
    // instances.
    loaded->capture.Clear();
    // The requests come in the order 7, 30, 2. The children must still stand as 2, 7, 30, in the
    // order of their entries.
    Part* seventh = parts.At(7);
    ASSERT_NE(seventh, nullptr);
    EXPECT_EQ(seventh->label, "t7");
    EXPECT_EQ(parts.At(7), seventh);
    EXPECT_EQ(parts.At(30)->label, "t30");
    EXPECT_EQ(parts.At(2)->label, "t2");
    std::vector<std::string> names;
    for (const auto& child : list.Children()) {
        names.push_back(child->Name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Item2", "Item7", "Item30"}));
    // Start is held back until this frame, while Awake and OnEnable have already run inside each
    // request.
    runtime.RunFrame();
    std::vector<std::string> lines;
    for (const auto& line : loaded->capture.Lines()) {
        lines.push_back(line.text);
    }
    // Both groups of lines follow the order of the requests: waking at frame 3, Start at frame 4.
    // The inactive child of each instance adds no line, since its Part is not woken.
    EXPECT_EQ(lines,
              (std::vector<std::string>{
                  "Awake /List/Item7 @3", "OnEnable /List/Item7 @3", "Awake /List/Item30 @3",
                  "OnEnable /List/Item30 @3", "Awake /List/Item2 @3", "OnEnable /List/Item2 @3",
                  "Start /List/Item7 @4", "Start /List/Item30 @4", "Start /List/Item2 @4"}));
    // With 40 entries the last valid index is 39. Going past the end throws, while a null result
    // stands for an instance that cannot be had.
    EXPECT_THROW((void)parts.At(40), std::out_of_range);
}

TEST_F(DeferredInstancesTest, EachBuiltInstanceIsAnnouncedBeforeTheAskerGetsIt) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]})");
    InstanceList<Part>& parts = loaded->runtime.Root().Find("Owner")->GetComponent<Part>()->parts;
    std::vector<std::string> announced;
    // Listens on the source behind the list, so a build by name is heard as well as one by index.
    // The flag in the text shows that the instance is already awake when it is announced.
    parts.instances->InstanceBuilt().AddListener([&](SceneObject& root) {
        announced.push_back(root.Path() + (root.GetComponent<Part>()->IsActiveAndEnabled()
                                               ? " awake"
                                               : " not awake"));
    });
    (void)parts.At(1);
    (void)parts.At(1);
    (void)loaded->runtime.BuildPendingChild(*loaded->runtime.Root().Find("List"), "Item0");
    // The second request for index 1 finds the instance already built and adds nothing, so three
    // requests give two announcements.
    EXPECT_EQ(announced, (std::vector<std::string>{"/List/Item1 awake", "/List/Item0 awake"}));
}

// Covers two kinds of loss: a parent that goes away with most of its instances unbuilt, and a
// single built instance that is destroyed while its parent stays.
TEST_F(DeferredInstancesTest, NothingIsBuiltIntoADestroyedParentNorADestroyedInstanceAgain) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]},
      {"name": "Other", "components": [{"type": "Part", "fields": {"parts": ["/Other/Pages/*"]}}],
       "children": [{"name": "Pages", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]}]})");
    Runtime& runtime = loaded->runtime;
    const InstanceList<Part>& parts = runtime.Root().Find("Owner")->GetComponent<Part>()->parts;
    const InstanceList<Part>& others = runtime.Root().Find("Other")->GetComponent<Part>()->parts;
    ASSERT_NE(others.At(1), nullptr);
    others.At(1)->Object().Destroy();
    ASSERT_NE(parts.At(0), nullptr);
    runtime.Root().Find("List")->Destroy();
    // The checks come after a full frame, by which time the destroyed objects have left the scene.
    runtime.RunFrame();
    EXPECT_EQ(runtime.Root().Find("List"), nullptr);
    // Entry 5 was never built, and its parent no longer exists. The request must yield null
    // instead of an object without a place.
    EXPECT_EQ(parts.At(5), nullptr);
    // A destroyed instance keeps its index but is not made a second time; its neighbour at 2 can
    // still be built.
    EXPECT_EQ(others.At(1), nullptr);
    EXPECT_NE(others.At(2), nullptr);
    // Instance 1 is gone, 2 was built just above and 0 was never requested, which leaves one
    // child.
    EXPECT_EQ(runtime.Root().Find("Other/Pages")->ChildCount(), 1u);
}

TEST_F(DeferredInstancesTest, ARuntimeGoingAwayWithInstancesUnbuiltFreesThem) {
    auto loaded = Load(R"({"objects": [{"name": "List", "children": [
        {"template": {"source": "many.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part"}]}}}]}]})");
    loaded->runtime.RunFrames(2);
    // One of the 40 instances is built, so the runtime ends with both a built one and 39 unbuilt
    // ones to free.
    EXPECT_NE(loaded->runtime.BuildPendingChild(*loaded->runtime.Root().Find("List"), "Item4"),
              nullptr);
    EXPECT_TRUE(loaded->runtime.HasPendingBuilds());
    loaded.reset();  // the sanitizers' builds check that nothing leaks or is touched after
}

// The strings in `parts` must all occur in the error message. Their order is not checked.
struct Broken {
    const char* name;
    std::string text;
    std::vector<std::string> parts;
};

void PrintTo(const Broken& b, std::ostream* os) {
    *os << b.name;
}

// Wraps an object template in a scene whose List is deferred over three.json. `before` is the JSON
// of an earlier object with its trailing comma; when given, List moves from objects[0] to
// objects[1].
std::string Deferred(const std::string& object, const std::string& before = "") {
    return R"({"objects": [)" + before +
           R"({"name": "List", "children": [{"template": {"source": "three.json", "list": "data", "deferred": true, "object": )" +
           object + "}}]}]}";
}

class DeferredFaults : public DeferredInstancesTest,
                       public ::testing::WithParamInterface<Broken> {};

// Instances are built late but checked early: whatever is wrong with a template or its entries has
// to stop the load, not surprise whoever asks for an instance later.
TEST_P(DeferredFaults, StopTheLoadBeforeAnythingRan) {
    // Made here and not through the fixture's Load, because the runtime and its log are still
    // needed after the exception.
    Loaded loaded(folder.Path());
    std::string error;
    try {
        loaded.Load(GetParam().text);
    } catch (const SceneLoadError& e) {
        error = e.what();
    }
    // The text stays empty if no SceneLoadError arrived, so a fault that the loader lets through
    // fails here.
    ASSERT_NE(error, "") << "accepted";
    // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(error.rfind("scene.json", 0), 0u) << error;
    for (const std::string& part : GetParam().parts) {
        EXPECT_NE(error.find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << error;
    }
    // A refused load must leave no instance waiting, and the log must show that no Part was woken.
    EXPECT_FALSE(loaded.runtime.HasPendingBuilds());
    for (const auto& line : loaded.capture.Lines()) {
        EXPECT_EQ(line.text.find("Awake"), std::string::npos) << line.text;
    }
}

// Valid only while List is the first object, so it does not fit the cases that pass `before`.
const std::string T = "$.objects[0].children[0].template";

// The expected pieces name the place in the scene text, the cause and, for faults that depend on
// data, the entry. With uneven.json the title is missing only in entry 2, so checking just the
// first entry would not do. Parameters are filled in before a value is checked: "art/{title}.png"
// is reported as art/t0.png. Paths into an instance, between instances or across all of them are
// refused, since the objects they name may not be built yet.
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
        Broken{
            // Every parameter of an instance is checked before its name is compared.
            "MissingParameterBeforeADuplicateName",
            R"({"objects": [{"name": "List", "children": [{"template": {"source": "twice.json", "list": "data", "deferred": true, "object": {"name": "I{title}", "components": [{"type": "Part", "fields": {"label": "{sub}"}}]}}}]}]})",
            {T + ".object.components[0].fields.label", "\"sub\" is missing",
             "entry 1 of twice.json"}},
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
            "PathFromOutsideIntoAnInstance",
            Deferred(
                R"({"name": "I{index}", "children": [{"name": "Icon"}]})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"target": "/List/I2/Icon"}}]}, )"),
            {"$.objects[0].components[0].fields.target",
             "reaches into an instance of the deferred template under /List"}},
        Broken{
            "PathBetweenInstances",
            Deferred(
                R"({"name": "I{index}", "components": [{"type": "Part", "fields": {"peer": "../I2"}}]})"),
            {T + ".object.components[0].fields.peer", "reaches into an instance"}},
        Broken{
            "AnOrdinaryListOverTheInstances",
            Deferred(
                R"({"name": "I{index}"})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"targets": ["/List/*"]}}]}, )"),
            {"\"/List/*\" lists the instances of a deferred template"}},
        Broken{
            "InstancesWithoutTheFieldsType",
            Deferred(
                R"({"name": "I{index}"})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]}, )"),
            {"$.objects[0].components[0].fields.parts[0]", "no Part on /List/I0"}},
        Broken{
            "InstancesFieldOverAnOrdinaryParent",
            Deferred(
                R"({"name": "I{index}"})",
                R"({"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/Owner/*"]}}]}, )"),
            {"expected \"PATH/*\" over the instances of a deferred template"}},
        Broken{
            "ADeferredTemplateBesideOtherNodes",
            R"({"objects": [{"name": "List", "children": [{"name": "Head"}, {"template": {"source": "three.json", "list": "data", "deferred": true, "object": {"name": "I{index}"}}}]}]})",
            {"$.objects[0].children[1].template", "the only node among its parent's children"}},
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

// Wraps a ready value as the source that Append expects. The lambda owns the entry and returns a
// copy per call, so it can be called more than once.
TemplateLists::EntrySource Of(Json::Value entry) {
    return [entry = std::move(entry)] { return entry; };
}

// Entries appended while the app runs: one instance per ordinary template made from that list,
// after the last child of its parent; a deferred template takes the entry as its next one,
// built when asked for; none for a list no template reads.
TEST_F(DeferredInstancesTest, AnAppendedEntryJoinsEveryTemplateOfItsList) {
    // The array is the whole file here, which is why the template that reads it gives no "list".
    Testing::TempFolder::Write(folder / "flat.json", R"([{"title": "f0"}])");
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "Item{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]},
      {"name": "Flat", "children": [
        {"template": {"source": "flat.json", "object":
          {"name": "F{index}", "components": [{"type": "Part", "fields": {"label": "{title}"}}]}}}]}]})");
    // Reached through the runtime's services, as the loader itself is gone by now.
    auto& lists = loaded->runtime.Services().Resolve<TemplateLists>();
    const InstanceList<Part>& parts =
        loaded->runtime.Root().Find("Owner")->GetComponent<Part>()->parts;
    const Json::Value entry = Json::Parse(R"({"title": "new", "picture": "art/a.png"})");

    // The list had 3 entries, so the new one stands at index 3 and becomes Item3. The result is
    // empty because a deferred template builds nothing yet; only the size of the list grows.
    EXPECT_TRUE(lists.Append("three.json", "data", Of(entry), 3).empty());
    ASSERT_EQ(parts.size(), 4u);
    EXPECT_EQ(loaded->runtime.Root().Find("List")->ChildCount(), 0u);
    ASSERT_NE(parts.At(3), nullptr);
    EXPECT_EQ(parts.At(3)->Object().Path(), "/List/Item3");
    EXPECT_EQ(parts.At(3)->label, "new");

    // A template whose source is the list itself is reached with no list name.
    const std::vector<SceneObject*> flat = lists.Append("flat.json", "", Of(entry), 1);
    // An ordinary template builds at once, so the new object is returned. It is F1 because the
    // file already gave F0.
    ASSERT_EQ(flat.size(), 1u);
    EXPECT_EQ(flat[0]->Path(), "/Flat/F1");
    EXPECT_EQ(flat[0]->GetComponent<Part>()->label, "new");

    // File and list name must both match a template. Neither of these pairs does, so nothing is
    // made, and the index 8, far past the end, is not reported either.
    EXPECT_TRUE(lists.Append("three.json", "other", Of(entry), 8).empty());
    EXPECT_TRUE(lists.Append("flat.json", "data", Of(entry), 8).empty());
    EXPECT_EQ(parts.size(), 4u);
    EXPECT_FALSE(loaded->capture.Contains(LogLevel::Error, ""));
}

// With an ordinary template the fault appears during Append. It is logged and the result is empty,
// with no exception for the caller to handle.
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
    // The first entry lacks the title that the label needs. The second is complete but claims
    // index 1, whose name Item1 is already taken.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_TRUE(lists.Append("three.json", "data", Of(Json::Parse(c.entry)), c.index).empty());
        EXPECT_EQ(loaded->capture.Lines().size(), 1u);
        EXPECT_TRUE(loaded->capture.Contains(LogLevel::Error, c.error));
        loaded->capture.Clear();
    }
    // The load made three instances, and neither failed entry may leave a half-built object
    // behind.
    EXPECT_EQ(loaded->runtime.Root().Find("List")->ChildCount(), 3u);
}

// A faulty entry is refused where the load would refuse it (one error line) but keeps its
// place, so the entries after it are still the instances of their positions; a value that only
// fails to convert shows when its instance is built, once.
TEST_F(DeferredInstancesTest, AFaultyEntryAppendedToADeferredTemplateIsLeftOutInItsPlace) {
    auto loaded = Load(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Part", "fields": {"parts": ["/List/*"]}}]},
      {"name": "List", "children": [
        {"template": {"source": "three.json", "list": "data", "deferred": true, "object":
          {"name": "I{title}", "components": [{"type": "Part", "fields": {"label": "{title}",
           "picture": "{picture}"}}]}}}]}]})");
    auto& lists = loaded->runtime.Services().Resolve<TemplateLists>();
    const InstanceList<Part>& parts =
        loaded->runtime.Root().Find("Owner")->GetComponent<Part>()->parts;
    loaded->capture.Clear();
    // Counts by level, because a successful build also writes Info lines for Awake and OnEnable.
    const auto errors = [&] {
        const auto lines = loaded->capture.Lines();
        return std::count_if(lines.begin(), lines.end(),
                             [](const auto& line) { return line.level == LogLevel::Error; });
    };
    // The list starts with 3 entries. The first two cases are refused but take places 3 and 4. The
    // third claims 9 while the end is at 5 and takes no place. The fourth is accepted at 5 and
    // fails when built, and the fifth works at 6, so the size ends at 7.
    const struct {
        const char* entry;
        std::size_t index;
        const char* appendError;  // empty: none
        const char* buildError;   // empty: it builds
    } cases[] = {
        {R"({"picture": "art/a.png"})", 3, "\"title\" is missing", ""},
        {R"({"title": "t1", "picture": "art/a.png"})", 4, "duplicate object path \"/List/It1\"",
         ""},
        {R"({"title": "t7", "picture": "art/a.png"})", 9, "stands at 9, not at its end (5)", ""},
        {R"({"title": "t8", "picture": "art/gone.png"})", 5, "", "art/gone.png"},
        {R"({"title": "t9", "picture": "art/b.png"})", 6, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // The result is empty for a refused entry and for an accepted one that still waits, so
        // only the error count tells them apart.
        EXPECT_TRUE(lists.Append("three.json", "data", Of(Json::Parse(c.entry)), c.index).empty());
        EXPECT_EQ(errors(), *c.appendError != 0 ? 1 : 0);
        EXPECT_TRUE(*c.appendError == 0 ||
                    loaded->capture.Contains(LogLevel::Error, c.appendError));
        loaded->capture.Clear();
        // The entry that claimed index 9 has no place in the list, and asking for it would throw
        // std::out_of_range.
        if (c.index < parts.size()) {
            const bool builds = *c.appendError == 0 && *c.buildError == 0;
            EXPECT_EQ(parts.At(c.index) != nullptr, builds);
            // Asked a second time on purpose: a failed build must not be tried again, or the count
            // below would be 2.
            EXPECT_EQ(parts.At(c.index) != nullptr, builds);
            EXPECT_EQ(errors(), *c.buildError != 0 ? 1 : 0);
            EXPECT_TRUE(*c.buildError == 0 ||
                        loaded->capture.Contains(LogLevel::Error, c.buildError));
            loaded->capture.Clear();
        }
    }
    EXPECT_EQ(parts.size(), 7u);
    // The last entry keeps its own title, which shows that the failed places before it did not
    // shift the data.
    EXPECT_EQ(parts.At(6)->label, "t9");
}

}  // namespace
}  // namespace Engine::SceneLoading
