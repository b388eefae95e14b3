#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/data/json.h"
#include "engine/loading/deferred_template.h"
#include "engine/loading/field_conversion.h"
#include "engine/loading/load_fault.h"
#include "engine/loading/reference_resolution.h"
#include "engine/loading/template_expansion.h"
#include "engine/scene/field_collector.h"

namespace Engine {
class AssetStore;
class ComponentRegistry;
class SceneObject;
}  // namespace Engine

namespace Engine::SceneLoading {

// A template of the scene and the object its instances go under, kept so that instances for
// entries that arrive while the app runs can be built from it (see BuildAppended); a deferred
// one keeps them as entries of its own.
struct SceneTemplate {
    TemplateParts parts;
    SceneObject* parent = nullptr;
    DeferredTemplate* deferred = nullptr;
};

// What a load leaves to build when needed, in scene order.
struct DeferredBuilds {
    std::vector<std::unique_ptr<DeferredTemplate>> templates;
    DeferredParents parents;  // the same, by the parent of their instances
};

// Builds one scene document under a root in one pass: objects and components as their nodes
// are read, plain fields and assets set at once, template instances expanded from the
// template itself. Only the references, which may point anywhere in the scene, wait for the
// tree to be complete; each keeps its component and value, nothing more. Throws Fault.
//
// A deferred template is checked in full at load but its instances are left to be built when
// needed (TakeDeferred). It must be the only node among its parent's children, so that its
// instances, built in any order, stand together in entry order.
// Its first instance is built as a twin that stands for them all: it checks the structure,
// the component types, every field and asset that holds no parameter and, once the tree is
// complete, every reference. No reference from elsewhere may reach into an instance (it may
// not exist): a field that holds the instances takes the template itself (InstanceList). For each
// instance, the parameters, its name and every value that holds a parameter are checked as its
// build would check them. That covers every way instances can differ, as long as parameters stand
// only in the instance's own name and in plain field values; a deferred template with a parameter
// anywhere else, or with an Installer (its bindings would come after the injection), is refused.
// The twin goes again as the scene starts, after the injection has checked that every component of
// the template gets what it needs.
class SceneBuilder {
public:
    SceneBuilder(const ComponentRegistry& registry, AssetStore& assets, SceneObject& root,
                 const Json::Value& document);

    void Build();
    [[nodiscard]] bool HasDeferred() const { return !deferred.templates.empty(); }
    [[nodiscard]] DeferredBuilds TakeDeferred() { return std::move(deferred); }
    // Every template node of the scene, in scene order.
    [[nodiscard]] std::vector<SceneTemplate> TakeTemplates() { return std::move(templates); }

    // Builds one more instance of a template for `entry`, an entry that is not in its data
    // list (one that arrived while the app runs) standing at position `index`: checked in full
    // as a load checks an instance, placed after the parent's last child, its root inactive
    // whatever the file says (`active` gets what it says), its references resolved against the
    // whole scene. Throws Fault; BuiltRoot() is then what was made of it, if anything.
    SceneObject& BuildAppended(const SceneTemplate& t, const Json::Value& entry, std::size_t index,
                               bool& active);
    // Builds instance `index` of a deferred template at its slot, its root inactive whatever the
    // file says, so nothing of it runs yet; `active` gets what the file says. Its references
    // are resolved with ResolveReferences. On a Fault, BuiltRoot() is what was made of it, if
    // anything.
    SceneObject& BuildDeferred(const DeferredTemplate& t, std::size_t index, bool& active);
    // Checks an entry appended to a deferred template as the load checks its instances: the
    // parameters of its name and of every value that differs between instances, and its
    // name, which it returns. Throws Fault.
    std::string CheckAppended(const DeferredTemplate& t, const Json::Value& entry,
                              std::size_t index);
    [[nodiscard]] SceneObject* BuiltRoot() const { return builtRoot; }
    // Resolves the references read so far.
    void ResolveReferences();
    // The deferred templates references are checked against, once the load's builder is gone.
    void UseDeferredParents(const DeferredParents& parents) { knownDeferred = &parents; }

private:
    // The names given to one parent's children so far: siblings need distinct names.
    using SiblingNames = std::unordered_set<std::string_view>;
    class Reading;
    // A value of a deferred template that holds a parameter, and the field of the twin it
    // sets: checked again for every instance.
    struct ParameterSite {
        const Json::Value* value;
        FieldCollector::Target target;
    };

    void BuildNodes(const Json::Value& nodes, SceneObject& parent);
    void BuildTemplate(const Json::Value& t, SceneObject& parent, SiblingNames& siblings,
                       bool onlyNode);
    void DeferTemplate(const TemplateParts& parts, SceneObject& parent, SiblingNames& siblings);
    void CollectSites(const Json::Value& object, SceneObject& twin, bool instanceRoot,
                      std::vector<ParameterSite>& sites);
    void BuildObject(const Json::Value& v, SceneObject& parent, SiblingNames& siblings);
    SceneObject& BuildHeldInstance(InstanceExpansion instance, bool& active,
                                   const std::function<void()>& build);
    [[nodiscard]] std::string CheckedName(const Json::Value& nameValue, const SceneObject& parent,
                                          const SiblingNames& siblings);
    [[nodiscard]] std::string CheckedName(const Reading& name, const SceneObject& parent,
                                          const SiblingNames& siblings);
    void BuildComponent(const Json::Value& v, SceneObject& object);
    // Reads a value for the instance being built: as it is, or substituted. A structural value
    // (a node, a list, a fields object) is walked, not copied: only a string in its place is
    // substituted, and then whole. Inside a value substituted whole, nothing is substituted
    // again.
    [[nodiscard]] ReadValue Read(const Json::Value& value, bool structural) const;
    const std::vector<std::string>& DeclaredTwice(const Component& component);

    const ComponentRegistry& registry;
    AssetStore& assets;
    SceneObject& root;
    const Json::Value& document;
    FaultLocator faults;
    FieldConversion conversion;
    InstanceExpansion expansion;
    ReadValue enclosing;       // the substituted value being built from, if any
    FieldCollector collector;  // of the component being built; reused
    std::unordered_map<std::type_index, std::vector<std::string>> duplicatesByType;
    std::vector<PendingReference> pending;
    bool insideTemplate = false;
    DeferredBuilds deferred;
    const DeferredParents* knownDeferred = &deferred.parents;
    std::vector<SceneTemplate> templates;
    // The next object made is a pending instance's root: where it goes, and what was made.
    std::optional<std::size_t> insertAt;
    bool holdInstance = false;
    bool instanceActive = true;
    SceneObject* builtRoot = nullptr;
};

}  // namespace Engine::SceneLoading
