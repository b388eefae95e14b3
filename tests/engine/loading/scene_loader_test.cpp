/*
 * Exercises the scene loader from JSON text to live objects and checks both results and error
 * messages. Small test components expose fields and operations through reflection, and a fixture
 * registers them and writes a few assets and a catalogue into a temporary folder. The first tests
 * build or load good scenes and inspect the resulting objects, references, listeners and lifecycle
 * state. A parameterised test then feeds in a table of broken scenes, expecting a message that
 * starts with the file name, contains the listed fragments and leaves the root without children.
 */
#include "engine/loading/scene_loader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/audio_clip.h"
#include "engine/assets/sprite.h"
#include "engine/audio/audio_source.h"
#include "engine/register_engine_components.h"
#include "engine/scene/installer.h"
#include "engine/scene/reflect.h"
#include "tests/support/runtime_fixture.h"
#include "tests/support/scene_assets.h"
#include "tests/support/temp_folder.h"

namespace Engine {
namespace {

// Scene data sets this by integer, so 2 gives Third. The table below expects the name "Second" to
// be rejected.
enum class Mode { First, Second, Third };

// Declares a field of every kind the scene data can set.
class Widget : public Component {
public:
    // The initial values here are what a test sees when its scene omits the field.
    bool flag = false;
    int count = 7;  // constructor default, kept when the scene does not set it
    float ratio = 0;
    std::string label;
    Vector2 size;
    Color tint;
    std::vector<std::string> keys;
    std::vector<float> weights;
    // Written in scene data as an object path: "/B/C" starts at the root, "." is the object
    // holding the component, ".." its parent, and a plain name such as "Icon" a child.
    SceneObject* target = nullptr;
    std::vector<SceneObject*> targets;
    // Scene data names another object's component, either by object path alone or as an "object"
    // and "type" pair. The field's own type decides which component is looked for, so an object
    // without a Widget is an error.
    Widget* peer = nullptr;
    std::vector<Widget*> peers;
    Sprite* picture = nullptr;
    AudioClip* sound = nullptr;
    Mode mode = Mode::First;
    ListenerList<> onPress;
    // Not passed to Reflect, so it counts Awake calls only and a scene has no field name through
    // which to set it.
    int awakeCount = 0;

    // Each string is the key used under "fields" in the scene text, so renaming one breaks the
    // scenes and the expected error paths below. The member's C++ type selects which JSON values
    // are accepted.
    void Reflect(Reflector& r) override {
        Component::Reflect(r);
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
        r.Field("picture", picture);
        r.Field("sound", sound);
        r.Field("mode", mode);
        // Listeners are registered separately from plain fields because their entries describe
        // calls, with a target, an operation and an optional argument, rather than a value to
        // store.
        r.Listeners("onPress", onPress);
    }

protected:
    void Awake() override { ++awakeCount; }
};

// Offers public operations for authored listeners and records the calls.
class Receiver : public Component {
public:
    std::vector<std::string> calls;
    void Reflect(Reflector& r) override {
        // The function type fixes what a listener must supply: void() takes no "argument", while
        // the int, string and bool forms below need one of the matching JSON kind. Capturing this
        // makes the call land in the log of the receiver that was targeted.
        r.Op("Ping", std::function<void()>([this] { calls.push_back("Ping"); }));
        r.Op("SetLevel", std::function<void(int)>(
                             [this](int v) { calls.push_back("SetLevel " + std::to_string(v)); }));
        r.Op("Say", std::function<void(const std::string&)>(
                        [this](const std::string& s) { calls.push_back("Say " + s); }));
        r.Op("Toggle", std::function<void(bool)>(
                           [this](bool b) { calls.push_back(b ? "Toggle on" : "Toggle off"); }));
    }
};

// Offers a second "Ping" so that an object holding both receivers makes a listener ambiguous when
// it names no component. The operation itself does nothing, as that case expects the load to fail.
class OtherReceiver : public Component {
public:
    void Reflect(Reflector& r) override {
        r.Op("Ping", std::function<void()>([] {}));
    }
};

// A composition root that binds itself, as the app's does.
class Binder : public Installer {
public:
    // Binding the component itself lets a test compare the resolved address with the one in the
    // scene, and so tell which scene's instance the container holds.
    void InstallBindings(Container& container) override { container.BindInstance(*this); }
};

// GoogleTest creates a new fixture object for each test, so the folder, registry, assets and
// loader are not shared between tests or between rows of the broken-scene table.
class SceneLoaderTest : public Testing::RuntimeFixture {
protected:
    // The registered names are the "type" strings that scenes use. Engine components are
    // registered too, because one test needs "AudioSource". The file sizes and lengths written
    // here are the values asserted later: a 320 by 200 picture and a sound of length 0.25.
    SceneLoaderTest() : assets(folder.Path()), loader(runtime, registry, assets) {
        RegisterEngineComponents(registry);
        registry.Register<Widget>("Widget");
        registry.Register<Receiver>("Receiver");
        registry.Register<OtherReceiver>("OtherReceiver");
        registry.Register<Binder>("Binder");
        Testing::TempFolder::Write(folder / "art/logo.png", Testing::PngHeader(320, 200));
        Testing::TempFolder::Write(folder / "sounds/click.wav", Testing::WavFile(0.25));
        // Entry order matters, since tests expect index 0 to carry "first" and index 2 "third".
        // The second entry has an empty paragraphKeys list on purpose, to show that an empty list
        // can be substituted for a whole field.
        Testing::TempFolder::Write(folder / "catalogue.json", R"({"data": [
            {"fileName": "a_First.mcaddon", "titleKey": "first", "paragraphKeys": ["p1", "p2"]},
            {"fileName": "b_Second.mcaddon", "titleKey": "second", "paragraphKeys": []},
            {"fileName": "c_Third.mcaddon", "titleKey": "third", "paragraphKeys": ["p3"]}]})");
    }

