/*
 * Turns a scene's JSON into objects and components under the runtime's root, then starts the
 * scene. Builder makes two passes: the first creates the tree, expands templates and sets plain
 * values and assets, while the second resolves the object, component and listener references that
 * the first put aside, since these may point at objects written later in the file. Problems inside
 * Builder are thrown as Fault with a position and a JSON path; SceneLoader removes the partly
 * built scene and rethrows them as SceneLoadError. Building requires an empty runtime whose scene
 * has not started.
 */
#include "engine/scene/scene_loader.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <deque>
#include <optional>
#include <set>
#include <unordered_map>
#include <utility>

#include "engine/runtime/runtime.h"
#include "engine/scene/field_collector.h"
#include "engine/scene/scene_template.h"

namespace Engine {
namespace {

// A fault found while building; turned into a SceneLoadError naming the file at the top.
struct Fault {
    // Everything here is held by value, because the Builder and its template instances are already
    // destroyed when the fault is caught in SceneLoader::BuildDocument.
    Json::Position where;
    std::string path;
    std::string problem;
};

// Picks the article for the type names used in messages: "an array", "an object", but "a string".
std::string Article(Json::Type type) {
    return type == Json::Type::Array || type == Json::Type::Object ? "an " : "a ";
}

std::string Found(const Json::Value& value) {
    return "found " + Article(value.GetType()) + std::string(Json::TypeName(value.GetType()));
}

// Reads two hex digits starting at `at` and scales them to 0..1. The caller guarantees that both
// characters exist. For "80", v becomes 8, is shifted to 128 and gains 0, so `out` is 128 / 255,
// about 0.502. On a bad digit `out` is left as it was.
bool ParseHexByte(std::string_view text, std::size_t at, float& out) {
    int v = 0;
    for (std::size_t i = at; i < at + 2; ++i) {
        const char c = text[i];
        v <<= 4;
        if (c >= '0' && c <= '9') {
            v |= c - '0';
        } else if (c >= 'a' && c <= 'f') {
            v |= c - 'a' + 10;
        } else if (c >= 'A' && c <= 'F') {
            v |= c - 'A' + 10;
        } else {
            return false;
        }
    }
    out = static_cast<float>(v) / 255.0f;
    return true;
}

// Builds one scene document under a root. Plain fields and assets are set while the tree is
// built; references, which may point anywhere in the scene, are resolved once it is complete.
class Builder {
public:
    // Keeps references to all three, so they have to outlive the Builder. What it creates belongs
    // to the tree under `root`, not to the Builder.
    Builder(const ComponentRegistry& registry, AssetStore& assets, SceneObject& root)
        : registry(registry), assets(assets), root(root) {}

    // Meant to run once per Builder. The document has to stay in place until this returns, because
    // pending references point at its values and error paths are found by address.
    void BuildDocument(const Json::Value& document) {
        documentRoot = &document;
        Expect(document, Json::Type::Object);
        const Json::Value* objects = nullptr;
        for (const auto& [key, value] : document.Members()) {
            if (key == "objects") {
                objects = &value;
            } else {
                // Unknown members are refused here and at the other levels, so a misspelt key
                // stops the load and is not silently ignored.
                Fail(value, "unknown member \"" + key + "\" of the scene");
            }
        }
        if (objects == nullptr) {
            Fail(document, "the scene needs its \"objects\" list");
        }
        // The order matters: resolving looks up objects by path, so the whole tree has to exist
        // first.
        BuildNodes(*objects, root);
        ResolvePending();
    }

private:
    // A reference field, kept until every object exists.
    struct Pending {
        // Three borrowed pointers: the component is owned by its object, the target lives in an
        // entry of `collectors`, and the value lies in the document or in an instance's copy. Each
        // has to stay at its address until ResolvePending is done.
        Component* component;
        const FieldCollector::Target* target;
        const Json::Value* value;
    };

    // A template object substituted for one entry of its data list.
    struct Instance {
        // A separate copy, since substitution edits it in place and the next entry needs the
        // unedited template object. Pending references may point into it after BuildTemplate has
        // returned.
        Json::Value copy;
        const Json::Value* original;  // the template's "object" in the document
        std::size_t entry;
        std::string source;
    };

    // The JSON path of a value is only worked out when something is wrong with it, so the
    // load of a good scene builds no path strings: a search of the document, or of the
    // template instance that holds the value.
    static bool Trail(const Json::Value& from, const Json::Value* target, Json::Path& path) {
        // Compares addresses, not contents, so two equal strings in a document are still told
        // apart. It also means that a copied value cannot be located, so callers pass on the
        // reference they were given.
        if (&from == target) {
            return true;
        }
        if (from.IsArray()) {
            for (std::size_t i = 0; i < from.Items().size(); ++i) {
                // Each child is tried with its own extended path. `path` is replaced only when the
                // target lies below that child, so dead ends leave no trace in it.
                Json::Path next = path.Index(i);
                if (Trail(from.Items()[i], target, next)) {
                    path = std::move(next);
                    return true;
                }
            }
        } else if (from.IsObject()) {
            for (const auto& [key, value] : from.Members()) {
                Json::Path next = path.Key(key);
                if (Trail(value, target, next)) {
                    path = std::move(next);
                    return true;
                }
            }
        }
        return false;
    }

