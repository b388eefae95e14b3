/*
 * Walks a parsed scene document depth first, creating objects and components under the root as it
 * meets them, and resolves the references at the end. BuildNodes leads to BuildObject and
 * BuildComponent and is called again for children; BuildTemplate feeds the same path once per
 * entry. Values are looked at through Reading, which applies the substitutions of the current
 * instance and gives the fault locator the value's origin. The members `expansion` and `enclosing`
 * carry that state, so Readings have to close in the reverse order of their opening.
 */
#include "engine/scene/loading/scene_builder.h"

#include <algorithm>
#include <memory>

#include "engine/scene/component.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"

namespace Engine::SceneLoading {

// A value read for the instance being built, in scope while it is used: faults in a
// substituted copy are named by their place in the template. A structural value (an object,
// a list of nodes or components, a fields object) that was substituted whole is what the
// values below it are read from.
class SceneBuilder::Reading {
public:
    // Members are initialized in the order they are declared: `read` has to come before `scope`
    // and `structural`, because IsNewCopy looks at it, and all of them before the body replaces
    // `enclosing`.
    Reading(SceneBuilder& builder, const Json::Value& value, bool structural = false)
        : builder(builder),
          read(builder.Read(value, structural)),
          scope(builder.faults, IsNewCopy() ? read.copy.get() : nullptr, read.origin),
          previous(builder.enclosing),
          structural(structural && IsNewCopy()) {
        if (this->structural) {
            builder.enclosing = read;
        }
    }
    ~Reading() {
        // The member is tested, not IsNewCopy: once `enclosing` holds this copy, IsNewCopy answers
        // false and the previous value would not be restored.
        if (structural) {
            builder.enclosing = std::move(previous);
        }
    }
    // A copied Reading would restore `enclosing` a second time, at the wrong moment.
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    [[nodiscard]] const Json::Value& operator*() const { return *read.value; }
    [[nodiscard]] const Json::Value* operator->() const { return read.value; }
    [[nodiscard]] const ReadValue& Value() const { return read; }

private:
    [[nodiscard]] bool IsNewCopy() const {
        return read.copy != nullptr && read.copy != builder.enclosing.copy;
    }

    SceneBuilder& builder;
    ReadValue read;
    FaultLocator::CopyScope scope;
    ReadValue previous;
    bool structural;
};

// The document, root, registry and assets are held by reference and must outlive the builder.
// `faults` is declared before `conversion`, which is given it here.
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
    // Fail throws, so the list is not null when it is dereferenced below.
    if (objects == nullptr) {
        faults.Fail(document, "the scene needs its \"objects\" list");
    }
    BuildNodes(*objects, root);
    ReferenceResolution(registry, root, faults).ResolveAll(pending);
}

ReadValue SceneBuilder::Read(const Json::Value& value, bool structural) const {
    // Parts of a substituted value share its copy and origin. IsNewCopy is then false for them, so
    // they open no fault scope of their own and leave `enclosing` alone.
    if (enclosing.copy != nullptr) {
        return {&value, enclosing.copy, enclosing.origin};
    }
    // For example, a "children" member holding an array is walked in place, while one holding a
    // string goes to the expansion; the list that comes back then becomes `enclosing` for its
    // nodes.
    if (structural && !value.IsString()) {
        return {&value, nullptr, nullptr};
    }
    return expansion.Read(value);
}

void SceneBuilder::BuildNodes(const Json::Value& value, SceneObject& parent) {
    const Reading nodes(*this, value, true);
    faults.Expect(*nodes, Json::Type::Array);
    // One set covers the whole list, template instances included, so an instance cannot take the
    // name of a plain sibling.
    SiblingNames siblings;
    for (const Json::Value& item : nodes->Items()) {
        const Reading node(*this, item, true);
        faults.Expect(*node, Json::Type::Object);
        if (const Json::Value* t = node->Find("template")) {
            if (node->Members().size() != 1) {
                faults.Fail(*node, "a template node holds only \"template\"");
            }
            BuildTemplate(*t, parent, siblings);
        } else {
            BuildObject(*node, parent, siblings);
        }
    }
}

void SceneBuilder::BuildTemplate(const Json::Value& t, SceneObject& parent,
                                 SiblingNames& siblings) {
    faults.Expect(t, Json::Type::Object);
    // There is one `expansion` member. An inner template would overwrite it and leave it empty for
    // the rest of the outer instance.
    if (insideTemplate) {
        faults.Fail(t, "templates cannot be nested");
    }
    const TemplateParts parts = TemplateParts::Read(t, assets, faults);
    insideTemplate = true;
    // Each entry builds the template's object once more under the same parent; no entries build
    // nothing. With two entries and a name that does not vary between them, the second fails as a
    // duplicate sibling.
    for (std::size_t i = 0; i < parts.entries->Items().size(); ++i) {
        expansion = InstanceExpansion(parts, i);
        // Set before Check, so that a fault found there is already tied to this instance.
        faults.SetInstance(expansion.Origin());
        expansion.Check(faults);
        BuildObject(*parts.object, parent, siblings);
    }
    expansion = InstanceExpansion();
    faults.SetInstance(nullptr);
    insideTemplate = false;
}

