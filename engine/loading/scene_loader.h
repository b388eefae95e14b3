#pragma once

// The scene file: one JSON document under assets/ that the loader turns into scene objects
// and components (docs/scene-format.md has the full description and examples).
//
//   { "objects": [ NODE, ... ] }                       children of the scene root
//   NODE     = OBJECT | { "template": TEMPLATE }
//   OBJECT   = { "name": "Core", "active": true, "components": [COMPONENT, ...],
//                "children": [NODE, ...] }             name required, unique among siblings
//   COMPONENT= { "type": "Button", "enabled": true, "fields": { "name": VALUE, ... } }
//   TEMPLATE = { "source": "catalogue.json", "list": "data", "object": OBJECT,
//                "deferred": true }                    "deferred" optional, false by default
//
// Field values follow the field's declared kind: booleans, integers, numbers, strings,
// [x, y] vectors, "#RRGGBB" or "#RRGGBBAA" colours, arrays of strings or numbers, object
// paths ("/Core/Popup" from the scene root, or relative to the component's object: ".",
// "..", "Child/Grandchild", "../Sibling"), component references (a path, taking the
// object's first component of the field's type, or { "object": PATH, "type": "Name" }),
// arrays of either, asset paths relative to the assets folder, enumerations as integers, and
// authored listeners: [{ "target": PATH, "component": "Name", "operation": "Name",
// "argument": VALUE }] ("component" and "argument" optional). null clears a reference.
//
// A template is instantiated once per entry of the data list, in list order, with the
// parameters of TemplateInstance ({index}, {index1}, the entry's members). A deferred
// template, the only node among its parent's children, is checked at load as strictly as any
// object, but each instance is built only when something asks for it (TemplateInstances,
// Runtime::BuildPendingChild), as the load would have built it, among the instances built so
// far in entry order, and then kept. No reference reaches into its instances; a field that
// holds them (InstanceList) takes ["PATH/*"] over their parent. In a deferred template only
// the instance's name and plain field values may hold parameters (SceneBuilder says why).

#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/asset_store.h"
#include "engine/data/json.h"
#include "engine/loading/scene_load_error.h"
#include "engine/scene/component_registry.h"

namespace Engine {

class Runtime;
namespace SceneLoading {
class AppendedInstances;
}  // namespace SceneLoading

// Builds the scene from its data file. Loading is strict and all or nothing: an unknown
// component type, field or operation, a value of the wrong kind, a path that resolves to
// nothing, two siblings with one name, a missing template parameter, an asset that cannot be
// loaded or malformed JSON stops the load with one SceneLoadError, and whatever was built is
// removed again before any of it ran a step, so the runtime's root is left empty and a broken
// file never starts half a scene. Main thread, before the runtime's scene has started.
class SceneLoader {
public:
    SceneLoader(Runtime& runtime, const ComponentRegistry& registry, AssetStore& assets)
        : runtime(runtime), registry(registry), assets(assets) {}

    // Builds the scene file at `scenePath` (an asset path) under the runtime's root, then
    // starts it with Runtime::StartScene (bindings, injection, Awake, OnEnable). A failure of
    // the start itself (a missing binding) is reported as a SceneLoadError on the file too,
    // and leaves the root empty and the container's bindings as they were before the load.
    void Load(std::string_view scenePath);
    void LoadText(std::string_view fileName, std::string_view text);

    // Builds only; the caller starts the scene. Throws SceneLoadError.
    void Build(std::string_view scenePath);
    void BuildText(std::string_view fileName, std::string_view text);

private:
    void BuildDocument(std::string_view fileName, std::shared_ptr<const Json::Value> document);
    void Start(std::string_view fileName);
    void RemovePartialScene();
    [[nodiscard]] SceneLoading::AppendedInstances* Templates();

    Runtime& runtime;
    const ComponentRegistry& registry;
    AssetStore& assets;
};

}  // namespace Engine