    [[noreturn]] void Fail(const Json::Value& at, const std::string& problem) const {
        Json::Path path;
        // The document is searched first. A value from a template instance is not found there,
        // because the instance is a copy with addresses of its own.
        if (documentRoot != nullptr && Trail(*documentRoot, &at, path)) {
            throw Fault{at.Where(), path.Text(), problem};
        }
        for (const Instance& instance : instances) {
            Json::Path inside;
            if (Trail(instance.copy, &at, inside)) {
                // Joins two paths: the one from the document to the template's object, and the one
                // from the instance to the faulty value. The first character of the second is cut
                // off, since the joined path needs the root mark only once.
                Json::Path outer;
                (void)Trail(*documentRoot, instance.original, outer);
                // The instance's path, rooted at the template object.
                std::string text = outer.Text() + inside.Text().substr(1);
                throw Fault{at.Where(), std::move(text),
                            problem + " (in the instance for entry " +
                                std::to_string(instance.entry) + " of " + instance.source + ")"};
            }
        }
        // The value belongs to neither tree, so the fault carries the position without a path.
        throw Fault{at.Where(), "", problem};
    }
    [[noreturn]] void FailPending(const Pending&, const Json::Value& at,
                                  const std::string& problem) const {
        Fail(at, problem);
    }

    void Expect(const Json::Value& value, Json::Type type) const {
        if (value.GetType() != type) {
            Fail(value, "expected " + Article(type) + std::string(Json::TypeName(type)) + ", " +
                            Found(value));
        }
    }

    // Gives the name a type has in scene files if it is registered. Otherwise the readable C++
    // name is used without its namespace: for "Engine::Sprite", rfind gives 6 and the label starts
    // at 8, "Sprite".
    std::string TypeLabel(std::type_index type) const {
        std::string name = registry.NameOf(type);
        if (!name.empty()) {
            return name;
        }
        name = ReadableTypeName(type);
        const std::size_t colon = name.rfind("::");
        return colon == std::string::npos ? name : name.substr(colon + 2);
    }

    std::string ComponentLabel(const Component& component) const {
        return TypeLabel(typeid(component));
    }

    // Creates the entries in list order, so child order follows the file. A template node is
    // expanded at its own place, with its instances between the neighbours written before and
    // after it.
    void BuildNodes(const Json::Value& nodes, SceneObject& parent) {
        Expect(nodes, Json::Type::Array);
        for (std::size_t i = 0; i < nodes.Items().size(); ++i) {
            const Json::Value& node = nodes.Items()[i];
            Expect(node, Json::Type::Object);
            if (const Json::Value* t = node.Find("template")) {
                // Exactly one member, so that keys such as "name" written beside "template" are
                // reported and not dropped.
                if (node.Members().size() != 1) {
                    Fail(node, "a template node holds only \"template\"");
                }
                BuildTemplate(*t, parent);
            } else {
                BuildObject(node, parent);
            }
        }
    }

    // Makes one object under `parent` per entry of a JSON list. The list is the whole data file,
    // or the member of it that "list" names. Entries become siblings, so the substituted names
    // have to differ, or BuildObject reports a duplicate path. An empty list creates nothing and
    // is no error.
    void BuildTemplate(const Json::Value& t, SceneObject& parent) {
        Expect(t, Json::Type::Object);
        // The flag stays set while instances are built, so a template found among an instance's
        // children at whatever depth ends up here.
        if (insideTemplate) {
            Fail(t, "templates cannot be nested");
        }
        const Json::Value* source = nullptr;
        const Json::Value* list = nullptr;
        const Json::Value* object = nullptr;
        for (const auto& [key, value] : t.Members()) {
            if (key == "source") {
                Expect(value, Json::Type::String);
                source = &value;
            } else if (key == "list") {
                Expect(value, Json::Type::String);
                list = &value;
            } else if (key == "object") {
                Expect(value, Json::Type::Object);
                object = &value;
            } else {
                Fail(value, "unknown member \"" + key + "\" of a template");
            }
        }
        if (source == nullptr) {
            Fail(t, "a template needs its data \"source\"");
        }
        if (object == nullptr) {
            Fail(t, "a template needs the \"object\" it makes per entry");
        }
        const Json::Value* data = nullptr;
        try {
            // `data` and `entries` point into what the asset store returned, and they are used
            // throughout the loop below, while building the instances may load further assets.
            data = &assets.LoadJson(source->AsString());
        } catch (const AssetError& e) {
            Fail(*source, e.what());
        }
        const Json::Value* entries = data;
        if (list != nullptr) {
            // Find is asked only of an object. Data of another type gives null as well, so both
            // cases end in the same message about the missing list.
            entries = data->IsObject() ? data->Find(list->AsString()) : nullptr;
            if (entries == nullptr) {
                Fail(*list, source->AsString() + " has no list \"" + list->AsString() + "\"");
            }
        }
        if (!entries->IsArray()) {
            Fail(list != nullptr ? *list : *source,
                 "the template's data is not a list in " + source->AsString());
        }
        insideTemplate = true;
        for (std::size_t i = 0; i < entries->Items().size(); ++i) {
            // The reference and the pointers into `copy` remain valid as more instances are added,
            // because a deque does not move its elements on emplace_back. The instance is stored
            // before anything is built from it, so Fail can already find values inside it.
            Instance& instance =
                instances.emplace_back(Instance{*object, object, i, source->AsString()});
            TemplateFault fault;
            if (!TemplateInstance(entries->Items()[i], i).Substitute(instance.copy, fault)) {
                // Substitution reports its own fault type with a path relative to the template's
                // object. It is put behind that object's path in the document, and the entry
                // number says which row of the data caused it.
                Json::Path objectPath;
                (void)Trail(*documentRoot, object, objectPath);
                throw Fault{fault.where, fault.PathFrom(objectPath).Text(),
                            fault.problem + " (in the instance for entry " + std::to_string(i) +
                                " of " + source->AsString() + ")"};
            }
            BuildObject(instance.copy, parent);
        }
        // Reset on the normal way out only. A fault abandons the whole Builder, so the flag is not
        // read again after one.
        insideTemplate = false;
    }