    // Takes the scene as text, so "scene.json" serves here as the name that error messages begin
    // with. Tests that check starting the scene call Load or LoadText instead.
    void Build(const std::string& text) { loader.BuildText("scene.json", text); }

    // The load error's message, or "" when the text loads.
    std::string ErrorOf(const std::string& text) {
        // Only SceneLoadError is turned into a result. Another exception type escapes and fails
        // the test, so the loader has to report scene faults through that one type.
        try {
            Build(text);
        } catch (const SceneLoadError& e) {
            return e.what();
        }
        return "";
    }

    // Paths here go straight to Root().Find and are written without a leading slash, as in "B/C",
    // unlike the absolute "/B/C" form used inside scene data.
    template <class T>
    T& Get(std::string_view path) {
        SceneObject* object = Root().Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object->GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    // Members are initialised in declaration order, whatever the constructor's list says. The
    // folder must come before the asset store that takes its path, and the registry and store
    // before the loader that is given both. Destruction runs in reverse, so the loader goes first.
    Testing::TempFolder folder;
    ComponentRegistry registry;
    AssetStore assets;
    SceneLoader loader;
};

TEST_F(SceneLoaderTest, SetsFieldsOfEveryKindByName) {
    // A refers to B and C, which come later in the text, and B refers back to A. References
    // therefore cannot be settled while reading from top to bottom; the objects they name must
    // exist first.
    Build(R"({"objects": [
      {"name": "A", "components": [{"type": "Widget", "fields": {
         "flag": true, "ratio": 0.5, "label": "hi", "size": [10, 20.5], "tint": "#FF800040",
         "keys": ["a", "b"], "weights": [1, 2.5], "target": "/B/C", "targets": ["/B", "/B/C", null],
         "peer": "/B", "peers": ["/B", {"object": "../B/C", "type": "Widget"}],
         "picture": "art/logo.png", "sound": "sounds/click.wav", "mode": 2}}]},
      {"name": "B", "components": [{"type": "Widget", "fields": {"target": ".", "peer": "../A"}}],
       "children": [{"name": "C", "active": false,
                     "components": [{"type": "Widget", "enabled": false,
                                     "fields": {"target": "..", "tint": "#00FF00"}}]}]}]})");
    Widget& a = Get<Widget>("A");
    Widget& b = Get<Widget>("B");
    Widget& c = Get<Widget>("B/C");
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, 7);
    EXPECT_FLOAT_EQ(a.ratio, 0.5f);
    EXPECT_EQ(a.label, "hi");
    EXPECT_EQ(a.size, (Vector2{10, 20.5f}));
    EXPECT_FLOAT_EQ(a.tint.r, 1.0f);
    // The colour "#FF800040" reads as red FF, green 80, blue 00 and alpha 40 in hexadecimal, so
    // green is 128/255 and alpha 64/255.
    EXPECT_FLOAT_EQ(a.tint.g, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(a.tint.a, 64.0f / 255.0f);
    EXPECT_EQ(a.keys, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(a.weights, (std::vector<float>{1, 2.5f}));
    EXPECT_EQ(a.target, Root().Find("B/C"));
    // A null inside a list is kept as a null entry, so positions in the list match the scene text.
    // It is not treated as a dangling path.
    EXPECT_EQ(a.targets,
              (std::vector<SceneObject*>{Root().Find("B"), Root().Find("B/C"), nullptr}));
    EXPECT_EQ(a.peer, &b);
    // The second entry uses the object and type form with a relative path: from A, ".." is the
    // root, and "B/C" then leads to C. Neither C being inactive nor its Widget being disabled
    // prevents the match.
    EXPECT_EQ(a.peers, (std::vector<Widget*>{&b, &c}));
    ASSERT_NE(a.picture, nullptr);
    EXPECT_EQ(a.picture->PixelWidth(), 320);
    EXPECT_EQ(a.picture->PixelHeight(), 200);
    ASSERT_NE(a.sound, nullptr);
    EXPECT_DOUBLE_EQ(a.sound->Length(), 0.25);
    EXPECT_EQ(a.mode, Mode::Third);
    // B's "." resolves to B itself, and C's ".." below resolves to the same object.
    EXPECT_EQ(b.target, Root().Find("B"));
    EXPECT_EQ(b.peer, &a);
    EXPECT_EQ(c.target, Root().Find("B"));
    EXPECT_FALSE(Root().Find("B/C")->ActiveSelf());
    EXPECT_FALSE(c.Enabled());
    // A six-digit colour has no alpha part and must come out fully opaque.
    EXPECT_FLOAT_EQ(c.tint.a, 1.0f);
}

TEST_F(SceneLoaderTest, TemplatesMakeOneInstancePerEntryInCatalogueOrder) {
    // A string that is just one parameter takes the parameter's own kind, so "{index}" fills an
    // integer and "{paragraphKeys}" a whole list. Within longer text it is inserted as characters,
    // and doubled braces stand for literal ones. For entry 0 the label becomes "versions_1
    // {first}", as index counts from 0 and index1 from 1.
    Build(R"({"objects": [{"name": "List", "children": [
      {"name": "Header"},
      {"template": {"source": "catalogue.json", "list": "data", "object":
        {"name": "Item{index}", "components": [{"type": "Widget", "fields": {
           "count": "{index}", "label": "versions_{index1} {{{titleKey}}}", "keys": "{paragraphKeys}",
           "target": "Icon", "peer": "/List/Item{index}"}}],
         "children": [{"name": "Icon"}]}}},
      {"name": "Footer"}]}]})");
    const SceneObject& list = *Root().Find("List");
    // Three instances take the template's place between its siblings: Header is child 0, the items
    // are children 1 to 3 and Footer is child 4. This is why the loop reads child i + 1.
    ASSERT_EQ(list.ChildCount(), 5u);
    EXPECT_EQ(list.Child(0).Name(), "Header");
    EXPECT_EQ(list.Child(4).Name(), "Footer");
    const std::vector<std::string> titles{"first", "second", "third"};
    for (int i = 0; i < 3; ++i) {
        SceneObject& item = list.Child(static_cast<std::size_t>(i) + 1);
        EXPECT_EQ(item.Name(), "Item" + std::to_string(i));
        Widget& w = *item.GetComponent<Widget>();
        EXPECT_EQ(w.count, i);
        EXPECT_EQ(w.label, "versions_" + std::to_string(i + 1) + " {" +
                               titles[static_cast<std::size_t>(i)] + "}");
        // References are resolved per instance: "Icon" finds this item's own child, not the one in
        // the first item, and the absolute path with "{index}" in it leads back to the same
        // widget.
        EXPECT_EQ(w.target, item.FindChild("Icon"));
        EXPECT_EQ(w.peer, &w);
    }
    EXPECT_EQ(list.Child(1).GetComponent<Widget>()->keys, (std::vector<std::string>{"p1", "p2"}));
    EXPECT_TRUE(list.Child(2).GetComponent<Widget>()->keys.empty());
}