void SceneBuilder::BuildObject(const Json::Value& value, SceneObject& parent,
                               SiblingNames& siblings) {
    // A node from BuildNodes has been read once already, and reading it again yields the same
    // value. The object passed by BuildTemplate is read for the first time here.
    const Reading v(*this, value, true);
    faults.Expect(*v, Json::Type::Object);
    const Json::Value* nameValue = nullptr;
    bool active = true;
    const Json::Value* components = nullptr;
    const Json::Value* children = nullptr;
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
    // Read after the loop, so members may come in any order; components and children wait as
    // pointers until the object exists. `text` refers into this Reading, which therefore stays
    // open to the end.
    const Reading name(*this, *nameValue);
    faults.Expect(*name, Json::Type::String);
    const std::string& text = name->AsString();
    // Reference paths split at '/' and use "." and ".." as steps, so an object with such a name
    // could not be addressed.
    if (text.empty() || text == "." || text == ".." || text.find('/') != std::string::npos) {
        faults.Fail(*name, "an object name is not empty, \".\" or \"..\" and holds no '/': \"" +
                               text + "\"");
    }
    if (siblings.contains(text)) {
        // The root adds nothing to the path: a second "Popup" directly below it is reported as
        // "/Popup".
        const std::string parentPath = parent.Parent() == nullptr ? "" : parent.Path();
        faults.Fail(*name, "duplicate object path \"" + parentPath + "/" + text +
                               "\" (siblings need distinct names)");
    }
    SceneObject& object = parent.CreateChild(text);
    // The set holds views, so it takes the object's own name; `text` may lie in a substituted copy
    // that is gone when this call returns.
    siblings.insert(object.Name());
    if (!active) {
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
    // Kept open beyond the loop because typeName refers into it and the later faults point at it.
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
            // Checks the kind only. This Reading closes with the branch, so the fields are read
            // again below, where the substituted value must stay in force for each member.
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
    // The collector is shared by all components, so the previous one's fields are cleared first.
    // Reflect runs even when no fields are given, so a type that cannot describe itself fails
    // either way.
    collector.Clear();
    try {
        component.Reflect(collector);
    } catch (const std::exception& e) {
        faults.Fail(**type, "describing a " + typeName + " failed: " + e.what());
    }
    if (fields == nullptr) {
        return;
    }
    // Needs the collector as Reflect just filled it. Only a doubly declared field that the scene
    // sets is a fault; one left unset passes.
    const std::vector<std::string>& declaredTwice = DeclaredTwice(component);
    const Reading members(*this, *fields, true);
    for (const auto& [key, member] : members->Members()) {
        const Reading field(*this, member);
        const FieldCollector::FieldEntry* declared = collector.Find(key);
        if (declared == nullptr) {
            faults.Fail(*field, "unknown field \"" + key + "\" of " + typeName);
        }
        if (std::find(declaredTwice.begin(), declaredTwice.end(), key) != declaredTwice.end()) {
            faults.Fail(*field, typeName + " declares the field \"" + key + "\" twice");
        }
        if (!conversion.SetPlain(declared->target, *field)) {
            // Object, component and listener references wait for the whole tree.
            const auto index = static_cast<std::uint32_t>(declared - collector.Fields().data());
            std::optional<InstanceOrigin> instance;
            // Copied by value, since `expansion` is overwritten for the next instance long before
            // the references are resolved.
            if (const InstanceOrigin* origin = expansion.Origin()) {
                instance = *origin;
            }
            pending.push_back({&component, index, field.Value(), instance});
        }
    }
}

// The field names the component's type declares more than once. Worked out once per type:
// the declared names do not change between instances.
const std::vector<std::string>& SceneBuilder::DeclaredTwice(const Component& component) {
    // An empty list is cached too, so a type without duplicates is also examined once. References
    // into an unordered_map survive later insertions, so the returned one stays valid.
    auto it = duplicatesByType.find(typeid(component));
    if (it == duplicatesByType.end()) {
        it = duplicatesByType.emplace(typeid(component), collector.DuplicateNames()).first;
    }
    return it->second;
}

}  // namespace Engine::SceneLoading