    void BuildObject(const Json::Value& v, SceneObject& parent) {
        Expect(v, Json::Type::Object);
        const Json::Value* name = nullptr;
        const Json::Value* active = nullptr;
        const Json::Value* components = nullptr;
        const Json::Value* children = nullptr;
        // The members are gathered before anything is created, so their order in the file has no
        // effect: components are attached before children are built, even when "children" is
        // written first.
        for (const auto& [key, value] : v.Members()) {
            if (key == "name") {
                name = &value;
            } else if (key == "active") {
                Expect(value, Json::Type::Bool);
                active = &value;
            } else if (key == "components") {
                components = &value;
            } else if (key == "children") {
                children = &value;
            } else {
                Fail(value, "unknown member \"" + key + "\" of an object");
            }
        }
        if (name == nullptr) {
            Fail(v, "every object needs a \"name\"");
        }
        Expect(*name, Json::Type::String);
        const std::string& text = name->AsString();
        // These names would make paths ambiguous: '/' separates the parts, and FindObject gives
        // "." and ".." meanings of their own.
        if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) {
            Fail(*name,
                 "an object name is not empty, \".\" or \"..\" and holds no '/': \"" + text + "\"");
        }
        // Names must be unique among siblings because a path has to lead to one object. The set
        // holds (parent, name) pairs, so the same name under two parents is fine. For a top-level
        // object the parent path is empty, which makes the message read "/Name".
        if (!siblingNames.emplace(&parent, text).second) {
            std::string parentPath = parent.Parent() == nullptr ? "" : parent.Path();
            Fail(*name, "duplicate object path \"" + parentPath + "/" + text +
                            "\" (siblings need distinct names)");
        }
        SceneObject& object = parent.CreateChild(text);
        // Set before the components are attached and the children created, so both join an object
        // that is already inactive. Without an "active" member the object keeps the state
        // CreateChild gave it.
        if (active != nullptr && !active->AsBool()) {
            object.SetActive(false);
        }
        if (components != nullptr) {
            Expect(*components, Json::Type::Array);
            for (std::size_t i = 0; i < components->Items().size(); ++i) {
                BuildComponent(components->Items()[i], object);
            }
        }
        if (children != nullptr) {
            BuildNodes(*children, object);
        }
    }

    void BuildComponent(const Json::Value& v, SceneObject& object) {
        Expect(v, Json::Type::Object);
        const Json::Value* type = nullptr;
        const Json::Value* enabled = nullptr;
        const Json::Value* fields = nullptr;
        for (const auto& [key, value] : v.Members()) {
            if (key == "type") {
                Expect(value, Json::Type::String);
                type = &value;
            } else if (key == "enabled") {
                Expect(value, Json::Type::Bool);
                enabled = &value;
            } else if (key == "fields") {
                Expect(value, Json::Type::Object);
                fields = &value;
            } else {
                Fail(value, "unknown member \"" + key + "\" of a component");
            }
        }
        if (type == nullptr) {
            Fail(v, "every component needs a \"type\"");
        }
        const std::string& typeName = type->AsString();
        const ComponentRegistry::Entry* entry = registry.Find(typeName);
        if (entry == nullptr) {
            Fail(*type, "unknown component type \"" + typeName + "\"");
        }
        // A type can be registered without a factory. It may then still be named as the "type" of
        // a reference, but a scene cannot create it.
        if (!entry->make) {
            Fail(*type, "component type \"" + typeName + "\" cannot be made from scene data");
        }
        std::unique_ptr<Component> made;
        // Exceptions from component code become faults at the "type" value, so the error leads to
        // the place in the scene and not just to a bare message.
        try {
            made = entry->make();
        } catch (const std::exception& e) {
            Fail(*type, "making a " + typeName + " failed: " + e.what());
        }
        if (made == nullptr) {
            Fail(*type, "making a " + typeName + " failed");
        }
        // Ownership passes to the object. The reference is used from here on, since `made` has
        // been moved from.
        Component& component = object.AttachComponent(std::move(made));
        if (enabled != nullptr && !enabled->AsBool()) {
            component.SetEnabled(false);
        }
        // The component is described even if the scene sets none of its fields, because a listener
        // elsewhere may bind to its operations in the second pass. The collector is kept for the
        // Builder's lifetime: pending entries point at its targets.
        FieldCollector& collector = collectors.emplace_back();
        collectorOf.emplace(&component, &collector);
        try {
            component.Reflect(collector);
        } catch (const std::exception& e) {
            Fail(*type, "describing a " + typeName + " failed: " + e.what());
        }
        if (fields == nullptr) {
            return;
        }
        // Computed before the loop but applied per field: a name declared twice is an error only
        // when the scene sets it, as it would be unclear which member is meant.
        const std::vector<std::string>& declaredTwice = DeclaredTwice(component, collector);
        for (const auto& [key, value] : fields->Members()) {
            const FieldCollector::FieldEntry* field = collector.Find(key);
            if (field == nullptr) {
                Fail(value, "unknown field \"" + key + "\" of " + typeName);
            }
            if (std::find(declaredTwice.begin(), declaredTwice.end(), key) != declaredTwice.end()) {
                Fail(value, typeName + " declares the field \"" + key + "\" twice");
            }
            SetField(component, field->target, value);
        }
    }