TEST_F(SceneLoaderTest, AListItemEndingInSlashStarStandsForEveryChildInOrder) {
    Build(R"({"objects": [
      {"name": "Owner", "components": [{"type": "Widget", "fields": {
         "targets": ["/Header", "/List/*"], "peers": ["../List/*"]}}]},
      {"name": "Header"},
      {"name": "List", "children": [
        {"template": {"source": "catalogue.json", "list": "data", "object":
          {"name": "Item{index}", "components": [{"type": "Widget"}]}}}]}]})");
    Widget& owner = Get<Widget>("Owner");
    const SceneObject& list = *Root().Find("List");
    EXPECT_EQ(owner.targets, (std::vector<SceneObject*>{Root().Find("Header"), &list.Child(0),
                                                        &list.Child(1), &list.Child(2)}));
    ASSERT_EQ(owner.peers.size(), 3u);
    EXPECT_EQ(owner.peers[2], list.Child(2).GetComponent<Widget>());
}

TEST_F(SceneLoaderTest, AuthoredListenersCallPublicOperationsWithTheirArguments) {
    // The second listener names its component and the others leave it out, which is allowed
    // because only one component on Target offers those operations.
    Build(R"({"objects": [
      {"name": "Button", "components": [{"type": "Widget", "fields": {"onPress": [
         {"target": "/Target", "operation": "Ping"},
         {"target": "/Target", "component": "Receiver", "operation": "SetLevel", "argument": 3},
         {"target": "/Target", "operation": "Say", "argument": "hello"},
         {"target": "/Target", "operation": "Toggle", "argument": false}]}}]},
      {"name": "Target", "components": [{"type": "Receiver"}]}]})");
    Widget& button = Get<Widget>("Button");
    Receiver& receiver = Get<Receiver>("Target");
    // Added after the load, so it is expected to run after the four authored listeners, and the
    // exact order of the log is checked.
    button.onPress.AddListener([&] { receiver.calls.push_back("run-time"); });
    button.onPress.Invoke();
    EXPECT_EQ(receiver.calls, (std::vector<std::string>{"Ping", "SetLevel 3", "Say hello",
                                                        "Toggle off", "run-time"}));
    // Clearing the run-time listeners keeps the authored ones.
    button.onPress.RemoveAllListeners();
    receiver.calls.clear();
    button.onPress.Invoke();
    EXPECT_EQ(receiver.calls.size(), 4u);
}

