/*
 * Builds the object tree from parsed scene JSON and sets plain component fields on the way.
 * Control runs from BuildNodes to BuildObject and BuildComponent, then down into the children;
 * reference fields are queued in `pending` and resolved once the tree stands. A template takes the
 * same path once per entry, with `expansion` substituting that entry's values, while a deferred
 * one builds just its first entry and checks the others against it. BuildDeferred and
 * BuildAppended make single instances later. The members set for one instance are shared state and
 * must be put back afterwards.
 */
#include "engine/loading/scene_builder.h"

#include <algorithm>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/installer.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneLoading {

// A value read for the instance being built, in scope while it is used: faults in a
// substituted copy are named by their place in the template. A structural value (an object,
// a list of nodes or components, a fields object) that was substituted whole is what the
// values below it are read from.
class SceneBuilder::Reading {
public:
    Reading(SceneBuilder& builder, const Json::Value& value, bool structural = false)
        : Reading(builder, builder.Read(value, structural), structural) {}
    // A value already read, not structural.
    Reading(SceneBuilder& builder, ReadValue value) : Reading(builder, std::move(value), false) {}
    // Members are initialised in the order they are declared: `scope` needs `builder` and `read`,
    // and `previous` must save the enclosing value before the body replaces it.
    Reading(SceneBuilder& builder, ReadValue value, bool structural)
        : builder(builder),
          read(std::move(value)),
          scope(builder.faults, IsNewCopy() ? read.copy.get() : nullptr, read.origin),
          previous(builder.enclosing),
          structural(structural && IsNewCopy()) {
        // `this->` picks the member, which is true only when a new copy was made; the parameter
        // just says what the caller asked for.
        if (this->structural) {
            builder.enclosing = read;
        }
    }
    // Structural readings have to nest, the inner one ending first, or this would bring back the
    // wrong enclosing value.
    ~Reading() {
        if (structural) {
            builder.enclosing = std::move(previous);
        }
    }
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    [[nodiscard]] const Json::Value& operator*() const { return *read.value; }
    [[nodiscard]] const Json::Value* operator->() const { return read.value; }
    [[nodiscard]] const ReadValue& Value() const { return read; }

private:
    // Values below an enclosing copy share its pointer and are already covered by its scope, so
    // they register nothing again. The answer changes once the constructor replaces `enclosing`,
    // which is why the destructor uses the stored flag.
    [[nodiscard]] bool IsNewCopy() const {
        return read.copy != nullptr && read.copy != builder.enclosing.copy;
    }

    SceneBuilder& builder;
    ReadValue read;
    FaultLocator::CopyScope scope;
    ReadValue previous;
    bool structural;
};

SceneBuilder::SceneBuilder(const ComponentRegistry& registry, AssetStore& assets, SceneObject& root,
                           const Json::Value& document)
    : registry(registry),
      assets(assets),
      root(root),
      document(document),
      faults(document),
      conversion(faults, assets, registry) {}

void SceneBuilder::Build() {
    faults.Expect(document, Json::Type::Object);
    const Json::Value* objects = nullptr;
    for (const auto& [key, value] : document.Members()) {
        if (key == "objects") {
            objects = &value;
        } else {
            faults.Fail(value, "unknown member \"" + key + "\" of the scene");
        }
    }
    // A missing list is a fault, while an empty one gives a scene without objects.
    if (objects == nullptr) {
        faults.Fail(document, "the scene needs its \"objects\" list");
    }
    BuildNodes(*objects, root);
    ResolveReferences();
}

// Makes a new resolver for each call, so its caches, which know a component by its address, do not
// last into a later build.
void SceneBuilder::ResolveReferences() {
    ReferenceResolution(registry, root, faults, *knownDeferred).ResolveAll(pending);
}