    // The field names the component's type declares more than once. Worked out once per type:
    // the declared names do not change between instances.
    const std::vector<std::string>& DeclaredTwice(const Component& component,
                                                  const FieldCollector& collector) {
        // typeid of a reference to a polymorphic object gives its dynamic type, so two components
        // share an entry only if they are of exactly the same class. References to mapped values
        // survive later insertions into an unordered_map, so returning one is sound.
        auto it = duplicatesByType.find(typeid(component));
        if (it == duplicatesByType.end()) {
            it = duplicatesByType.emplace(typeid(component), collector.DuplicateNames()).first;
        }
        return it->second;
    }

    // Tells a fractional number from a value that is no number at all, so that 2.5 is not reported
    // as "found a number". The range is checked before the cast: 2147483648 is one above INT_MAX
    // and is refused rather than wrapped.
    int ReadInt(const Json::Value& value) const {
        if (!value.IsInteger()) {
            Fail(value,
                 "expected an integer, " +
                     (value.IsNumber() ? std::string("found a fractional number") : Found(value)));
        }
        if (value.AsInteger() < INT_MIN || value.AsInteger() > INT_MAX) {
            Fail(value, "integer out of range");
        }
        return static_cast<int>(value.AsInteger());
    }

    float ReadFloat(const Json::Value& value) const {
        Expect(value, Json::Type::Number);
        // Checked before narrowing, because converting a double beyond float's range is undefined
        // behaviour. A value such as 1e39 is refused, as FLT_MAX is about 3.4e38.
        if (value.AsNumber() > FLT_MAX || value.AsNumber() < -FLT_MAX) {
            Fail(value, "number out of range");
        }
        return static_cast<float>(value.AsNumber());
    }

    Color ReadColor(const Json::Value& value) const {
        Expect(value, Json::Type::String);
        const std::string& t = value.AsString();
        Color c;
        // The length test comes first and short-circuits the rest, so ParseHexByte does not read
        // past the end. "#FF8000" has 7 characters and gives r = 1, g = 128 / 255 and b = 0, while
        // alpha keeps the value of a default Color; with 9 characters, alpha is read from position
        // 7.
        const bool shaped = (t.size() == 7 || t.size() == 9) && t[0] == '#';
        if (!shaped || !ParseHexByte(t, 1, c.r) || !ParseHexByte(t, 3, c.g) ||
            !ParseHexByte(t, 5, c.b) || (t.size() == 9 && !ParseHexByte(t, 7, c.a))) {
            Fail(value, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found \"" + t + "\"");
        }
        return c;
    }

    void SetField(Component& component, const FieldCollector::Target& target,
                  const Json::Value& value) {
        using FC = FieldCollector;
        // The alternative held by the target decides how the JSON value is read. Values that stand
        // on their own are written at once through the stored pointer; the rest are queued with
        // pointers to the component, the target and the value.
        std::visit(
            [&](const auto& t) {
                using T = std::decay_t<decltype(t)>;
                if constexpr (std::is_same_v<T, bool*>) {
                    Expect(value, Json::Type::Bool);
                    *t = value.AsBool();
                } else if constexpr (std::is_same_v<T, int*>) {
                    *t = ReadInt(value);
                } else if constexpr (std::is_same_v<T, float*>) {
                    *t = ReadFloat(value);
                } else if constexpr (std::is_same_v<T, std::string*>) {
                    Expect(value, Json::Type::String);
                    *t = value.AsString();
                } else if constexpr (std::is_same_v<T, Vector2*>) {
                    if (!value.IsArray() || value.Items().size() != 2) {
                        Fail(value, "expected a vector [x, y], " + Found(value));
                    }
                    *t = Vector2{ReadFloat(value.Items()[0]), ReadFloat(value.Items()[1])};
                } else if constexpr (std::is_same_v<T, Color*>) {
                    *t = ReadColor(value);
                } else if constexpr (std::is_same_v<T, std::vector<std::string>*>) {
                    Expect(value, Json::Type::Array);
                    // Filled as a local and moved in at the end, so authored items replace the
                    // field's default list and are not appended to it.
                    std::vector<std::string> list;
                    for (std::size_t i = 0; i < value.Items().size(); ++i) {
                        Expect(value.Items()[i], Json::Type::String);
                        list.push_back(value.Items()[i].AsString());
                    }
                    *t = std::move(list);
                } else if constexpr (std::is_same_v<T, std::vector<float>*>) {
                    Expect(value, Json::Type::Array);
                    std::vector<float> list;
                    for (std::size_t i = 0; i < value.Items().size(); ++i) {
                        list.push_back(ReadFloat(value.Items()[i]));
                    }
                    *t = std::move(list);
                } else if constexpr (std::is_same_v<T, FC::EnumRef>) {
                    t.assign(ReadInt(value));
                } else if constexpr (std::is_same_v<T, AssetSlot>) {
                    SetAsset(t, value);
                } else {
                    // Object, component and listener references wait for the whole tree.
                    pending.push_back({&component, &target, &value});
                }
            },
            target);
    }