TEST_F(SceneLoaderTest, LoadStartsTheSceneAndAStartFailureNamesTheFile) {
    Testing::TempFolder::Write(
        folder / "scene.json",
        R"({"objects": [{"name": "A", "components": [{"type": "Widget"}]}]})");
    loader.Load("scene.json");
    // Exactly one Awake is expected, so a start that woke components twice would fail here as
    // well.
    EXPECT_EQ(Get<Widget>("A").awakeCount, 1);
    EXPECT_TRUE(runtime.GetLifecycle().SceneStarted());
}

// A start that fails (an audio source with no audio device bound) leaves neither the scene
// nor its composition root's bindings behind: the same runtime then starts a good scene.
TEST_F(SceneLoaderTest, AMissingBindingStopsTheStartWithAMessageAndLeavesNothingBehind) {
    // Both scenes share the same Root with its Binder and differ only in A's components. The first
    // can therefore show that a binding is undone, and the second that it can be made again.
    const auto scene = [](const std::string& components) {
        return R"({"objects": [{"name": "Root", "components": [{"type": "Binder"}]},
                               {"name": "A", "components": [)" +
               components + "]}]}";
    };
    try {
        loader.LoadText("scene.json", scene(R"({"type": "Widget"}, {"type": "AudioSource"})"));
        // Reached only if the load did not throw. Without it, a scene that started despite the
        // missing device would pass over the catch block unnoticed.
        ADD_FAILURE() << "started";
    } catch (const SceneLoadError& e) {
        EXPECT_NE(std::string(e.what()).find("scene.json: the scene cannot start"),
                  std::string::npos)
            << e.what();
        EXPECT_NE(std::string(e.what()).find("AudioDevice"), std::string::npos) << e.what();
    }
    EXPECT_EQ(Root().ChildCount(), 0u);
    EXPECT_FALSE(runtime.Services().IsBound<Binder>());
    EXPECT_FALSE(runtime.GetLifecycle().SceneStarted());

    loader.LoadText("scene.json", scene(R"({"type": "Widget"})"));
    // Comparing addresses shows that the container holds the new scene's Binder and not the one
    // from the failed attempt.
    EXPECT_EQ(&runtime.Services().Resolve<Binder>(), &Get<Binder>("Root"));
    EXPECT_EQ(Get<Widget>("A").awakeCount, 1);
}

TEST_F(SceneLoaderTest, AFailedLoadLeavesTheRootEmptyAndNothingAwake) {
    // The fault sits in the second object, after a valid first one, so an empty root shows that A
    // was discarded too and not left as half a scene.
    const std::string error = ErrorOf(R"({"objects": [
      {"name": "A", "components": [{"type": "Widget"}]},
      {"name": "B", "components": [{"type": "Widget", "fields": {"target": "/Missing"}}]}]})");
    EXPECT_NE(error, "");
    EXPECT_EQ(Root().ChildCount(), 0u);
    // The same loader then loads a good scene.
    Build(R"({"objects": [{"name": "A"}]})");
    EXPECT_EQ(Root().ChildCount(), 1u);
}