ReadValue SceneBuilder::Read(const Json::Value& value, bool structural) const {
    // What lies inside a substituted copy already has its values, so it is not substituted again.
    // The shared copy goes along to keep the value alive.
    if (enclosing.copy != nullptr) {
        return {&value, enclosing.copy, enclosing.origin};
    }
    // An object or a list is handed on as it stands and its parts are read one by one later; only
    // a string can stand for a whole structural value.
    if (structural && !value.IsString()) {
        return {&value, nullptr, nullptr};
    }
    return expansion.Read(value);
}

void SceneBuilder::BuildNodes(const Json::Value& value, SceneObject& parent) {
    const Reading nodes(*this, value, true);
    faults.Expect(*nodes, Json::Type::Array);
    // One set serves the whole list, so names from its plain objects and from its templates are
    // checked against each other.
    SiblingNames siblings;
    for (const Json::Value& item : nodes->Items()) {
        const Reading node(*this, item, true);
        faults.Expect(*node, Json::Type::Object);
        if (const Json::Value* t = node->Find("template")) {
            if (node->Members().size() != 1) {
                faults.Fail(*node, "a template node holds only \"template\"");
            }
            BuildTemplate(*t, parent, siblings, nodes->Items().size() == 1);
        } else {
            BuildObject(*node, parent, siblings);
        }
    }
}

void SceneBuilder::BuildTemplate(const Json::Value& t, SceneObject& parent, SiblingNames& siblings,
                                 bool onlyNode) {
    faults.Expect(t, Json::Type::Object);
    if (insideTemplate) {
        faults.Fail(t, "templates cannot be nested");
    }
    const TemplateParts parts = TemplateParts::Read(t, assets, faults);
    insideTemplate = true;
    if (parts.deferred) {
        if (!onlyNode || parent.ChildCount() != 0) {
            faults.Fail(t,
                        "a deferred template is the only node among its parent's children: its "
                        "instances are built in any order and stand together in entry order");
        }
        DeferTemplate(parts, parent, siblings);
    } else {
        // Recorded even when there are no entries, in which case the loop below builds nothing.
        templates.push_back({parts, &parent});
        for (std::size_t i = 0; i < parts.entries->Items().size(); ++i) {
            expansion = InstanceExpansion(parts, i);
            // Set after the assignment, because the origin comes from the new expansion. The check
            // then runs before BuildObject, so a bad entry fails before any of its objects exist.
            faults.SetInstance(expansion.Origin());
            expansion.Check(faults);
            BuildObject(*parts.object, parent, siblings);
        }
    }
    expansion = InstanceExpansion();
    faults.SetInstance(nullptr);
    insideTemplate = false;
}