    void SetAsset(const AssetSlot& slot, const Json::Value& value) {
        // An authored null clears the field, which differs from leaving the field out: then the
        // component keeps its own default.
        if (value.IsNull()) {
            slot.assign(nullptr);
            return;
        }
        if (!value.IsString()) {
            Fail(value, "expected an asset path, " + Found(value));
        }
        Asset* asset = nullptr;
        try {
            // The declared type goes to the store along with the path, and the slot still checks
            // the result by a cast. So a failure can come from either step, as an AssetError or as
            // false from `assign`.
            asset = &assets.Load(value.AsString(), slot.type);
        } catch (const AssetError& e) {
            Fail(value, e.what());
        }
        if (!slot.assign(asset)) {
            Fail(value, "asset \"" + value.AsString() + "\" is not a " + TypeLabel(slot.type));
        }
    }

    // Resolves a path relative to `from` ("/..." from the scene root); null when it names
    // nothing.
    SceneObject* FindObject(std::string_view path, SceneObject& from) const {
        // An empty path is not a way of writing "this object"; that is ".".
        if (path.empty()) {
            return nullptr;
        }
        SceneObject* current = &from;
        if (path.front() == '/') {
            current = &root;
            path.remove_prefix(1);
            if (path.empty()) {
                return nullptr;  // the root itself is not a scene object of the file
            }
        }
        // Handles one part per round. From /Room/Switch, "../Lamp/Bulb" goes up to Room, then down
        // to Lamp and to Bulb. A missing child makes `current` null, which ends the loop and is
        // the result.
        while (current != nullptr) {
            const std::size_t slash = path.find('/');
            const std::string_view part = path.substr(0, slash);
            // An empty part comes from a doubled or trailing slash, as in "Lamp//Bulb" or "Lamp/",
            // and makes the path invalid.
            if (part.empty()) {
                return nullptr;
            }
            if (part == "..") {
                // Going up from the root fails. Reaching the root is allowed in the middle of a
                // path but not as its end: from a top-level object "../Lamp" finds a sibling,
                // while ".." alone names nothing.
                current = current == &root ? nullptr : current->Parent();
                if (current == &root && slash == std::string_view::npos) {
                    return nullptr;
                }
            } else if (part != ".") {
                current = current->FindChild(part);
            }
            if (slash == std::string_view::npos) {
                break;
            }
            path.remove_prefix(slash + 1);
        }
        return current;
    }

    SceneObject& ResolveObject(const Pending& p, const Json::Value& value) const {
        if (!value.IsString()) {
            FailPending(p, value, "expected an object path, " + Found(value));
        }
        // Relative paths start at the object that owns the component with the field, not at the
        // place of the value in the file.
        SceneObject* found = FindObject(value.AsString(), p.component->Object());
        if (found == nullptr) {
            FailPending(p, value,
                        "path \"" + value.AsString() + "\" names no object (from " +
                            p.component->Object().Path() + ")");
        }
        return *found;
    }

    // A list item "PATH/*" stands for every child of PATH, in child order, so a list can hold
    // what a template made without naming each instance. Null when the item is not one.
    std::optional<std::vector<SceneObject*>> ExpandChildren(const Pending& p,
                                                            const Json::Value& item) const {
        // Returning nullopt means "treat this as an ordinary item". An existing parent without
        // children gives an empty vector instead, which adds nothing to the list and is not an
        // error.
        if (!item.IsString() || !item.AsString().ends_with("/*")) {
            return std::nullopt;
        }
        const std::string& text = item.AsString();
        const std::string parentPath = text.size() == 2 ? "/" : text.substr(0, text.size() - 2);
        SceneObject* parent = FindObject(parentPath, p.component->Object());
        if (parent == nullptr) {
            FailPending(p, item,
                        "path \"" + parentPath + "\" names no object (from " +
                            p.component->Object().Path() + ")");
        }
        std::vector<SceneObject*> children;
        for (const auto& child : parent->Children()) {
            children.push_back(child.get());
        }
        return children;
    }