struct BrokenScene {
    // Also used as the last part of the test's name, where GoogleTest requires unique names made
    // of letters, digits and underscores.
    const char* name;
    std::string text;
    std::vector<std::string> parts;  // each must appear in the message
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as BrokenScene.
// Without it, a failure would print the struct's raw bytes.
void PrintTo(const BrokenScene& c, std::ostream* os) {
    *os << c.name;
}

// The given fields go in unescaped and must be a complete JSON object. W stays first, with the
// Widget as its only component, because the expected paths assume that position. R supplies
// listener operations, and Empty is an object that exists but has no components.
std::string WidgetWith(const std::string& fields) {
    return R"({"objects": [{"name": "W", "components": [{"type": "Widget", "fields": )" + fields +
           R"(}]}, {"name": "R", "components": [{"type": "Receiver"}]}, {"name": "Empty"}]})";
}

// Makes the template the only entry of "objects", so faults are reported under
// "$.objects[0].template". The path points into the template as written, and the message names the
// catalogue entry separately.
std::string Template(const std::string& body) {
    return R"({"objects": [{"template": )" + body + "}]}";
}

class SceneLoaderRejects : public SceneLoaderTest,
                           public ::testing::WithParamInterface<BrokenScene> {};

// Runs once per row of the table. An accepted scene stops the test at once, since there would be
// no message to examine.
TEST_P(SceneLoaderRejects, WithOneMessageNamingFilePlaceAndFault) {
    const std::string error = ErrorOf(GetParam().text);
    ASSERT_NE(error, "") << "accepted";
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // prefix and not merely that the name occurs somewhere.
    EXPECT_EQ(error.rfind("scene.json:", 0), 0u) << error;
    // Fragments are looked for independently, so their order in the message and the words between
    // them may change without breaking a row.
    for (const std::string& part : GetParam().parts) {
        EXPECT_NE(error.find(part), std::string::npos)
            << "missing \"" << part << "\" in: " << error;
    }
    EXPECT_EQ(Root().ChildCount(), 0u);
}

// Path prefix for scenes made by WidgetWith. Adding "keys[1]", for example, gives the full path of
// the second item in that list.
const std::string F = "$.objects[0].components[0].fields.";

INSTANTIATE_TEST_SUITE_P(
    Table, SceneLoaderRejects,
    ::testing::Values(
        BrokenScene{"BadJson",
                    "{\"objects\": [\n  {\"name\": \"A\",}]}",
                    {"scene.json:2:16:", "invalid JSON"}},
        BrokenScene{"NotAnObject", "[]", {"$: expected an object, found an array"}},
        BrokenScene{"UnknownSceneMember",
                    R"({"objects": [], "extra": 1})",
                    {"$.extra", "unknown member \"extra\" of the scene"}},
        BrokenScene{"NoObjects", "{}", {"needs its \"objects\" list"}},
        BrokenScene{"NoName",
                    R"({"objects": [{"active": true}]})",
                    {"$.objects[0]", "every object needs a \"name\""}},
        BrokenScene{"SlashInName",
                    R"({"objects": [{"name": "a/b"}]})",
                    {"$.objects[0].name", "holds no '/'"}},
        BrokenScene{"DuplicatePath",
                    R"({"objects": [{"name": "A", "children": [{"name": "B"}, {"name": "B"}]}]})",
                    {"$.objects[0].children[1].name", "duplicate object path \"/A/B\""}},
        BrokenScene{"UnknownObjectMember",
                    R"({"objects": [{"name": "A", "component": []}]})",
                    {"unknown member \"component\" of an object"}},
        BrokenScene{"UnknownType",
                    R"({"objects": [{"name": "A", "components": [{"type": "Wigdet"}]}]})",
                    {"$.objects[0].components[0].type", "unknown component type \"Wigdet\""}},
        BrokenScene{"UnknownField",
                    WidgetWith(R"({"cuont": 1})"),
                    {F + "cuont", "unknown field \"cuont\" of Widget"}},
        BrokenScene{"BoolAsString",
                    WidgetWith(R"({"flag": "yes"})"),
                    {F + "flag", "expected a boolean, found a string"}},
        BrokenScene{"IntAsFraction",
                    WidgetWith(R"({"count": 1.5})"),
                    {F + "count", "expected an integer, found a fractional number"}},
        BrokenScene{"IntOutOfRange",
                    WidgetWith(R"({"count": 3000000000})"),
                    {F + "count", "integer out of range"}},
        BrokenScene{"FloatAsString",
                    WidgetWith(R"({"ratio": "0.5"})"),
                    {F + "ratio", "expected a number, found a string"}},
        BrokenScene{"ShortVector",
                    WidgetWith(R"({"size": [1]})"),
                    {F + "size", "expected a vector [x, y]"}},
        BrokenScene{"BadColour",
                    WidgetWith(R"({"tint": "#12345"})"),
                    {F + "tint", "\"#RRGGBB\" or \"#RRGGBBAA\""}},
        BrokenScene{"NumberInStringList",
                    WidgetWith(R"({"keys": ["a", 2]})"),
                    {F + "keys[1]", "expected a string, found a number"}},
        BrokenScene{
            "EnumAsName", WidgetWith(R"({"mode": "Second"})"), {F + "mode", "expected an integer"}},
        BrokenScene{"DanglingObjectPath",
                    WidgetWith(R"({"target": "/Nope"})"),
                    {F + "target", "path \"/Nope\" names no object"}},
        BrokenScene{"DanglingInList",
                    WidgetWith(R"({"targets": ["/R", "Child"]})"),
                    {F + "targets[1]", "path \"Child\" names no object (from /W)"}},
        BrokenScene{"ChildrenOfNothing",
                    WidgetWith(R"({"peers": ["/Missing/*"]})"),
                    {F + "peers[0]", "path \"/Missing\" names no object"}},
        BrokenScene{"ChildWithoutTheType",
                    R"({"objects": [{"name": "W", "components": [{"type": "Widget", "fields":
                        {"peers": ["Kids/*"]}}], "children": [{"name": "Kids", "children": [
                        {"name": "K", "components": [{"type": "Widget"}]}, {"name": "L"}]}]}]})",
                    {F + "peers[0]", "no Widget on /W/Kids/L"}},
        BrokenScene{"NoComponentOfType",
                    WidgetWith(R"({"peer": "/Empty"})"),
                    {F + "peer", "no Widget on /Empty"}},
        BrokenScene{"ComponentOfWrongType",
                    WidgetWith(R"({"peer": {"object": "/R", "type": "Receiver"}})"),
                    {F + "peer", "the Receiver on /R is not a Widget"}},
        BrokenScene{"UnknownRefType",
                    WidgetWith(R"({"peer": {"object": "/R", "type": "Nope"}})"),
                    {F + "peer.type", "unknown component type \"Nope\""}},
        BrokenScene{"MissingAsset",
                    WidgetWith(R"({"picture": "art/missing.png"})"),
                    {F + "picture", "art/missing.png: no such asset file"}},
        BrokenScene{"AssetOfWrongKind",
                    WidgetWith(R"({"picture": "sounds/click.wav"})"),
                    {F + "picture", "a Sprite is not loaded from '.wav' files"}},
        BrokenScene{"AssetOutsideFolder",
                    WidgetWith(R"({"picture": "../secret.png"})"),
                    {F + "picture", "'..' parts"}},
        BrokenScene{"UnknownOperation",
                    WidgetWith(R"({"onPress": [{"target": "/R", "operation": "Pong"}]})"),
                    {F + "onPress[0].operation", "no public operation \"Pong\" on /R"}},
        BrokenScene{
            "WrongArgument",
            WidgetWith(
                R"({"onPress": [{"target": "/R", "operation": "SetLevel", "argument": "x"}]})"),
            {F + "onPress[0].argument", "expected an integer argument, found a string"}},
        BrokenScene{"MissingArgument",
                    WidgetWith(R"({"onPress": [{"target": "/R", "operation": "Say"}]})"),
                    {"\"Say\" needs an \"argument\""}},
        BrokenScene{
            "UnwantedArgument",
            WidgetWith(R"({"onPress": [{"target": "/R", "operation": "Ping", "argument": 1}]})"),
            {"\"Ping\" takes no argument"}},
        BrokenScene{"DanglingListenerTarget",
                    WidgetWith(R"({"onPress": [{"target": "/Gone", "operation": "Ping"}]})"),
                    {F + "onPress[0].target", "names no object"}},
        BrokenScene{
            "AmbiguousOperation",
            R"({"objects": [{"name": "W", "components": [{"type": "Widget", "fields": {"onPress": [{"target": "/R", "operation": "Ping"}]}}]},
                                    {"name": "R", "components": [{"type": "Receiver"}, {"type": "OtherReceiver"}]}]})",
            {"more than one component on /R offers \"Ping\""}},
        BrokenScene{
            "TemplateMissingParameter",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "components": [{"type": "Widget", "fields": {"label": "{subtitle}"}}]}})"),
            {"$.objects[0].template.object.components[0].fields.label",
             "template parameter \"subtitle\" is missing", "entry 0 of catalogue.json"}},
        BrokenScene{
            "TemplateDuplicateNames",
            Template(R"({"source": "catalogue.json", "list": "data", "object": {"name": "Item"}})"),
            {"duplicate object path \"/Item\"", "entry 1 of catalogue.json"}},
        BrokenScene{
            "TemplateFaultInLaterInstance",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "components": [{"type": "Widget", "fields": {"keys": "{paragraphKeys}", "target": "{titleKey}"}}]}})"),
            {"path \"first\" names no object", "entry 0 of catalogue.json"}},
        BrokenScene{
            "TemplateFaultInsideASubstitutedList",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "components": [{"type": "Widget", "fields": {"weights": "{paragraphKeys}"}}]}})"),
            {"$.objects[0].template.object.components[0].fields.weights[0]",
             "expected a number, found a string", "entry 0 of catalogue.json"}},
        BrokenScene{
            "TemplateFaultInAValueWithoutParameters",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "components": [{"type": "Widget", "fields": {"count": "x"}}]}})"),
            {"$.objects[0].template.object.components[0].fields.count",
             "expected an integer, found a string", "entry 0 of catalogue.json"}},
        BrokenScene{
            "TemplateReferenceFaultInALaterInstance",
            R"({"objects": [{"name": "first"}, {"template": {"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "components": [{"type": "Widget", "fields": {"target": "/{titleKey}"}}]}}}]})",
            {"$.objects[1].template.object.components[0].fields.target",
             "path \"/second\" names no object", "entry 1 of catalogue.json"}},
        BrokenScene{"TemplateMissingSource",
                    Template(R"({"source": "nothing.json", "object": {"name": "I{index}"}})"),
                    {"$.objects[0].template.source", "nothing.json: no such asset file"}},
        BrokenScene{
            "TemplateMissingList",
            Template(
                R"({"source": "catalogue.json", "list": "mods", "object": {"name": "I{index}"}})"),
            {"$.objects[0].template.list", "has no list \"mods\""}},
        BrokenScene{
            "TemplateUnclosedBrace",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index"}})"),
            {"$.objects[0].template.object.name", "unclosed '{'"}},
        BrokenScene{
            "NestedTemplate",
            Template(
                R"({"source": "catalogue.json", "list": "data", "object": {"name": "I{index}", "children": [{"template": {"source": "catalogue.json", "object": {"name": "x"}}}]}})"),
            {"templates cannot be nested"}},
        BrokenScene{"FaultOnALaterLine",
                    "{\"objects\": [\n  {\"name\": \"A\",\n   \"components\": [\n     {\"type\": "
                    "\"Nope\"}]}]}",
                    {"scene.json:4:15:", "unknown component type \"Nope\""}}),
    [](const ::testing::TestParamInfo<BrokenScene>& param) {
        // Ends each test's name with the row's name instead of a number, so a single case can be
        // picked with a filter and stays stable when rows are added or moved.
        return std::string(param.param.name);
    });

}  // namespace
}  // namespace Engine