void SceneBuilder::DeferTemplate(const TemplateParts& parts, SceneObject& parent,
                                 SiblingNames& siblings) {
    // Held by pointer because the raw address goes into the parents map and into `templates`, and
    // has to stay the same while the list of deferred templates grows.
    auto made = std::make_unique<DeferredTemplate>(parts, parent);
    DeferredTemplate& t = *made;
    deferred.templates.push_back(std::move(made));
    deferred.parents.emplace(&parent, &t);
    templates.push_back({parts, &parent, &t});
    const std::size_t count = parts.entries->Items().size();
    // Without entries there is no twin, and no parameters are collected.
    if (count == 0) {
        return;
    }
    // The first entry is built as a real object in the normal way. This twin shows once for all
    // instances whether the structure, the component types and the references are right.
    expansion = InstanceExpansion(parts, 0);
    faults.SetInstance(expansion.Origin());
    expansion.Check(faults);
    BuildObject(*parts.object, parent, siblings);
    // BuildTemplate made sure that the parent had no children before, so the last one is the twin
    // just built.
    SceneObject& twin = *parent.Children().back();
    t.twin = &twin;
    if (!twin.GetComponentsInChildren<Installer>(true).empty()) {
        faults.Fail(*parts.node,
                    "a deferred template cannot hold an Installer: bindings are made before "
                    "anything is injected");
    }
    std::vector<ParameterSite> sites;
    CollectSites(*parts.object, twin, true, sites);
    // BuildObject has already refused a template object without a name. The name goes in first:
    // parameterValues[0] is the name and [k + 1] belongs to sites[k], an order that the loop below
    // and CheckAppended rely on.
    const Json::Value& nameValue = *parts.object->Find("name");
    t.parameterValues.push_back(&nameValue);
    for (const ParameterSite& site : sites) {
        t.parameterValues.push_back(site.value);
    }
    std::vector<ReadValue> read;
    read.reserve(t.parameterValues.size());
    // With 500 entries, one object is built, but 500 names and sets of field values are checked.
    for (std::size_t i = 0; i < count; ++i) {
        expansion = InstanceExpansion(parts, i);
        faults.SetInstance(expansion.Origin());
        // Parameters stand only in the name and the sites, so only they need checking: each is
        // checked as it is substituted, all of them before anything else of the instance.
        read.clear();
        for (const Json::Value* value : t.parameterValues) {
            read.push_back(expansion.ReadChecked(*value, faults));
        }
        // The twin took the first instance's name among the siblings.
        std::string name =
            i == 0 ? twin.Name() : CheckedName(Reading(*this, read[0]), parent, siblings);
        // Converting into the twin's own fields is the test for each entry's values. Each round
        // overwrites the one before, so the twin ends up with the values of the last entry.
        for (std::size_t k = 0; k < sites.size(); ++k) {
            const Reading value(*this, std::move(read[k + 1]));
            (void)conversion.SetPlain(sites[k].target, *value);
        }
        // `name` is moved away here, so the sibling set gets the text that the template keeps. The
        // twin's own name was entered by BuildObject.
        const std::string_view kept = t.AddFileEntry(std::move(name));
        if (i != 0) {
            siblings.insert(kept);
        }
    }
}

// Checks an entry added later without building anything, and returns its name. It uses the
// parameter list that DeferTemplate collected. No sibling names are passed, because the template
// is asked below whether it already holds the name.
std::string SceneBuilder::CheckAppended(const DeferredTemplate& t, const Json::Value& entry,
                                        std::size_t index) {
    // Runs on return and on a fault alike, so neither leaves the builder set up for this entry.
    struct Restore {
        SceneBuilder& builder;
        ~Restore() {
            builder.expansion = InstanceExpansion();
            builder.faults.SetInstance(nullptr);
        }
    };
    expansion = InstanceExpansion(t.parts, entry, index);
    faults.SetInstance(expansion.Origin());
    const Restore restore{*this};
    for (const Json::Value* value : t.parameterValues) {
        expansion.Check(*value, faults);
    }
    const Json::Value& nameValue = *t.parameterValues.front();
    std::string name = CheckedName(nameValue, *t.parent, {});
    if (t.Contains(name)) {
        faults.Fail(nameValue, "duplicate object path \"" + t.parent->Path() + "/" + name +
                                   "\" (siblings need distinct names)");
    }
    return name;
}