    // A component reference: a path (the object's first component that the check accepts) or
    // { "object": PATH, "type": "Name" }.
    template <class Accept>
    Component* ResolveComponent(const Pending& p, const Json::Value& value,
                                std::type_index fieldType, Accept&& accept) const {
        // In the short form the value itself is the path. In the object form this is cleared
        // first, so a missing "object" member can be noticed after the loop.
        const Json::Value* objectPath = &value;
        const ComponentRegistry::Entry* wanted = nullptr;
        if (value.IsObject()) {
            objectPath = nullptr;
            for (const auto& [key, member] : value.Members()) {
                if (key == "object") {
                    objectPath = &member;
                } else if (key == "type") {
                    if (!member.IsString()) {
                        FailPending(p, member, "expected a component type name, " + Found(member));
                    }
                    wanted = registry.Find(member.AsString());
                    if (wanted == nullptr) {
                        FailPending(p, member,
                                    "unknown component type \"" + member.AsString() + "\"");
                    }
                } else {
                    FailPending(p, member,
                                "unknown member \"" + key + "\" of a component reference");
                }
            }
            if (objectPath == nullptr) {
                FailPending(p, value, "a component reference needs its \"object\" path");
            }
        } else if (!value.IsString()) {
            FailPending(p, value, "expected a component reference, " + Found(value));
        }
        SceneObject& object = ResolveObject(p, *objectPath);
        // `accept` does more than test: the callers pass the slot's `assign`, so the component it
        // says yes to has been stored in the field by then. Nothing may be offered to it after
        // that, hence the immediate return.
        for (const auto& c : object.Components()) {
            if (wanted != nullptr && !wanted->isInstance(*c)) {
                continue;
            }
            if (accept(c.get())) {
                return c.get();
            }
            // With a named type, the first component of that type decides. If the field refuses
            // it, the reference is reported as wrong instead of trying further components. Without
            // a name, refused components are simply passed over.
            if (wanted != nullptr) {
                FailPending(p, value,
                            "the " + wanted->name + " on " + object.Path() + " is not a " +
                                TypeLabel(fieldType));
            }
        }
        FailPending(p, value,
                    "no " + (wanted != nullptr ? wanted->name : TypeLabel(fieldType)) + " on " +
                        object.Path());
    }

    template <class Accept>
    Component* FirstAccepted(const Pending& p, const Json::Value& item, SceneObject& object,
                             std::type_index fieldType, Accept&& accept) const {
        for (const auto& c : object.Components()) {
            if (accept(c.get())) {
                return c.get();
            }
        }
        FailPending(p, item, "no " + TypeLabel(fieldType) + " on " + object.Path());
    }

    void ResolvePending() {
        using FC = FieldCollector;
        // Runs through the references in the order they were queued. The tree is complete by now
        // and gains no objects here, so the outcome of a path does not depend on where in the file
        // it was written.
        for (const Pending& p : pending) {
            const Json::Value& value = *p.value;
            std::visit(
                [&](const auto& t) {
                    using T = std::decay_t<decltype(t)>;
                    if constexpr (std::is_same_v<T, SceneObject**>) {
                        *t = value.IsNull() ? nullptr : &ResolveObject(p, value);
                    } else if constexpr (std::is_same_v<T, FC::ObjectArray>) {
                        if (!value.IsArray()) {
                            FailPending(p, value,
                                        "expected a list of object paths, " + Found(value));
                        }
                        std::vector<SceneObject*> list;
                        for (std::size_t i = 0; i < value.Items().size(); ++i) {
                            const Json::Value& item = value.Items()[i];
                            // Tried before the plain path, because FindObject gives '*' no special
                            // meaning and would look for a child of that name.
                            if (auto children = ExpandChildren(p, item)) {
                                list.insert(list.end(), children->begin(), children->end());
                                continue;
                            }
                            // A null item keeps its place in the list, so the indexes of the items
                            // after it match the file.
                            list.push_back(item.IsNull() ? nullptr : &ResolveObject(p, item));
                        }
                        *t.target = std::move(list);
                    } else if constexpr (std::is_same_v<T, ComponentSlot>) {
                        if (value.IsNull()) {
                            t.assign(nullptr);
                        } else {
                            // The returned pointer is not needed: the callback has already put the
                            // component into the field.
                            ResolveComponent(p, value, t.type,
                                             [&](Component* c) { return t.assign(c); });
                        }
                    } else if constexpr (std::is_same_v<T, FC::ComponentArray>) {
                        if (!value.IsArray()) {
                            FailPending(p, value,
                                        "expected a list of component references, " + Found(value));
                        }
                        std::vector<Component*> list;
                        for (std::size_t i = 0; i < value.Items().size(); ++i) {
                            const Json::Value& item = value.Items()[i];
                            if (item.IsNull()) {
                                list.push_back(nullptr);
                                continue;
                            }
                            if (auto children = ExpandChildren(p, item)) {
                                for (SceneObject* child : *children) {
                                    list.push_back(
                                        FirstAccepted(p, item, *child, t.type,
                                                      [&](Component* c) { return t.assign({c}); }));
                                }
                                continue;
                            }
                            list.push_back(ResolveComponent(
                                p, item, t.type, [&](Component* c) { return t.assign({c}); }));
                        }
                        // Replaces the field with the complete list. This call is needed even
                        // though each item was accepted before: those checks were made with
                        // one-element lists, which overwrote the field each time. For an empty
                        // list it is the call that clears the field.
                        if (!t.assign(std::move(list))) {
                            FailPending(p, value, "a listed component has the wrong type");
                        }
                    } else if constexpr (std::is_same_v<T, ListenerSlot>) {
                        BindListeners(p, t, value);
                    }
                },
                *p.target);
        }
    }

