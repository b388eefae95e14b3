#pragma once

#include "engine/core/math.h"
#include "engine/data/json.h"
#include "engine/scene/field_collector.h"

namespace Engine {
class AssetStore;
class ComponentRegistry;
}  // namespace Engine

namespace Engine::SceneLoading {

class FaultLocator;

// Sets a component's plain fields from their authored JSON values: each value checked
// against the field's declared kind (booleans, integers and numbers in range, strings,
// [x, y] vectors, "#RRGGBB(AA)" colours, lists, enumerations as integers) and assets loaded
// from their paths. References are not plain: they wait until the whole tree exists.
class FieldConversion {
public:
    FieldConversion(const FaultLocator& faults, AssetStore& assets,
                    const ComponentRegistry& registry)
        : faults(faults), assets(assets), registry(registry) {}

    // Sets the field and returns true, or returns false for a reference field (object,
    // component, listener), which it leaves alone. Fails through the locator on a bad value.
    bool SetPlain(const FieldCollector::Target& target, const Json::Value& value) const;

private:
    [[nodiscard]] int ReadInt(const Json::Value& value) const;
    [[nodiscard]] float ReadFloat(const Json::Value& value) const;
    [[nodiscard]] Color ReadColor(const Json::Value& value) const;
    void SetAsset(const AssetSlot& slot, const Json::Value& value) const;

    const FaultLocator& faults;
    AssetStore& assets;
    const ComponentRegistry& registry;
};

}  // namespace Engine::SceneLoading