// Finds the values of a deferred template that hold parameters, walking the template beside
// its twin. Only the instance's own name and plain field values may hold them: anywhere else
// an instance could differ from its twin in a way the twin does not check.
void SceneBuilder::CollectSites(const Json::Value& object, SceneObject& twin, bool instanceRoot,
                                std::vector<ParameterSite>& sites) {
    const auto refuse = [this](const Json::Value& at) {
        faults.Fail(at,
                    "a deferred template holds parameters only in its object's name and in "
                    "plain field values");
    };
    for (const auto& [key, member] : object.Members()) {
        if (!TemplateInstance::HasParameters(member)) {
            continue;
        }
        if (key == "name") {
            // A child's name has to be the same in every instance, because references find
            // children by name and are checked on the twin.
            if (!instanceRoot) {
                refuse(member);
            }
        } else if (key == "components" && member.IsArray()) {
            const auto& list = member.Items();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (!TemplateInstance::HasParameters(list[i])) {
                    continue;
                }
                // BuildComponent attached one component per list item, in order, so index i means
                // the same component here.
                Component& component = *twin.Components()[i];
                FieldCollector declared;
                component.Reflect(declared);
                for (const auto& [part, value] : list[i].Members()) {
                    if (!TemplateInstance::HasParameters(value)) {
                        continue;
                    }
                    if (part != "fields" || !value.IsObject()) {
                        refuse(value);
                    }
                    for (const auto& [field, fieldValue] : value.Members()) {
                        if (!TemplateInstance::HasParameters(fieldValue)) {
                            continue;
                        }
                        // This finds an entry because building the twin already failed on any
                        // field that the component does not declare.
                        const FieldCollector::FieldEntry* entry = declared.Find(field);
                        const auto& target = entry->target;
                        // These fields are resolved later by path and SetPlain does not set them,
                        // so converting each entry's value would not check them.
                        if (std::holds_alternative<SceneObject**>(target) ||
                            std::holds_alternative<FieldCollector::ObjectArray>(target) ||
                            std::holds_alternative<ComponentSlot>(target) ||
                            std::holds_alternative<FieldCollector::ComponentArray>(target) ||
                            std::holds_alternative<ListenerSlot>(target)) {
                            refuse(fieldValue);
                        }
                        // Pairs the template's value, by address, with the place in the twin it is
                        // converted into; both must outlive the list.
                        sites.push_back({&fieldValue, target});
                    }
                }
            }
        } else if (key == "children" && member.IsArray()) {
            const auto& list = member.Items();
            for (std::size_t i = 0; i < list.size(); ++i) {
                if (TemplateInstance::HasParameters(list[i])) {
                    if (!list[i].IsObject()) {
                        refuse(list[i]);
                    }
                    // Child i belongs to item i because each item makes exactly one object: a
                    // template node, which could make several, is refused inside a template.
                    CollectSites(list[i], twin.Child(i), false, sites);
                }
            }
        } else {
            refuse(member);
        }
    }
}

SceneObject& SceneBuilder::BuildDeferred(const DeferredTemplate& t, std::size_t index,
                                         bool& active) {
    // The slot puts the instance in entry order among those already built: with entries 0 and 4
    // present, entry 2 goes between them. The references it queues are still pending when this
    // returns.
    insertAt = t.SlotOf(index);
    SiblingNames siblings;  // its name was checked when its entry came
    // Declared outside the build, so that what Expansion puts in it lives until the build is over.
    Json::Value made;
    return BuildHeldInstance(t.Expansion(index, made), active,
                             [&] { BuildObject(*t.parts.object, *t.parent, siblings); });
}

SceneObject& SceneBuilder::BuildAppended(const SceneTemplate& t, const Json::Value& entry,
                                         std::size_t index, bool& active) {
    // The set used while loading is gone, so it is made anew from the children the parent has now.
    SiblingNames siblings;
    for (std::size_t i = 0; i < t.parent->ChildCount(); ++i) {
        siblings.insert(t.parent->Child(i).Name());
    }
    return BuildHeldInstance(InstanceExpansion(t.parts, entry, index), active, [&] {
        // Parameters are checked before any object is made, and references are resolved last, when
        // the whole instance exists.
        expansion.Check(faults);
        BuildObject(*t.parts.object, *t.parent, siblings);
        ResolveReferences();
    });
}

// Builds one instance whose root is held inactive, with the builder set up for it and put back
// however the build ends, so that the next instance starts clean.
SceneObject& SceneBuilder::BuildHeldInstance(InstanceExpansion instance, bool& active,
                                             const std::function<void()>& build) {
    struct Restore {
        SceneBuilder& builder;
        ~Restore() {
            builder.insertAt.reset();
            builder.holdInstance = false;
            builder.expansion = InstanceExpansion();
            builder.faults.SetInstance(nullptr);
            builder.insideTemplate = false;
        }
    };
    insideTemplate = true;
    expansion = std::move(instance);
    faults.SetInstance(expansion.Origin());
    // BuildObject takes this flag down at the first object it makes, so only the root of the
    // instance is held and reported in `builtRoot`.
    holdInstance = true;
    builtRoot = nullptr;
    const Restore restore{*this};
    build();
    // The root is still inactive here; `active` tells the caller what the template asked for.
    active = instanceActive;
    return *builtRoot;
}