    // Adds one authored listener per item, in list order. The target, the operation and the
    // argument are settled now, so a bad binding fails the load and not the first time the
    // listener fires.
    void BindListeners(const Pending& p, const ListenerSlot& slot, const Json::Value& value) {
        if (!value.IsArray()) {
            FailPending(p, value, "expected a list of listeners, " + Found(value));
        }
        for (std::size_t i = 0; i < value.Items().size(); ++i) {
            const Json::Value& item = value.Items()[i];
            if (!item.IsObject()) {
                FailPending(p, item, "expected a listener object, " + Found(item));
            }
            const Json::Value* target = nullptr;
            const Json::Value* componentName = nullptr;
            const Json::Value* operation = nullptr;
            const Json::Value* argument = nullptr;
            for (const auto& [key, member] : item.Members()) {
                // The known keys match only if their value is a string. One with another type
                // falls through to the later branch, which reports the type instead of calling the
                // key unknown.
                const bool text = member.IsString();
                if (key == "target" && text) {
                    target = &member;
                } else if (key == "component" && text) {
                    componentName = &member;
                } else if (key == "operation" && text) {
                    operation = &member;
                } else if (key == "argument") {
                    argument = &member;
                } else if (key == "target" || key == "component" || key == "operation") {
                    FailPending(p, member, "expected a string, " + Found(member));
                } else {
                    FailPending(p, member, "unknown member \"" + key + "\" of a listener");
                }
            }
            if (target == nullptr || operation == nullptr) {
                FailPending(p, item, "a listener needs a \"target\" and an \"operation\"");
            }
            SceneObject& object = ResolveObject(p, *target);
            const ComponentRegistry::Entry* wanted = nullptr;
            if (componentName != nullptr) {
                wanted = registry.Find(componentName->AsString());
                if (wanted == nullptr) {
                    FailPending(p, *componentName,
                                "unknown component type \"" + componentName->AsString() + "\"");
                }
            }
            const std::string& opName = operation->AsString();
            // The first component (of the named type) that offers the operation; components
            // of different types offering it make the choice ambiguous unless a type is named.
            const FieldCollector::OperationRecord* found = nullptr;
            const Component* foundOn = nullptr;
            // The search goes on after the first hit in order to notice ambiguity. Two components
            // of the same class are no conflict, and the first one is used; if two different
            // classes offer the operation, the scene has to name the component. Once a type is
            // named, the first match of that type wins.
            for (const auto& c : object.Components()) {
                if (wanted != nullptr && !wanted->isInstance(*c)) {
                    continue;
                }
                const FieldCollector::OperationRecord* record =
                    OperationsOf(*c).FindOperation(opName);
                if (record == nullptr) {
                    continue;
                }
                if (found == nullptr) {
                    // This pointer leads into a collector. OperationsOf may add another collector
                    // for a later component, which is harmless because the deque keeps its
                    // elements in place.
                    found = record;
                    foundOn = c.get();
                    continue;
                }
                const Component& first = *foundOn;
                const Component& other = *c;
                if (wanted == nullptr && typeid(first) != typeid(other)) {
                    FailPending(p, *operation,
                                "more than one component on " + object.Path() + " offers \"" +
                                    opName + "\"; name the \"component\"");
                }
            }
            if (found == nullptr) {
                FailPending(p, *operation,
                            "no public operation \"" + opName + "\" on " + object.Path() +
                                (wanted != nullptr ? " (" + wanted->name + ")" : ""));
            }
            OperationArgument arg =
                ReadArgument(p, found->operation.argument, argument, item, opName);
            // Both the function and the argument are copied into the listener, since the collector
            // holding the record is destroyed with the Builder while the listener stays with the
            // scene.
            slot.addAuthored([invoke = found->operation.invoke, arg] { invoke(arg); });
        }
    }

    // Checks the authored argument against what the operation expects and converts it. Both
    // directions are errors: an argument for an operation that takes none, reported at the
    // argument, and a missing one, reported at the listener, as there is no value to point at.
    OperationArgument ReadArgument(const Pending& p, OperationArgument::Kind kind,
                                   const Json::Value* value, const Json::Value& listener,
                                   const std::string& opName) const {
        using Kind = OperationArgument::Kind;
        OperationArgument arg;
        arg.kind = kind;
        if (kind == Kind::None) {
            if (value != nullptr) {
                FailPending(p, *value, "\"" + opName + "\" takes no argument");
            }
            return arg;
        }
        if (value == nullptr) {
            FailPending(p, listener, "\"" + opName + "\" needs an \"argument\"");
        }
        switch (kind) {
            case Kind::Bool:
                if (!value->IsBool()) {
                    FailPending(p, *value, "expected a boolean argument, " + Found(*value));
                }
                arg.boolValue = value->AsBool();
                break;
            case Kind::Int:
                // The range belongs to the condition because the cast below would otherwise change
                // the number without notice.
                if (!value->IsInteger() || value->AsInteger() < INT_MIN ||
                    value->AsInteger() > INT_MAX) {
                    FailPending(p, *value, "expected an integer argument, " + Found(*value));
                }
                arg.intValue = static_cast<int>(value->AsInteger());
                break;
            case Kind::Float:
                // Whole numbers are accepted too, so 2 may be written for 2.0.
                if (!value->IsNumber()) {
                    FailPending(p, *value, "expected a number argument, " + Found(*value));
                }
                arg.floatValue = static_cast<float>(value->AsNumber());
                break;
            case Kind::String:
                if (!value->IsString()) {
                    FailPending(p, *value, "expected a string argument, " + Found(*value));
                }
                arg.stringValue = value->AsString();
                break;
            // Already dealt with above; the case is listed so that the switch covers each kind.
            case Kind::None:
                break;
        }
        return arg;
    }