std::string SceneBuilder::CheckedName(const Json::Value& nameValue, const SceneObject& parent,
                                      const SiblingNames& siblings) {
    // The temporary Reading lasts until the call returns and the name comes back as a copy, so
    // nothing refers to the substituted text afterwards.
    return CheckedName(Reading(*this, nameValue), parent, siblings);
}

std::string SceneBuilder::CheckedName(const Reading& name, const SceneObject& parent,
                                      const SiblingNames& siblings) {
    faults.Expect(*name, Json::Type::String);
    const std::string& text = name->AsString();
    // Such names could not be reached by path: "." and ".." are steps of their own, '/' separates
    // the parts, and an empty part names nothing.
    if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) {
        faults.Fail(*name, "an object name is not empty, \".\" or \"..\" and holds no '/': \"" +
                               text + "\"");
    }
    if (siblings.contains(text)) {
        // The root is left out of the path: a second "Menu" at the top is reported as "/Menu", and
        // one under Core as "/Core/Menu".
        const std::string parentPath = parent.Parent() == nullptr ? "" : parent.Path();
        faults.Fail(*name, "duplicate object path \"" + parentPath + "/" + text +
                               "\" (siblings need distinct names)");
    }
    return text;
}

void SceneBuilder::BuildObject(const Json::Value& value, SceneObject& parent,
                               SiblingNames& siblings) {
    const Reading v(*this, value, true);
    faults.Expect(*v, Json::Type::Object);
    const Json::Value* nameValue = nullptr;
    bool active = true;
    const Json::Value* components = nullptr;
    const Json::Value* children = nullptr;
    // Most members are only gathered here, so they may stand in any order in the file; the object
    // is made once its name is known.
    for (const auto& [key, member] : v->Members()) {
        if (key == "name") {
            nameValue = &member;
        } else if (key == "active") {
            const Reading flag(*this, member);
            faults.Expect(*flag, Json::Type::Bool);
            active = flag->AsBool();
        } else if (key == "components") {
            components = &member;
        } else if (key == "children") {
            children = &member;
        } else {
            faults.Fail(member, "unknown member \"" + key + "\" of an object");
        }
    }
    if (nameValue == nullptr) {
        faults.Fail(*v, "every object needs a \"name\"");
    }
    std::string text = CheckedName(*nameValue, parent, siblings);
    SceneObject& object = insertAt ? parent.CreateChildAt(*insertAt, std::move(text))
                                   : parent.CreateChild(std::move(text));
    // Used once: only the root of the instance goes to the slot, and the objects below it are
    // appended as usual.
    insertAt.reset();
    siblings.insert(object.Name());
    if (holdInstance) {
        // Held inactive while it is built, so that no component of it runs a step yet.
        holdInstance = false;
        instanceActive = active;
        builtRoot = &object;
        object.SetActive(false);
    } else if (!active) {
        object.SetActive(false);
    }
    if (components != nullptr) {
        const Reading list(*this, *components, true);
        faults.Expect(*list, Json::Type::Array);
        for (const Json::Value& component : list->Items()) {
            BuildComponent(component, object);
        }
    }
    if (children != nullptr) {
        BuildNodes(*children, object);
    }
}

void SceneBuilder::BuildComponent(const Json::Value& value, SceneObject& object) {
    const Reading v(*this, value, true);
    faults.Expect(*v, Json::Type::Object);
    // Kept open beyond the loop, because `typeName` refers to text inside it and later faults
    // point at it.
    std::optional<Reading> type;
    bool enabled = true;
    const Json::Value* fields = nullptr;
    for (const auto& [key, member] : v->Members()) {
        if (key == "type") {
            type.emplace(*this, member);
            faults.Expect(**type, Json::Type::String);
        } else if (key == "enabled") {
            const Reading flag(*this, member);
            faults.Expect(*flag, Json::Type::Bool);
            enabled = flag->AsBool();
        } else if (key == "fields") {
            fields = &member;
            // Opened just for the check and closed again. The fields are read once more below,
            // where the reading must stay open while their members are used.
            const Reading checked(*this, member, true);
            faults.Expect(*checked, Json::Type::Object);
        } else {
            faults.Fail(member, "unknown member \"" + key + "\" of a component");
        }
    }
    if (!type) {
        faults.Fail(*v, "every component needs a \"type\"");
    }
    const std::string& typeName = (*type)->AsString();
    const ComponentRegistry::Entry* entry = registry.Find(typeName);
    if (entry == nullptr) {
        faults.Fail(**type, "unknown component type \"" + typeName + "\"");
    }
    if (!entry->make) {
        faults.Fail(**type, "component type \"" + typeName + "\" cannot be made from scene data");
    }
    std::unique_ptr<Component> made;
    // An exception while making the component becomes a fault at its type name, so the message
    // leads back to the scene data.
    try {
        made = entry->make();
    } catch (const std::exception& e) {
        faults.Fail(**type, "making a " + typeName + " failed: " + e.what());
    }
    if (made == nullptr) {
        faults.Fail(**type, "making a " + typeName + " failed");
    }
    Component& component = object.AttachComponent(std::move(made));
    if (!enabled) {
        component.SetEnabled(false);
    }
    // One collector is reused for all components, so what it holds is good only until the next
    // component is built.
    collector.Clear();
    try {
        component.Reflect(collector);
    } catch (const std::exception& e) {
        faults.Fail(**type, "describing a " + typeName + " failed: " + e.what());
    }
    if (fields == nullptr) {
        return;
    }
    const std::vector<std::string>& declaredTwice = DeclaredTwice(component);
    const Reading members(*this, *fields, true);
    for (const auto& [key, member] : members->Members()) {
        const Reading field(*this, member);
        const FieldCollector::FieldEntry* declared = collector.Find(key);
        if (declared == nullptr) {
            faults.Fail(*field, "unknown field \"" + key + "\" of " + typeName);
        }
        // A field declared twice is a fault only when the scene sets it, since the name alone does
        // not say which of the two is meant.
        if (std::find(declaredTwice.begin(), declaredTwice.end(), key) != declaredTwice.end()) {
            faults.Fail(*field, typeName + " declares the field \"" + key + "\" twice");
        }
        // SetPlain returns false for a reference field, whose position is then saved: the third
        // declared field gives 2. ResolveAll uses that position after a new Reflect, so a
        // component must declare its fields in the same order each time.
        if (!conversion.SetPlain(declared->target, *field)) {
            // Object, component and listener references wait for the whole tree.
            const auto index = static_cast<std::uint32_t>(declared - collector.Fields().data());
            std::optional<InstanceOrigin> instance;
            // Copied, because `expansion` is replaced for the next instance before the reference
            // is resolved.
            if (const InstanceOrigin* origin = expansion.Origin()) {
                instance = *origin;
            }
            // Value() takes the substituted copy along, which keeps it alive after this Reading
            // ends.
            pending.push_back({&component, index, field.Value(), instance});
        }
    }
}

// The field names the component's type declares more than once. Worked out once per type:
// the declared names do not change between instances.
const std::vector<std::string>& SceneBuilder::DeclaredTwice(const Component& component) {
    // The names come from `collector`, so this has to be called while it still holds the fields of
    // this component. The key is the component's actual class, not the base class.
    auto it = duplicatesByType.find(typeid(component));
    if (it == duplicatesByType.end()) {
        it = duplicatesByType.emplace(typeid(component), collector.DuplicateNames()).first;
    }
    return it->second;
}

}  // namespace Engine::SceneLoading