    // Components that BuildComponent made are found in the map. One that reached its object by
    // another way is described here on first use and then remembered, so Reflect runs once per
    // component.
    const FieldCollector& OperationsOf(Component& component) {
        const auto it = collectorOf.find(&component);
        if (it != collectorOf.end()) {
            return *it->second;
        }
        FieldCollector& collector = collectors.emplace_back();
        component.Reflect(collector);
        collectorOf.emplace(&component, &collector);
        return collector;
    }

    const ComponentRegistry& registry;
    AssetStore& assets;
    SceneObject& root;
    // A deque because `collectorOf`, pending targets and operation records all point into its
    // elements; a vector would move them when it grows.
    std::deque<FieldCollector> collectors;
    std::unordered_map<const Component*, FieldCollector*> collectorOf;
    std::unordered_map<std::type_index, std::vector<std::string>> duplicatesByType;
    std::deque<Instance> instances;  // referred to by Pending
    // Null until BuildDocument sets it, which is why Fail tests it before searching.
    const Json::Value* documentRoot = nullptr;
    std::vector<Pending> pending;
    // The name is copied into the pair, while the parent is told apart by address.
    std::set<std::pair<const SceneObject*, std::string>> siblingNames;
    bool insideTemplate = false;
};

}  // namespace

void SceneLoader::Build(std::string_view scenePath) {
    std::string text;
    try {
        text = assets.ReadText(scenePath);
    } catch (const AssetError& e) {
        throw SceneLoadError(std::string(scenePath), 0, 0, "", e.what());
    }
    BuildText(scenePath, text);
}

void SceneLoader::BuildText(std::string_view fileName, std::string_view text) {
    const std::string file(fileName);
    Json::Value document;
    try {
        // The parsed tree lives in this function and outlasts the building below it, as Builder's
        // pointers into it require. A parse error has a position but no JSON path, because there
        // is no tree yet to search.
        document = Json::Parse(text);
    } catch (const Json::ParseError& e) {
        throw SceneLoadError(file, e.Where().line, e.Where().column, "",
                             std::string("invalid JSON: ") + e.what());
    }
    BuildDocument(fileName, document);
}

void SceneLoader::BuildDocument(std::string_view fileName, const Json::Value& document) {
    const std::string file(fileName);
    // Checked outside the try block on purpose of order: a refused call must not reach
    // RemovePartialScene, which would destroy the scene the runtime already holds.
    if (runtime.GetLifecycle().SceneStarted() || runtime.Root().ChildCount() != 0) {
        throw SceneLoadError(file, 0, 0, "", "the runtime already holds a scene");
    }
    try {
        // The Builder is a temporary, so its collectors, instances and pending list are released
        // when this statement ends, by success or by exception, and before a handler below removes
        // the objects.
        Builder(registry, assets, runtime.Root()).BuildDocument(document);
    } catch (const Fault& fault) {
        RemovePartialScene();
        throw SceneLoadError(file, fault.where.line, fault.where.column, fault.path, fault.problem);
    } catch (...) {
        RemovePartialScene();
        throw;
    }
}

void SceneLoader::RemovePartialScene() {
    // Nothing of the scene has run a step yet (the scene has not started), so destroying what
    // was built runs no steps either; the destroy phase frees it at once.
    SceneObject& root = runtime.Root();
    // Destroy is called on the top-level objects; the destroy phase below then does the freeing.
    // Afterwards the root can take another attempt at loading.
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        root.Child(i).Destroy();
    }
    runtime.GetLifecycle().RunDestroyPhase();
}

// Runs after a successful build. Failures at this stage come from starting the components and not
// from a JSON value, so the error names the file without a position or path.
void SceneLoader::Start(std::string_view fileName) {
    try {
        runtime.StartScene();
    } catch (const std::exception& e) {
        throw SceneLoadError(std::string(fileName), 0, 0, "",
                             std::string("the scene cannot start: ") + e.what());
    }
}

// If Build throws, Start is not reached, so a scene that failed to build is not started.
void SceneLoader::Load(std::string_view scenePath) {
    Build(scenePath);
    Start(scenePath);
}

void SceneLoader::LoadText(std::string_view fileName, std::string_view text) {
    BuildText(fileName, text);
    Start(fileName);
}

}  // namespace Engine
